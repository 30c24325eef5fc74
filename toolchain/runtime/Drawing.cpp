#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::uint8_t Clamped(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

std::uint8_t Between(std::uint8_t a, std::uint8_t b, int step, int steps) {
    return steps <= 0 ? a : static_cast<std::uint8_t>(a + (b - a) * step / steps);
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

void DrawLine(Image& image, int x1, int y1, int x2, int y2, Rgb colour) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        image.Put(x1, y1, colour);
        if (x1 == x2 && y1 == y2)
            return;
        const int twice = 2 * error;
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
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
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
    const int steps = (vertical ? height : width) - 1;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const int step = vertical ? row : col;
            image.Put(x + col, y + row, {Between(from.r, to.r, step, steps), Between(from.g, to.g, step, steps), Between(from.b, to.b, step, steps)});
        }
}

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
    for (int row = 0; row < to.height; ++row)
        for (int col = 0; col < to.width; ++col) {
            const int tx = to.x + col, ty = to.y + row;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height)
                continue;
            Rgb over;
            if (smooth && (from.width > to.width || from.height > to.height)) {
                const int sx0 = from.x + col * from.width / to.width, sx1 = std::max(sx0 + 1, from.x + (col + 1) * from.width / to.width);
                const int sy0 = from.y + row * from.height / to.height, sy1 = std::max(sy0 + 1, from.y + (row + 1) * from.height / to.height);
                int r = 0, g = 0, b = 0, n = 0;
                for (int sy = sy0; sy < sy1; ++sy)
                    for (int sx = sx0; sx < sx1; ++sx)
                        if (Rgb p; sourcePixel(sx, sy, p)) {
                            r += p.r, g += p.g, b += p.b, ++n;
                        }
                if (n == 0)
                    continue;
                over = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n)};
            } else if (!sourcePixel(from.x + col * from.width / to.width, from.y + row * from.height / to.height, over)) {
                continue;
            }
            target.Put(tx, ty, Mixed(target.Get(tx, ty), over, mode));
        }
}
