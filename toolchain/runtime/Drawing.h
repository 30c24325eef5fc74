#pragma once
#include "Graphics.h"
#include "Image.h"

// The pictures HSP's drawing commands make, pixel by pixel. Everything is
// clipped to the image.

// Both end points included.
void DrawLine(Image& image, int x1, int y1, int x2, int y2, Rgb colour);
// The ellipse that fits the box from (x1, y1) to (x2, y2), that corner excluded.
void DrawEllipse(Image& image, int x1, int y1, int x2, int y2, bool filled, Rgb colour);
// From `from` on the left (or top, when vertical) to `to` on the right (bottom).
void FillGradient(Image& image, int x, int y, int width, int height, bool vertical, Rgb from, Rgb to);

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// Copies the source's area, scaled to the target's area, in the copy mode.
// `smooth` averages the source pixels a target pixel covers. Source and
// target may be the same image.
void CopyPicture(Image& target, Area to, const Image& source, Area from, const CopyMode& mode, bool smooth);

// The source's area scaled by zx, zy (negative mirrors) and turned by the
// angle (radians, clockwise on the screen) about its middle, which goes to
// (cx, cy), in the copy mode. Source and target may be the same image.
void CopyTurned(Image& target, double cx, double cy, double zx, double zy, double angle, const Image& source, Area from,
                const CopyMode& mode);

// A corner of a filled triangle: where it is, and its colour or the point of
// a picture it shows.
struct Corner {
    double x = 0, y = 0;
    double u = 0, v = 0;  // in the source picture
    Rgb colour;
};

// The triangle filled, each pixel whose middle lies inside it: with the
// source's pixels stretched over it (in the copy mode) when there is a
// source, or else with its corners' colours blended across it.
void FillTriangle(Image& target, const Corner (&corners)[3], const Image* source, const CopyMode& mode);

// One pixel put in the copy mode.
Rgb Mixed(Rgb under, Rgb over, const CopyMode& mode);

// a + b kept within int, for pens a script may push anywhere.
int Saturated(long long sum);
