#pragma once
#include <vector>

#include "Image.h"
#include "Scene.h"

// Our own small rasteriser: flat-shaded polygons in perspective from the
// scene's camera, hidden surfaces removed with a depth buffer. The window
// and the test mode's screenshot show the very same pixels.
struct Frame {
    Image& image;
    std::vector<float>& depth;  // 1/z per pixel, 0 for nothing drawn
};

void ClearSky(Frame frame);
void DrawGround(Frame frame, const Camera& camera, const Ground& ground);
void DrawFigure(Frame frame, const Camera& camera, const Character& character);
// Whether the point lies in front of the camera and inside its picture.
bool InView(const Image& image, const Camera& camera, const Vec3& point);
