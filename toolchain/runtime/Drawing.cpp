/*
 * Draws shapes and copies pictures into an Image, first cutting the work down to roughly the part
 * that can be seen, so huge or far-off coordinates cost little. CopyPicture, CopyTurned and
 * FillTriangle work backwards, from a target pixel to the source point it shows, so that enlarging
 * or turning leaves no holes, and they pass both colours through Mixed for the copy mode. When
 * source and target are one image they read from a copy made beforehand, since pixels already
 * written would otherwise be read again as source. Lines, ellipses and gradients put their colours
 * directly, without Mixed.
 */
#include "Drawing.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>

namespace {

std::uint8_t Clamped(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Multiplies before dividing, in 64 bits, so the fraction is not lost: from 0 to 255, step 1 of 3
// gives 85. An area one pixel long has no steps and takes the first colour, which also avoids a
// division by zero.
std::uint8_t Between(std::uint8_t a, std::uint8_t b, long long step, long long steps) {
    return steps <= 0 ? a : static_cast<std::uint8_t>(a + (b - a) * step / steps);
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The part of the line from (x1, y1) to (x2, y2) within the box, by the
// parameters where it enters and leaves; false when it misses the box.
bool ClipLine(double& x1, double& y1, double& x2, double& y2, double low, double highX, double highY) {
    double enter = 0, leave = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[] = {-dx, dx, -dy, dy}, q[] = {x1 - low, highX - x1, y1 - low, highY - y1};
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this side, so it can't cross it: it is either wholly outside,
        // or this side sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the line is coming in across this side, a positive one that it is
        // going out. The latest entry and the earliest exit bound the visible part.
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave)
        return false;
    // The far end goes first, because both ends are measured from the old x1 and y1.
    x2 = x1 + leave * dx;
    y2 = y1 + leave * dy;
    x1 += enter * dx;
    y1 += enter * dy;
    return true;
}

// The range [from, to) of steps along one side that fall inside a side of
// `size` pixels, for an area starting at `start` and `count` long.
std::pair<long long, long long> Inside(long long start, long long count, int size) {
    // An area starting at -5 and 10 long, on a side of 8 pixels, gives steps 5 to 9, which are
    // pixels 0 to 4. When nothing is visible the range is empty or reversed, so callers must loop
    // with `<`.
    return {std::max(0LL, -start), std::min(count, size - start)};
}

}  // namespace

// The caller has to add in 64 bits, since an int sum would overflow before it got here.
int Saturated(long long sum) { return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)); }

