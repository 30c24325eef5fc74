#include <algorithm>
#include <array>
#include <cmath>

#include "Drawing.h"
#include "Machine.h"
#include "RuntimeError.h"
#include "Surfaces.h"

namespace {

[[noreturn]] void Fail(Fault fault) { throw RuntimeError{fault, 0, {}}; }

Rgb FromCode(std::int32_t code) {
    return {static_cast<std::uint8_t>(code >> 16 & 0xFF), static_cast<std::uint8_t>(code >> 8 & 0xFF), static_cast<std::uint8_t>(code & 0xFF)};
}

std::int32_t ToCode(Rgb c) { return c.r << 16 | c.g << 8 | c.b; }

const Image& Source(const Machine& m, std::int32_t id) {
    const Image* image = FindSurface(m, id);
    if (!image)
        Fail(Fault::BadParameter);
    return *image;
}

// line x2, y2, x1, y1: from (x1, y1), the pen when left out, to (x2, y2),
// where the pen goes.
void Line(Machine& m, Arguments& a) {
    const int x2 = a.Int(0, 0), y2 = a.Int(1, 0), x1 = a.Int(2, m.penX), y1 = a.Int(3, m.penY);
    DrawLine(m.canvas, x1, y1, x2, y2, m.colour);
    m.penX = x2;
    m.penY = y2;
}

void Circle(Machine& m, Arguments& a) {
    const int x1 = a.Int(0, 0), y1 = a.Int(1, 0), x2 = a.Int(2, m.canvas.width), y2 = a.Int(3, m.canvas.height);
    DrawEllipse(m.canvas, x1, y1, x2, y2, a.Int(4, 1) != 0, m.colour);
}

void Pset(Machine& m, Arguments& a) {
    const int x = a.Int(0, m.penX), y = a.Int(1, m.penY);
    m.canvas.Put(x, y, m.colour);
}

// pget: the pixel's colour becomes the colour (ginfo_r, ginfo_g, ginfo_b).
void Pget(Machine& m, Arguments& a) {
    const int x = a.Int(0, m.penX), y = a.Int(1, m.penY);
    if (x >= 0 && y >= 0 && x < m.canvas.width && y < m.canvas.height)
        m.colour = m.canvas.Get(x, y);
}

// gradf x, y, w, h, mode, colour1, colour2: mode 0 left to right, 1 top to bottom.
void Gradf(Machine& m, Arguments& a) {
    const int x = a.Int(0, 0), y = a.Int(1, 0);
    const int w = a.Int(2, Saturated(static_cast<long long>(m.canvas.width) - x));
    const int h = a.Int(3, Saturated(static_cast<long long>(m.canvas.height) - y));
    const std::int32_t current = ToCode(m.colour);
    const bool vertical = a.Int(4, 0) == 1;
    const Rgb from = FromCode(a.Int(5, current)), to = FromCode(a.Int(6, current));
    FillGradient(m.canvas, x, y, w, h, vertical, from, to);
}

void Gmode(Machine& m, Arguments& a) {
    CopyMode& c = m.graphics.copy;
    c.mode = a.Int(0, 0);
    c.sizeX = a.Int(1, 32);
    c.sizeY = a.Int(2, 32);
    c.alpha = a.Int(3, 0);
}

void Gsel(Machine& m, Arguments& a) {
    if (!SelectSurface(m, a.Int(0, 0)))
        Fail(Fault::BadParameter);
}

// buffer id, w, h: a screen in memory, drawn on from now on.
void Buffer(Machine& m, Arguments& a) {
    const std::int32_t id = a.Int(0, 0), w = a.Int(1, 640), h = a.Int(2, 480);
    if (id < 0 || w < 1 || h < 1 || w > 8192 || h > 8192)
        Fail(Fault::BadParameter);
    CreateSurface(m, id, w, h);
    if (id == 0)
        m.host.SetSize(w, h);
}

CopyMode ModeNow(const Machine& m) {
    CopyMode mode = m.graphics.copy;
    mode.key = m.colour;
    return mode;
}

// gcopy id, x, y, w, h: that part of the buffer to the pen, in the gmode.
void Gcopy(Machine& m, Arguments& a) {
    const Image& from = Source(m, a.Int(0, 0));
    const int x = a.Int(1, 0), y = a.Int(2, 0), w = a.Int(3, m.graphics.copy.sizeX), h = a.Int(4, m.graphics.copy.sizeY);
    CopyPicture(m.canvas, {m.penX, m.penY, w, h}, from, {x, y, w, h}, ModeNow(m), false);
}

// gzoom w, h, id, x, y, sw, sh, mode: scaled to w × h at the pen; mode 1 smooths.
void Gzoom(Machine& m, Arguments& a) {
    const int w = a.Int(0, m.graphics.copy.sizeX), h = a.Int(1, m.graphics.copy.sizeY);
    const Image& from = Source(m, a.Int(2, 0));
    const int x = a.Int(3, 0), y = a.Int(4, 0), sw = a.Int(5, m.graphics.copy.sizeX), sh = a.Int(6, m.graphics.copy.sizeY);
    CopyPicture(m.canvas, {m.penX, m.penY, w, h}, from, {x, y, sw, sh}, CopyMode{}, a.Int(7, 0) != 0);
}

void Celdiv(Machine& m, Arguments& a) {
    const std::int32_t id = a.Int(0, 1);
    const Image& image = Source(m, id);
    const int w = std::max(1, a.Int(1, image.width)), h = std::max(1, a.Int(2, image.height));
    m.graphics.cells[id] = {w, h};
}

// celput id, cell, zoomx, zoomy, angle: one cell of the buffer at the pen,
// in the gmode, turned about its middle; the pen moves on by its width.
void Celput(Machine& m, Arguments& a) {
    const std::int32_t id = a.Int(0, 1);
    const Image& from = Source(m, id);
    const auto cell = m.graphics.cells.find(id);
    const int cw = cell == m.graphics.cells.end() ? from.width : cell->second.first;
    const int ch = cell == m.graphics.cells.end() ? from.height : cell->second.second;
    const int perRow = std::max(1, from.width / cw);
    const long long number = std::max(0, a.Int(1, 0));
    // A cell past the picture's last row shows nothing.
    const long long top = number / perRow * ch;
    const Area source{static_cast<int>(number % perRow * cw), static_cast<int>(std::min<long long>(top, from.height)), cw, ch};
    // Beyond these a cell would only cover the picture many times over.
    const double givenX = a.Real(2, 1.0), givenY = a.Real(3, 1.0), givenAngle = a.Real(4, 0.0);
    if (std::isnan(givenX) || std::isnan(givenY))
        return;
    const double zx = std::clamp(givenX, -64.0, 64.0), zy = std::clamp(givenY, -64.0, 64.0);
    const double angle = std::isfinite(givenAngle) ? givenAngle : 0.0;
    const int w = static_cast<int>(std::lround(cw * std::fabs(zx))), h = static_cast<int>(std::lround(ch * std::fabs(zy)));
    if (w == 0 || h == 0)
        return;
    const CopyMode mode = ModeNow(m);
    // A negative zoom mirrors the cell, which the turning path does.
    if (angle == 0.0 && zx > 0 && zy > 0) {
        CopyPicture(m.canvas, {m.penX, m.penY, w, h}, from, source, mode, false);
    } else {
        CopyTurned(m.canvas, m.penX + w / 2.0, m.penY + h / 2.0, zx, zy, angle, from, source, mode);
    }
    m.penX = Saturated(static_cast<long long>(m.penX) + w);
}

// grotate id, x, y, angle, w, h: the gmode-sized part of the buffer at x, y,
// scaled to w × h and turned by the angle (radians) about its middle, which
// goes to the pen.
void Grotate(Machine& m, Arguments& a) {
    const Image& from = Source(m, a.Int(0, 0));
    const CopyMode& copy = m.graphics.copy;
    const Area source{a.Int(1, 0), a.Int(2, 0), copy.sizeX, copy.sizeY};
    const double angle = a.Real(3, 0.0);
    const int w = a.Int(4, copy.sizeX), h = a.Int(5, copy.sizeY);
    if (source.width <= 0 || source.height <= 0 || !std::isfinite(angle))
        return;
    // As with celput, a picture far larger than the screen only covers it many times over.
    const double zx = std::clamp(static_cast<double>(w) / source.width, -64.0, 64.0);
    const double zy = std::clamp(static_cast<double>(h) / source.height, -64.0, 64.0);
    CopyTurned(m.canvas, m.penX, m.penY, zx, zy, angle, from, source, ModeNow(m));
}

// Four numbers from the array the script named at that place, from the
// element it named on.
std::array<double, 4> FourOf(Arguments& a, std::size_t i) {
    if (!a.IsVariable(i))
        Fail(Fault::BadParameter);
    const Variable& v = a.WholeVariable(i);
    const std::size_t first = a.ElementOffset(i);
    if (first + 4 > v.Count() || v.Type() == ValueType::Str)
        Fail(Fault::BadParameter);
    return {ToDouble(v.At(first)), ToDouble(v.At(first + 1)), ToDouble(v.At(first + 2)), ToDouble(v.At(first + 3))};
}

// gsquare id, x(), y(), u(), v(): the four-cornered shape whose corners go
// round from the top left, filled with the colour (id -1), with the shape
// u(), v() of a buffer stretched over it (id 0 and up, in the gmode), or
// with the four colours of the array given third blended across it (id
// -257 and below). Drawn as two triangles, as HSP does.
void Gsquare(Machine& m, Arguments& a) {
    const std::int32_t id = a.Int(0, -1);
    const auto xs = FourOf(a, 1), ys = FourOf(a, 2);
    Corner corners[4];
    for (std::size_t k = 0; k < 4; ++k) {
        corners[k].x = xs[k];
        corners[k].y = ys[k];
        corners[k].colour = m.colour;
    }
    const Image* source = nullptr;
    if (id >= 0) {
        source = &Source(m, id);
        const auto us = FourOf(a, 3), vs = FourOf(a, 4);
        for (std::size_t k = 0; k < 4; ++k) {
            corners[k].u = us[k];
            corners[k].v = vs[k];
        }
    } else if (id <= -257) {
        const auto codes = FourOf(a, 3);
        for (std::size_t k = 0; k < 4; ++k)
            corners[k].colour = FromCode(static_cast<std::int32_t>(codes[k]));
    } else if (id != -1) {
        Fail(Fault::BadParameter);
    }
    const CopyMode mode = ModeNow(m);
    FillTriangle(m.canvas, {corners[0], corners[1], corners[2]}, source, mode);
    FillTriangle(m.canvas, {corners[0], corners[2], corners[3]}, source, mode);
}

// width w, h: how much of screen 0 the window shows.
void Width(Machine& m, Arguments& a) {
    const Image& screen = m.Shown();
    Graphics& g = m.graphics;
    g.windowWidth = std::clamp(a.Int(0, g.windowWidth), 1, screen.width);
    g.windowHeight = std::clamp(a.Int(1, g.windowHeight), 1, screen.height);
    m.host.SetSize(g.windowWidth, g.windowHeight);
}

void Font(Machine& m, Arguments& a) {
    const std::string family = a.Text(0);
    const int size = std::clamp(a.Int(1, 12), 1, 512);
    m.graphics.font = {family, size, a.Int(2, 0)};
}

// sysfont: every system font is the usual Japanese gothic here.
void Sysfont(Machine& m, Arguments&) { m.graphics.font = {}; }

}  // namespace

const std::vector<CommandRow>& DrawCommands() {
    static const std::vector<CommandRow> rows = {
        {"line", Line},     {"circle", Circle}, {"pset", Pset},     {"pget", Pget},     {"gradf", Gradf},
        {"gmode", Gmode},   {"gsel", Gsel},     {"buffer", Buffer}, {"gcopy", Gcopy},   {"gzoom", Gzoom},
        {"celdiv", Celdiv}, {"celput", Celput}, {"width", Width},   {"font", Font},     {"sysfont", Sysfont},
        {"grotate", Grotate}, {"gsquare", Gsquare},
    };
    return rows;
}
