#pragma once
#include "Machine.h"

// The screens and buffers a script draws on, by their ids: screen 0 is the
// window's, the others (buffer, screen with another id) are kept in memory.

// Makes the surface `id` w × h and white, with its pen and colour reset,
// and draws on it from now on.
void CreateSurface(Machine& m, int id, int width, int height);
// Draws on the surface `id` from now on; false when there is none.
bool SelectSurface(Machine& m, int id);
// The picture of the surface `id`, or nothing.
const Image* FindSurface(const Machine& m, int id);