void DrawLine(Image& image, int x1, int y1, int x2, int y2, Rgb colour) {
    // Only a line that leaves the picture is cut, so that every pixel of one
    // inside it is where the plain steps put it.
    const auto outside = [&](int x, int y) { return x < 0 || y < 0 || x >= image.width || y >= image.height; };
    if (outside(x1, y1) || outside(x2, y2)) {
        double ax = x1, ay = y1, bx = x2, by = y2;
        // The box reaches one pixel past the picture on each side, so a cut end can round to -1 or
        // to the width or height, and Put is called with such points too.
        if (!ClipLine(ax, ay, bx, by, -1, image.width, image.height))
            return;
        x1 = static_cast<int>(std::lround(ax));
        y1 = static_cast<int>(std::lround(ay));
        x2 = static_cast<int>(std::lround(bx));
        y2 = static_cast<int>(std::lround(by));
    }
    // Both ends are now within a pixel of the picture, so these differences fit in an int and the
    // loop below stays short. dy is kept negative, so that one error term serves both directions.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        image.Put(x1, y1, colour);
        if (x1 == x2 && y1 == y2)
            return;
        const int twice = 2 * error;
        // Both tests use the same `twice`, so one round can move in x, in y or diagonally. From
        // (0, 0) to (3, 1) the error starts at 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3,
        // 1).
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void DrawEllipse(Image& image, int x1, int y1, int x2, int y2, bool filled, Rgb colour) {
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // Widened before subtracting, as the distance between two far corners may not fit in an int. A
    // box without width or height draws nothing.
    const double rx = (static_cast<double>(x2) - x1) / 2.0, ry = (static_cast<double>(y2) - y1) / 2.0;
    if (rx <= 0 || ry <= 0)
        return;
    const double cx = x1 + rx, cy = y1 + ry;
    auto inside = [&](double px, double py, double shrink) {
        const double nx = (px - cx) / (rx - shrink), ny = (py - cy) / (ry - shrink);
        return nx * nx + ny * ny <= 1.0;
    };
    for (int y = std::max(0, y1); y < std::min(image.height, y2); ++y)
        for (int x = std::max(0, x1); x < std::min(image.width, x2); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (!inside(px, py, 0))
                continue;
            // The outline is the ring one pixel wide inside the edge.
            if (filled || rx <= 1 || ry <= 1 || !inside(px, py, 1))
                image.Put(x, y, colour);
        }
}

void FillGradient(Image& image, int x, int y, int width, int height, bool vertical, Rgb from, Rgb to) {
    // One less than the length, so the last pixel gets exactly `to`: 5 pixels from 0 to 100 give
    // 0, 25, 50, 75 and 100.
    const long long steps = static_cast<long long>(vertical ? height : width) - 1;
    const auto [row0, row1] = Inside(y, height, image.height);
    const auto [col0, col1] = Inside(x, width, image.width);
    for (long long row = row0; row < row1; ++row)
        for (long long col = col0; col < col1; ++col) {
            // Counted from the area's own edge, not the picture's, so an area partly off the
            // picture shows the matching part of its gradient.
            const long long step = vertical ? row : col;
            image.Put(static_cast<int>(x + col), static_cast<int>(y + row),
                      {Between(from.r, to.r, step, steps), Between(from.g, to.g, step, steps), Between(from.b, to.b, step, steps)});
        }
}

// Alpha runs from 0, which keeps `under`, to 256, which takes `over` in full: in mode 3, 100 under
// 200 at 128 gives 150. Modes 2 and 4 leave out pixels of one colour, 5 adds and 6 subtracts,
// stopping at 255 and 0. Mode 2 and the default ignore alpha.
Rgb Mixed(Rgb under, Rgb over, const CopyMode& mode) {
    const int a = std::clamp(mode.alpha, 0, 256);
    auto blend = [a](std::uint8_t u, std::uint8_t o) { return Clamped(u + (o - u) * a / 256); };
    switch (mode.mode) {
    case 2:
        return Same(over, Rgb{}) ? under : over;
    case 3: return {blend(under.r, over.r), blend(under.g, over.g), blend(under.b, over.b)};
    case 4:
        if (Same(over, mode.key))
            return under;
        return {blend(under.r, over.r), blend(under.g, over.g), blend(under.b, over.b)};
    case 5: return {Clamped(under.r + over.r * a / 256), Clamped(under.g + over.g * a / 256), Clamped(under.b + over.b * a / 256)};
    case 6: return {Clamped(under.r - over.r * a / 256), Clamped(under.g - over.g * a / 256), Clamped(under.b - over.b * a / 256)};
    default: return over;
    }
}

void CopyPicture(Image& target, Area to, const Image& source, Area from, const CopyMode& mode, bool smooth) {
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0)
        return;
    const Image copy = &target == &source ? source : Image{};
    const Image& src = &target == &source ? copy : source;
    auto sourcePixel = [&](int x, int y, Rgb& out) {
        if (x < 0 || y < 0 || x >= src.width || y >= src.height)
            return false;
        out = src.Get(x, y);
        return true;
    };
    // Positions in the source, in 64 bits: a script may ask for any size.
    auto along = [](long long start, long long step, long long sourceSize, long long targetSize) {
        // Rounds down to the source pixel under the step's start: 2 pixels stretched over 4 give
        // 0, 0, 1, 1.
        return start + step * sourceSize / targetSize;
    };
    auto sourcePixel64 = [&](long long x, long long y, Rgb& out) {
        // The range is checked in 64 bits before narrowing, as a large position cut to an int
        // could land inside the picture.
        return x >= 0 && y >= 0 && x < src.width && y < src.height && sourcePixel(static_cast<int>(x), static_cast<int>(y), out);
    };
    const auto [row0, row1] = Inside(to.y, to.height, target.height);
    const auto [col0, col1] = Inside(to.x, to.width, target.width);
    for (long long row = row0; row < row1; ++row)
        for (long long col = col0; col < col1; ++col) {
            const int tx = static_cast<int>(to.x + col), ty = static_cast<int>(to.y + row);
            Rgb over;
            // Averaging is used only if at least one direction shrinks; otherwise the single
            // nearest pixel is taken, even when `smooth` is set.
            if (smooth && (from.width > to.width || from.height > to.height)) {
                const long long sx0 = std::max<long long>(0, along(from.x, col, from.width, to.width));
                // Ends where the next target pixel begins: 4 pixels shrunk to 2 are averaged as 0
                // and 1, then 2 and 3. The `sx0 + 1` keeps at least one column when this direction
                // is being enlarged and both ends fall on the same pixel.
                const long long sx1 = std::min<long long>(src.width, std::max(sx0 + 1, along(from.x, col + 1, from.width, to.width)));
                const long long sy0 = std::max<long long>(0, along(from.y, row, from.height, to.height));
                const long long sy1 = std::min<long long>(src.height, std::max(sy0 + 1, along(from.y, row + 1, from.height, to.height)));
                long long r = 0, g = 0, b = 0, n = 0;
                for (long long sy = sy0; sy < sy1; ++sy)
                    for (long long sx = sx0; sx < sx1; ++sx)
                        if (Rgb p; sourcePixel64(sx, sy, p)) {
                            r += p.r, g += p.g, b += p.b, ++n;
                        }
                // Nothing of the source lies here, so the target pixel stays as it was, and the
                // division below is never by zero.
                if (n == 0)
                    continue;
                over = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n)};
            } else if (!sourcePixel64(along(from.x, col, from.width, to.width), along(from.y, row, from.height, to.height), over)) {
                continue;
            }
            target.Put(tx, ty, Mixed(target.Get(tx, ty), over, mode));
        }
}

