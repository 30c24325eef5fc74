/*
 * Keeps the surface being drawn on in the machine itself, its canvas, pen and colour, and the rest
 * in graphics.others. The current id has no entry there; selecting another swaps the two.
 */
#include "Surfaces.h"

#include <utility>

namespace {

constexpr Rgb kWhite{255, 255, 255};

}  // namespace

void CreateSurface(Machine& m, int id, int width, int height) {
    Graphics& g = m.graphics;
    if (id != g.current) {
        // An empty entry lets SelectSurface find the id and put the old surface away.
        g.others[id] = Surface{};
        SelectSurface(m, id);
    }
    m.canvas.Resize(width, height, kWhite);
    m.penX = m.penY = 0;
    m.colour = {};
    g.cells.erase(id);
}

bool SelectSurface(Machine& m, int id) {
    Graphics& g = m.graphics;
    if (id == g.current)
        return true;
    const auto wanted = g.others.find(id);
    if (wanted == g.others.end())
        return false;
    // Moved out first, because erasing the entry destroys it.
    Surface in = std::move(wanted->second);
    g.others.erase(wanted);
    g.others[g.current] = Surface{std::move(m.canvas), m.penX, m.penY, m.colour};
    m.canvas = std::move(in.image);
    m.penX = in.penX;
    m.penY = in.penY;
    m.colour = in.colour;
    g.current = id;
    return true;
}

const Image* FindSurface(const Machine& m, int id) {
    if (id == m.graphics.current)
        return &m.canvas;
    const auto found = m.graphics.others.find(id);
    return found == m.graphics.others.end() ? nullptr : &found->second.image;
}
