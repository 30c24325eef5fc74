/*
 * Draws the two icons from formulas instead of stored pixels. A scene function gives the colour at
 * one point of the unit square by testing shapes and stacking layers with Over; Render samples
 * that scene over a pixel grid and averages the samples into 8-bit RGBA. Both scenes use
 * SparkleLayer for the star. Measures are fractions of the side, so one scene serves different
 * sizes.
 */
#include "IconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

struct Colour {
    double r, g, b, a;  // 0..1, not premultiplied
};

// A scene maps a point of the unit square (y downwards) to a colour.
using Scene = std::function<Colour(double, double)>;

// Weights each colour by the alpha it contributes and divides by the combined alpha, since colours
// here are not premultiplied. Two fully transparent inputs return early, which avoids 0 / 0.
Colour Over(const Colour& top, const Colour& below) {
    double a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](double t, double b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

Colour Lerp(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Clamps the point into the rectangle shrunk by `radius` and measures the distance to that nearest
// inner point. The radius may be at most half the shorter side, or clamp would get its bounds
// reversed.
bool InRoundedRect(double x, double y, double left, double top, double right, double bottom, double radius) {
    double cx = std::clamp(x, left + radius, right - radius);
    double cy = std::clamp(y, top + radius, bottom - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= left && x <= right &&
           y >= top && y <= bottom;
}

// A four-pointed star with concave sides: sqrt|dx| + sqrt|dy| <= sqrt(r).
bool InSparkle(double x, double y, double cx, double cy, double r) {
    // On an axis the star reaches r, but on the diagonal only r / 4 each way: sqrt(0.25) +
    // sqrt(0.25) = 1.
    return std::sqrt(std::abs(x - cx) / r) + std::sqrt(std::abs(y - cy) / r) <= 1.0;
}

const Colour kTransparent{0, 0, 0, 0};
const Colour kTileTop{0.35, 0.72, 0.98, 1};
const Colour kTileBottom{0.13, 0.38, 0.80, 1};
const Colour kTileEdge{0.08, 0.25, 0.58, 1};
const Colour kSparkle{1.0, 0.90, 0.30, 1};
const Colour kSparkleEdge{0.95, 0.55, 0.10, 1};
const Colour kWhite{1, 1, 1, 1};
const Colour kPaper{0.98, 0.98, 0.96, 1};
const Colour kPaperEdge{0.45, 0.47, 0.52, 1};
const Colour kFold{0.82, 0.84, 0.88, 1};

// `r` must be larger than `edge`, because the inner star divides by r - edge.
Colour SparkleLayer(double x, double y, double cx, double cy, double r, double edge) {
    if (InSparkle(x, y, cx, cy, r - edge)) return kSparkle;
    if (InSparkle(x, y, cx, cy, r)) return kSparkleEdge;
    return kTransparent;
}

Colour AppIconAt(double x, double y) {
    const double m = 0.04, radius = 0.2, edge = 0.035;
    if (!InRoundedRect(x, y, m, m, 1 - m, 1 - m, radius)) return kTransparent;
    // Taking `edge` off the radius too keeps the inner and outer corner arcs on one centre, so the
    // rim has an even width.
    Colour tile = InRoundedRect(x, y, m + edge, m + edge, 1 - m - edge, 1 - m - edge, radius - edge)
                      ? Lerp(kTileTop, kTileBottom, y)
                      : kTileEdge;
    Colour c = Over(SparkleLayer(x, y, 0.47, 0.53, 0.36, 0.05), tile);
    c = Over(SparkleLayer(x, y, 0.76, 0.24, 0.13, 0.03), c);
    // A soft highlight across the top of the tile.
    if (y < 0.45 && InRoundedRect(x, y, m + edge, m + edge, 1 - m - edge, 0.45, radius - edge))
        c = Over({kWhite.r, kWhite.g, kWhite.b, 0.12 * (0.45 - y) / 0.45}, c);
    return c;
}

Colour DocumentIconAt(double x, double y) {
    const double left = 0.16, right = 0.84, top = 0.04, bottom = 0.96, fold = 0.22, edge = 0.03;
    if (x < left || x > right || y < top || y > bottom) return kTransparent;
    double cornerX = right - fold, cornerY = top + fold;
    // Cut away the folded corner, then draw the fold itself.
    if (x > cornerX && y < cornerY) {
        // The corner box runs from (0.62, 0.04) to (0.84, 0.26), and d is the horizontal distance
        // past its falling diagonal. Positive d lies in the cut-off upper right; from 0 down to
        // -0.03 is the crease line, and below that the flap.
        double d = (x - cornerX) - (y - top);
        if (d > 0) return kTransparent;
        return d > -edge ? kPaperEdge : kFold;
    }
    // The last two terms carry the outline along the left and lower sides of the fold.
    bool border = x < left + edge || x > right - edge || y < top + edge || y > bottom - edge ||
                  (x > cornerX - edge && y < cornerY && x <= cornerX) || (y < cornerY + edge && x > cornerX && y >= cornerY);
    Colour c = border ? kPaperEdge : kPaper;
    return Over(SparkleLayer(x, y, 0.5, 0.62, 0.27, 0.04), c);
}

RgbaImage Render(int size, const Scene& scene) {
    constexpr int kSub = 4;  // supersampling per axis
    RgbaImage image{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    Colour c = scene((px + (sx + 0.5) / kSub) / size, (py + (sy + 0.5) / kSub) / size);
                    // Weighting by alpha keeps the black of transparent samples out of the edge
                    // colours. With 8 of 16 samples opaque white and 8 transparent, r / a is 1,
                    // giving 255, while alpha becomes 8 / 16, giving 128.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            std::uint8_t* out = &image.pixels[(std::size_t(py) * size + px) * 4];
            auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            out[0] = a > 0 ? byte(r / a) : 0;
            out[1] = a > 0 ? byte(g / a) : 0;
            out[2] = a > 0 ? byte(b / a) : 0;
            out[3] = byte(a / (kSub * kSub));
        }
    }
    return image;
}

}  // namespace

RgbaImage DrawAppIcon(int size) { return Render(size, AppIconAt); }

RgbaImage DrawDocumentIcon(int size) { return Render(size, DocumentIconAt); }