void CopyTurned(Image& target, double cx, double cy, double zx, double zy, double angle, const Image& source, Area from,
                const CopyMode& mode) {
    if (zx == 0 || zy == 0 || from.width <= 0 || from.height <= 0)
        return;
    const Image copy = &target == &source ? source : Image{};
    const Image& src = &target == &source ? copy : source;
    const double c = std::cos(angle), s = std::sin(angle);
    // Half the diagonal of the scaled area, which is as far as a corner can get from the middle at
    // any angle, so one square serves every turn.
    const double reach = std::ceil(std::hypot(from.width * zx, from.height * zy) / 2);
    const int x0 = static_cast<int>(std::max(0.0, cx - reach)), x1 = static_cast<int>(std::min<double>(target.width - 1, cx + reach));
    const int y0 = static_cast<int>(std::max(0.0, cy - reach)), y1 = static_cast<int>(std::min<double>(target.height - 1, cy + reach));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // Turns the offset back and undoes the scale. At angle 0 and zoom 2, with an area 4
            // wide about cx = 4, target column 0 has dx = -3.5 and u = 0.25, so it shows column 0.
            // A negative zoom flips the sign of the offset, which mirrors.
            const double u = (dx * c + dy * s) / zx + from.width / 2.0, v = (-dx * s + dy * c) / zy + from.height / 2.0;
            // Must come before the casts, which round towards zero and would take -0.5 for column
            // 0.
            if (u < 0 || v < 0 || u >= from.width || v >= from.height)
                continue;
            const int sx = from.x + static_cast<int>(u), sy = from.y + static_cast<int>(v);
            if (sx >= 0 && sy >= 0 && sx < src.width && sy < src.height)
                target.Put(x, y, Mixed(target.Get(x, y), src.Get(sx, sy), mode));
        }
}

void FillTriangle(Image& target, const Corner (&k)[3], const Image* source, const CopyMode& mode) {
    // Twice the area, with a sign that depends on the order of the corners. Dividing by it below
    // makes the weights positive inside for either order. Corners in one line give 0 and draw
    // nothing.
    const double area = (k[1].x - k[0].x) * (k[2].y - k[0].y) - (k[2].x - k[0].x) * (k[1].y - k[0].y);
    if (area == 0 || !std::isfinite(area))
        return;
    const double minX = std::min({k[0].x, k[1].x, k[2].x}), maxX = std::max({k[0].x, k[1].x, k[2].x});
    const double minY = std::min({k[0].y, k[1].y, k[2].y}), maxY = std::max({k[0].y, k[1].y, k[2].y});
    const int x0 = static_cast<int>(std::max(0.0, std::floor(minX))), x1 = static_cast<int>(std::min<double>(target.width - 1, std::ceil(maxX)));
    const int y0 = static_cast<int>(std::max(0.0, std::floor(minY))), y1 = static_cast<int>(std::min<double>(target.height - 1, std::ceil(maxY)));
    const Image copy = source == &target ? target : Image{};
    // A null source passes through as null and selects the blend of corner colours below.
    const Image* src = source == &target ? &copy : source;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // The weights of the corners at the pixel's middle; all of one sign inside.
            const double w0 = ((k[1].x - px) * (k[2].y - py) - (k[2].x - px) * (k[1].y - py)) / area;
            const double w1 = ((k[2].x - px) * (k[0].y - py) - (k[0].x - px) * (k[2].y - py)) / area;
            const double w2 = 1 - w0 - w1;
            // A weight of 0 counts as inside, so a pixel whose middle is exactly on an edge is
            // drawn.
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            if (!src) {
                auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c) { return Clamped(static_cast<int>(std::lround(a * w0 + b * w1 + c * w2))); };
                // Put directly, so the copy mode has no effect without a source. Weights 0.5, 0.25
                // and 0.25 on reds 200, 100 and 0 give 125.
                target.Put(x, y, {mix(k[0].colour.r, k[1].colour.r, k[2].colour.r), mix(k[0].colour.g, k[1].colour.g, k[2].colour.g),
                                  mix(k[0].colour.b, k[1].colour.b, k[2].colour.b)});
                continue;
            }
            // Floor rather than a plain cast, so that -0.5 becomes -1 and is left out below
            // instead of showing column 0.
            const int u = static_cast<int>(std::floor(k[0].u * w0 + k[1].u * w1 + k[2].u * w2));
            const int v = static_cast<int>(std::floor(k[0].v * w0 + k[1].v * w1 + k[2].v * w2));
            if (u >= 0 && v >= 0 && u < src->width && v < src->height)
                target.Put(x, y, Mixed(target.Get(x, y), src->Get(u, v), mode));
        }
}
