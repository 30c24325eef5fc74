/*
 * Generates the terrain as a text mesh. FieldHeight is a plain formula of x and z; GroundMqo
 * samples it at the grid points, writes the vertices, then writes faces that refer to them by
 * number. VertexIndex links the two parts, so its formula and the order of the vertex loops must
 * change together.
 */
#include "GroundField.h"

#include <cmath>
#include <cstdio>

namespace {

struct Hill {
    double x, z, height, radius;
};

const Hill kHills[] = {
    {300, -2600, 520, 900},   // straight ahead of the steered figure
    {-2900, 1900, 800, 1100},
    {3000, 2400, 450, 800},
    {-3300, -3400, 380, 700},
    {2800, -1200, 300, 600},
};

// Vertices run along x first, with 41 to a row: (0, 1) is 41 and (40, 40) is 1680, the last one.
int VertexIndex(int i, int j) { return j * (kFieldCells + 1) + i; }

std::string Formatted(const char* format, double a, double b, double c) {
    char line[96];
    std::snprintf(line, sizeof line, format, a, b, c);
    return line;
}

}  // namespace

double FieldHeight(double x, double z) {
    // The rolling part stays within 35 units either way.
    double h = 35 * std::sin(x / 900) * std::cos(z / 1100);
    for (const Hill& hill : kHills) {
        const double dx = x - hill.x, dz = z - hill.z;
        // A bell curve: at one radius from its centre a hill keeps about 0.61 of its height, so
        // the 520 hill adds some 315 there.
        h += hill.height * std::exp(-(dx * dx + dz * dz) / (2 * hill.radius * hill.radius));
    }
    return h;
}

std::string GroundMqo() {
    std::string out =
        "Metasequoia Document\r\n"
        "Format Text Ver 1.0\r\n"
        "\r\n"
        "Scene {\r\n"
        "\tpos 0.0000 0.0000 1500.0000\r\n"
        "\tlookat 0.0000 0.0000 0.0000\r\n"
        "\thead -0.5236\r\n"
        "\tpich 0.5236\r\n"
        "\tortho 0\r\n"
        "\tzoom2 5.0000\r\n"
        "\tamb 0.250 0.250 0.250\r\n"
        "}\r\n"
        "Material 2 {\r\n"
        "\t\"grass\" col(0.337 0.620 0.275 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.000) power(5.00)\r\n"
        "\t\"grass_dark\" col(0.275 0.533 0.227 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.000) power(5.00)\r\n"
        "}\r\n"
        "Object \"ground\" {\r\n"
        "\tvisible 15\r\n"
        "\tlocking 0\r\n"
        "\tshading 1\r\n"
        "\tfacet 59.5\r\n"
        "\tcolor 0.898 0.498 0.698\r\n"
        "\tcolor_type 0\r\n";
    const int side = kFieldCells + 1;
    out += "\tvertex " + std::to_string(side * side) + " {\r\n";
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            // Indices 0 to 40 map to -5120 to 5120.
            const double x = -kFieldHalfSize + i * kFieldCellSize, z = -kFieldHalfSize + j * kFieldCellSize;
            out += Formatted("\t\t%.4f %.4f %.4f\r\n", x, FieldHeight(x, z), z);
        }
    out += "\t}\r\n";
    out += "\tface " + std::to_string(kFieldCells * kFieldCells * 2) + " {\r\n";
    for (int j = 0; j < kFieldCells; ++j)
        for (int i = 0; i < kFieldCells; ++i) {
            // Integer halving groups cells two by two into one shade: cells (0, 0) and (1, 1) get
            // material 0, cell (2, 0) gets 1.
            const int material = (i / 2 + j / 2) % 2;
            // The corners go round the cell in order. The first cell has 0, 41, 42, 1 and yields
            // triangles 0 41 42 and 0 42 1, which share a diagonal and turn the same way; swapping
            // two corners would flip a face.
            const int a = VertexIndex(i, j), b = VertexIndex(i, j + 1), c = VertexIndex(i + 1, j + 1), d = VertexIndex(i + 1, j);
            const std::string m = " M(" + std::to_string(material) + ")\r\n";
            out += "\t\t3 V(" + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + ")" + m;
            out += "\t\t3 V(" + std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(d) + ")" + m;
        }
    out += "\t}\r\n}\r\nEof\r\n";
    return out;
}
