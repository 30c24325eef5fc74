/*
 * Reads a Metasequoia text model into a triangle mesh and finds the ground height and slope at a
 * point of it. MqoReader goes through the text once, line by line: Read hands each chunk to the
 * method for its kind, and each of those consumes lines up to its own closing brace. Materials
 * must come before the objects that use them, and vertices before their faces, because indices are
 * checked against what has been read so far. A malformed vertex or face chunk, or one cut short,
 * rejects the whole model. SurfaceUnder then tests the faces one by one.
 */
#include "GroundMesh.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

constexpr Rgb kGrass{86, 158, 70};

// One line's words, read from left to right; brackets and their content
// ("V(1 2 3)", "col(0.1 0.2 0.3 1)") are taken apart by the caller.
class Words {
public:
    // Only a reference is kept, so the line must outlive this object and stay unchanged while
    // words are taken.
    explicit Words(const std::string& line) : m_line(line) {}
    bool Next(std::string& word) {
        while (m_at < m_line.size() && (m_line[m_at] == ' ' || m_line[m_at] == '\t'))
            ++m_at;
        if (m_at == m_line.size())
            return false;
        const std::size_t start = m_at;
        // A quoted name is one word, quotes and blanks included; without a closing quote it runs
        // to the end of the line.
        if (m_line[m_at] == '"') {
            const std::size_t close = m_line.find('"', m_at + 1);
            m_at = close == std::string::npos ? m_line.size() : close + 1;
        } else {
            while (m_at < m_line.size() && m_line[m_at] != ' ' && m_line[m_at] != '\t' && m_line[m_at] != '(')
                ++m_at;
            // The bracket belongs to the word in front of it, so "V(1 2 3)" comes out whole
            // despite its blanks.
            if (m_at < m_line.size() && m_line[m_at] == '(') {
                const std::size_t close = m_line.find(')', m_at);
                m_at = close == std::string::npos ? m_line.size() : close + 1;
            }
        }
        word = m_line.substr(start, m_at - start);
        return true;
    }

private:
    const std::string& m_line;
    std::size_t m_at = 0;
};

bool Number(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "1.5x" fails. from_chars also accepts "inf" and "nan",
    // which isfinite turns away.
    return error == std::errc() && at == end && std::isfinite(value);
}

bool Integer(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

// The numbers inside "name(...)", as many as the brackets hold.
bool Bracketed(const std::string& word, std::vector<double>& numbers) {
    const std::size_t open = word.find('('), close = word.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    std::istringstream in(word.substr(open + 1, close - open - 1));
    numbers.clear();
    for (std::string part; in >> part;) {
        double v = 0;
        if (!Number(part, v))
            return false;
        numbers.push_back(v);
    }
    return true;
}

// Clamps to 0..1 before scaling, so the cast cannot wrap: 0.5 gives 128 and 1.7 gives 255.
std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); }

class MqoReader {
public:
    MqoReader(const std::string& text, double scale) : m_in(text), m_scale(scale) {}

    std::optional<GroundMesh> Read() {
        std::string line;
        if (!NextLine(line) || line != "Metasequoia Document")
            return std::nullopt;
        if (!NextLine(line) || line.rfind("Format Text Ver 1.", 0) != 0)
            return std::nullopt;
        while (NextLine(line)) {
            if (line == "Eof")
                break;
            std::string word;
            Words words(line);
            // A blank line leaves the word empty, matches no chunk and is passed over.
            words.Next(word);
            const bool ok = word == "Material" ? Materials()
                          : word == "Object"   ? Object()
                          : Opens(line)        ? Skip()
                                               : true;
            if (!ok)
                return std::nullopt;
        }
        // A model without a single triangle counts as unreadable.
        if (m_mesh.faces.empty())
            return std::nullopt;
        // The mesh is moved out, so a reader serves for one Read.
        return std::move(m_mesh);
    }

private:
    // The next line, without its end and the blanks around it.
    bool NextLine(std::string& line) {
        if (!std::getline(m_in, line))
            return false;
        const std::size_t first = line.find_first_not_of(" \t\r");
        const std::size_t last = line.find_last_not_of(" \t\r");
        // A blank line becomes an empty string but still returns true; false means the text has
        // ended. Stripping '\r' lets files with Windows line ends compare equal to "}" and "Eof".
        line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        return true;
    }

    static bool Opens(const std::string& line) { return !line.empty() && line.back() == '{'; }

    // A chunk of no interest, to its closing brace.
    bool Skip() {
        // The opening line has already been read, hence 1. Nested chunks raise the depth, so an
        // inner "}" does not end the skipping early.
        int depth = 1;
        for (std::string line; depth > 0;) {
            if (!NextLine(line))
                return false;
            depth += Opens(line) ? 1 : line == "}" ? -1 : 0;
        }
        return true;
    }

    bool Materials() {
        for (std::string line;;) {
            if (!NextLine(line))
                return false;
            if (line == "}")
                return true;
            // Each line adds exactly one entry, with the grass colour when it has no usable
            // col(...), so that a face's M(n) still finds the n-th material.
            Rgb colour = kGrass;
            Words words(line);
            std::vector<double> numbers;
            for (std::string word; words.Next(word);)
                if (word.rfind("col(", 0) == 0 && Bracketed(word, numbers) && numbers.size() >= 3)
                    colour = {Channel(numbers[0]), Channel(numbers[1]), Channel(numbers[2])};
            m_materials.push_back(colour);
        }
    }

