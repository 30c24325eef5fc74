#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Image.h"
#include "Scene.h"

// A ground shaped by a mesh: triangles in world units, each with the colour
// of its material.
struct GroundMesh {
    struct Face {
        int a, b, c;  // vertex indexes
        Rgb colour;
    };
    std::vector<Vec3> vertices;
    std::vector<Face> faces;
};

// The largest ground file read; a larger one leaves the ground flat.
inline constexpr std::size_t kMaxGroundFileBytes = 16u << 20;

// A Metasequoia document in its text format (version 1.x): the vertices and
// faces of every Object chunk, multiplied by `scale`, faces of more than
// three corners cut into triangles, and the colours of the Material chunk.
// Nothing for a document that is damaged (a count or index that does not
// fit, a number that is none) or has no face.
std::optional<GroundMesh> ParseMqo(const std::string& text, double scale);

struct GroundPoint {
    Vec3 place;
    Vec3 normal;  // of the face, pointing up
};

// The highest point of the mesh straight below or above (x, z) that is no
// higher than `highest`; nothing when no face lies there or every face
// there is higher.
std::optional<GroundPoint> SurfaceUnder(const GroundMesh& mesh, double x, double z, double highest);
