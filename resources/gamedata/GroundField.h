#pragma once
#include <string>

// The guided game's ground: a gently rolling field of grass 10 240 units
// across (a little more than the movable range of ±5000), with five hills,
// one of them on the way the steered figure first walks. A grid of 40 × 40
// cells of 256 units, two triangles each: 1681 vertices, 3200 faces.
constexpr int kFieldCells = 40;
constexpr double kFieldCellSize = 256;
constexpr double kFieldHalfSize = kFieldCells * kFieldCellSize / 2;

// The field's height at a place; the mesh takes it at its grid points.
double FieldHeight(double x, double z);

// The field as a Metasequoia document (text format 1.0): the grass in two
// shades of a checker of 512 units, so that walking shows.
std::string GroundMqo();