    bool Object() {
        // Face indices count from 0 within their own object, while the mesh holds the vertices of
        // all objects in one list; `base` is where this object's begin.
        const std::size_t base = m_mesh.vertices.size();
        std::size_t vertices = 0;
        for (std::string line;;) {
            if (!NextLine(line))
                return false;
            if (line == "}")
                return true;
            Words words(line);
            std::string word, count;
            words.Next(word);
            words.Next(count);
            long long declared = 0;
            if (word == "vertex" && Opens(line)) {
                // A negative count becomes a huge std::size_t, which the number of lines read
                // cannot equal, so the chunk is refused.
                if (!Integer(count, declared) || !Vertices(static_cast<std::size_t>(declared)))
                    return false;
                vertices = static_cast<std::size_t>(declared);
            } else if (word == "face" && Opens(line)) {
                if (!Integer(count, declared) || !Faces(static_cast<std::size_t>(declared), base, vertices))
                    return false;
            } else if (Opens(line) && !Skip()) {
                return false;
            }
        }
    }

    bool Vertices(std::size_t declared) {
        std::size_t read = 0;
        for (std::string line;;) {
            if (!NextLine(line))
                return false;
            if (line == "}")
                return read == declared;
            Words words(line);
            double v[3];
            std::string word;
            // Three numbers are required, and a blank line fails too; words after the third are
            // not looked at.
            for (double& c : v)
                if (!words.Next(word) || !Number(word, c))
                    return false;
            m_mesh.vertices.push_back({v[0] * m_scale, v[1] * m_scale, v[2] * m_scale});
            ++read;
        }
    }

    bool Faces(std::size_t declared, std::size_t base, std::size_t vertices) {
        std::size_t read = 0;
        for (std::string line;;) {
            if (!NextLine(line))
                return false;
            if (line == "}")
                return read == declared;
            Words words(line);
            std::string word;
            long long corners = 0;
            if (!words.Next(word) || !Integer(word, corners))
                return false;
            std::vector<double> index, material;
            while (words.Next(word)) {
                if (word.rfind("V(", 0) == 0 && !Bracketed(word, index))
                    return false;
                if (word.rfind("M(", 0) == 0 && !Bracketed(word, material))
                    return false;
            }
            // The count in front must agree with V(...): "3 V(0 1 2)" passes, "4 V(0 1 2)" fails.
            // A missing V(...) leaves no indices and passes only with a count of 0.
            if (index.size() != static_cast<std::size_t>(corners))
                return false;
            // Indices were parsed as doubles, so each must be a whole number within this object's
            // vertices before it is cast. This keeps SurfaceUnder's lookups inside the vertex
            // list.
            for (double i : index)
                if (i < 0 || i >= static_cast<double>(vertices) || i != std::floor(i))
                    return false;
            Rgb colour = kGrass;
            // A missing or out-of-range material is no error; the face keeps the grass colour.
            if (!material.empty() && material[0] >= 0 && material[0] < static_cast<double>(m_materials.size()))
                colour = m_materials[static_cast<std::size_t>(material[0])];
            // Points and lines have no surface; larger faces are cut as a fan.
            for (std::size_t k = 2; k < index.size(); ++k)
                m_mesh.faces.push_back({static_cast<int>(base + static_cast<std::size_t>(index[0])),
                                        static_cast<int>(base + static_cast<std::size_t>(index[k - 1])),
                                        static_cast<int>(base + static_cast<std::size_t>(index[k])), colour});
            ++read;
        }
    }

    std::istringstream m_in;
    double m_scale;
    GroundMesh m_mesh;
    std::vector<Rgb> m_materials;
};

}  // namespace

std::optional<GroundMesh> ParseMqo(const std::string& text, double scale) { return MqoReader(text, scale).Read(); }

// Finds the highest surface at (x, z) that is not above `highest`, so a caller beneath a roof or
// bridge can get the floor instead. Returns nothing when no face qualifies.
std::optional<GroundPoint> SurfaceUnder(const GroundMesh& mesh, double x, double z, double highest) {
    std::optional<GroundPoint> best;
    for (const GroundMesh::Face& f : mesh.faces) {
        const Vec3& a = mesh.vertices[static_cast<std::size_t>(f.a)];
        const Vec3& b = mesh.vertices[static_cast<std::size_t>(f.b)];
        const Vec3& c = mesh.vertices[static_cast<std::size_t>(f.c)];
        // Where (x, z) lies in the face seen from above, by its weights.
        const double area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        // The value is twice the signed area seen from above. Near zero the face is a vertical
        // wall or a sliver, with no single height here, and dividing by it would fail.
        if (std::fabs(area) < 1e-12)
            continue;
        // The weights of b and c; a has the rest. The signed area cancels the winding, so either
        // order of corners works. With a (0, 0), b (2, 0), c (0, 2) and the point (0.5, 0.5), the
        // area is 4 and both weights are 0.25; corner heights 0, 4 and 8 then give y = 3.
        const double wb = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / area;
        const double wc = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
        constexpr double kEdge = -1e-9;  // a point on an edge belongs to both faces
        if (wb < kEdge || wc < kEdge || wb + wc > 1 - kEdge)
            continue;
        const double y = a.y + wb * (b.y - a.y) + wc * (c.y - a.y);
        // At equal heights the earlier face stays, so the result depends on face order only for
        // ties.
        if (y > highest || (best && best->place.y >= y))
            continue;
        const Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
        Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // The cross product points up or down depending on the winding; the sign turns it upward
        // while scaling it to length 1. The length is not zero, because n.y is the area above with
        // its sign changed.
        const double up = n.y < 0 ? -1 / length : 1 / length;
        best = GroundPoint{{x, y, z}, {n.x * up, n.y * up, n.z * up}};
    }
    return best;
}
