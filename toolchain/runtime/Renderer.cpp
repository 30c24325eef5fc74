#include "Renderer.h"

#include <algorithm>
#include <cmath>

#include "GroundMesh.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFieldOfViewDegrees = 50;
constexpr double kNear = 10;
constexpr double kTile = 500;
// A flat ground many times the usual size is drawn in larger tiles, so that
// a frame draws it in the same time whatever its size.
constexpr int kMaxTilesPerSide = 256;

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Brought near a length of one first, so that a vector too long to be
// squared in a real keeps its direction.
Vec3 Normalized(const Vec3& v) {
    const double largest = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    if (!(largest > 0) || !std::isfinite(largest))
        return v;
    const Vec3 near = v * (1 / largest);
    return near * (1 / std::sqrt(Dot(near, near)));
}

// The camera's axes; the world is left-handed as in the plug-in: x right,
// y up, z away from a camera that looks at degree 180.
struct Eye {
    Vec3 position, right, up, forward;
    double focal, cx, cy;

    Eye(const Image& image, const Camera& camera) {
        position = camera.position;
        forward = Normalized(CameraForward(camera));
        right = Normalized(Cross({0, 1, 0}, forward));
        if (Dot(right, right) == 0)
            right = {1, 0, 0};
        up = Cross(forward, right);
        cx = image.width / 2.0;
        cy = image.height / 2.0;
        focal = cy / std::tan(kFieldOfViewDegrees * kPi / 360);
    }
    Vec3 ToView(const Vec3& p) const {
        const Vec3 d = p - position;
        return {Dot(d, right), Dot(d, up), Dot(d, forward)};
    }
};

struct ScreenPoint {
    double x, y, invZ;
};

// A face whose corners are no numbers has no light of its own: it is shown
// as it is.
Rgb Shade(Rgb c, double light) {
    if (std::isnan(light))
        light = 1;
    auto channel = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * light, 0.0, 255.0)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

void FillTriangle(Frame f, const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c, Rgb colour) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // NaN corners give a NaN area, drawn as nothing like a flat one.
    if (!(std::fabs(area) >= 1e-9))
        return;
    // A corner may lie far outside the picture (a camera far away): the box
    // is cut to the picture before it becomes pixels.
    const auto pixel = [](double v, int last) { return static_cast<int>(std::clamp(v, -1.0, last + 1.0)); };
    const int x0 = std::max(0, pixel(std::floor(std::min({a.x, b.x, c.x})), f.image.width - 1));
    const int x1 = std::min(f.image.width - 1, pixel(std::ceil(std::max({a.x, b.x, c.x})), f.image.width - 1));
    const int y0 = std::max(0, pixel(std::floor(std::min({a.y, b.y, c.y})), f.image.height - 1));
    const int y1 = std::min(f.image.height - 1, pixel(std::ceil(std::max({a.y, b.y, c.y})), f.image.height - 1));
    // Barycentric weights change by a fixed step from pixel to pixel.
    const double d0x = -(c.y - b.y) / area, d1x = -(a.y - c.y) / area;
    const double d0y = (c.x - b.x) / area, d1y = (a.x - c.x) / area;
    const double sx = x0 + 0.5, sy = y0 + 0.5;
    double row0 = ((b.x - sx) * (c.y - sy) - (b.y - sy) * (c.x - sx)) / area;
    double row1 = ((c.x - sx) * (a.y - sy) - (c.y - sy) * (a.x - sx)) / area;
    const auto width = static_cast<std::size_t>(f.image.width);
    for (int y = y0; y <= y1; ++y, row0 += d0y, row1 += d1y) {
        double w0 = row0, w1 = row1;
        float* depth = f.depth.data() + static_cast<std::size_t>(y) * width;
        std::uint8_t* pixel = f.image.rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = x0; x <= x1; ++x, w0 += d0x, w1 += d1x) {
            const double w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            const auto invZ = static_cast<float>(w0 * a.invZ + w1 * b.invZ + w2 * c.invZ);
            if (invZ <= depth[x])
                continue;
            depth[x] = invZ;
            std::uint8_t* p = pixel + static_cast<std::size_t>(x) * 3;
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
}

// The most corners a polygon drawn here has (a figure's shadow), and the
// most it can have once cut at the near plane.
constexpr std::size_t kMostCorners = 8;

// A flat polygon in world coordinates, in the colour given, cut at the near
// plane. Fixed arrays: the ground alone draws thousands a frame.
void FillPolygon(Frame f, const Eye& eye, const Vec3* world, std::size_t n, Rgb colour) {
    Vec3 view[kMostCorners];
    bool anyInFront = false;
    for (std::size_t i = 0; i < n; ++i) {
        view[i] = eye.ToView(world[i]);
        anyInFront = anyInFront || view[i].z >= kNear;
    }
    if (!anyInFront)
        return;
    Vec3 clipped[2 * kMostCorners];
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = view[i];
        const Vec3& q = view[(i + 1) % n];
        if (p.z >= kNear)
            clipped[count++] = p;
        if ((p.z >= kNear) != (q.z >= kNear)) {
            const double t = (kNear - p.z) / (q.z - p.z);
            clipped[count++] = p + (q - p) * t;
        }
    }
    if (count < 3)
        return;
    ScreenPoint screen[2 * kMostCorners];
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3& p = clipped[i];
        screen[i] = {eye.cx + p.x * eye.focal / p.z, eye.cy - p.y * eye.focal / p.z, 1 / p.z};
    }
    for (std::size_t i = 1; i + 1 < count; ++i)
        FillTriangle(f, screen[0], screen[i], screen[i + 1], colour);
}

// The sides are made short before they are crossed: the product of two
// sides of a vast face does not fit a real.
Vec3 FaceNormal(const Vec3* world) {
    return Normalized(Cross(Normalized(world[1] - world[0]), Normalized(world[2] - world[0])));
}

// Lit by a light from above and behind the camera's usual place, from
// either side: the figures' boxes need no care for their faces' order.
void DrawPolygon(Frame f, const Eye& eye, const std::vector<Vec3>& world, Rgb colour) {
    const double light = 0.55 + 0.45 * std::fabs(Dot(FaceNormal(world.data()), Normalized({0.35, 0.9, -0.25})));
    FillPolygon(f, eye, world.data(), std::min(world.size(), kMostCorners), Shade(colour, light));
}

// A ground's face in the low sun of an afternoon, so that the slopes that
// face it are bright and the others fall into shade and the hills show.
void DrawGroundFace(Frame f, const Eye& eye, const Vec3 (&corners)[3], Rgb colour) {
    Vec3 normal = FaceNormal(corners);
    if (normal.y < 0)
        normal = normal * -1;
    const double sun = std::max(0.0, Dot(normal, Normalized({0.6, 0.6, -0.5})));
    FillPolygon(f, eye, corners, 3, Shade(colour, 0.3 + 0.95 * sun));
}

struct Pose {
    Vec3 position;
    double heading;
};

// A figure's part: a box in the figure's own space (facing -z), swung about
// a horizontal axis through the hinge height.
struct Part {
    Vec3 low, high;
    double hingeY;
    double swing;
    Rgb colour;
};

Vec3 Place(const Pose& pose, const Part& part, Vec3 p) {
    const double y = p.y - part.hingeY, z = p.z;
    p.y = part.hingeY + y * std::cos(part.swing) - z * std::sin(part.swing);
    p.z = y * std::sin(part.swing) + z * std::cos(part.swing);
    const double h = pose.heading * kPi / 180;
    const double x = p.x * std::cos(h) + p.z * std::sin(h);
    const double zz = -p.x * std::sin(h) + p.z * std::cos(h);
    return Vec3{x, p.y, zz} + pose.position;
}

void DrawPart(Frame f, const Eye& eye, const Pose& pose, const Part& part) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = Place(pose, part, {i & 1 ? part.high.x : part.low.x, i & 2 ? part.high.y : part.low.y, i & 4 ? part.high.z : part.low.z});
    constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& face : kFaces)
        DrawPolygon(f, eye, {c[face[0]], c[face[1]], c[face[2]], c[face[3]]}, part.colour);
}

constexpr Rgb kFigureColours[] = {
    {220, 50, 50}, {40, 90, 220}, {240, 200, 30}, {150, 60, 200},
    {240, 130, 30}, {30, 180, 190}, {230, 90, 170}, {110, 110, 110},
};
constexpr Rgb kSkin{245, 210, 170};
constexpr Rgb kEyes{20, 20, 30};

Rgb Darker(Rgb c) { return Shade(c, 0.6); }

}  // namespace

void ClearSky(Frame f) {
    for (int y = 0; y < f.image.height; ++y) {
        const double t = f.image.height > 1 ? static_cast<double>(y) / (f.image.height - 1) : 0;
        const Rgb c{static_cast<std::uint8_t>(110 + 95 * t), static_cast<std::uint8_t>(160 + 70 * t), static_cast<std::uint8_t>(230 + 22 * t)};
        for (int x = 0; x < f.image.width; ++x)
            f.image.Put(x, y, c);
    }
    std::fill(f.depth.begin(), f.depth.end(), 0.0f);
}

void DrawGround(Frame f, const Camera& camera, const Ground& ground) {
    const Eye eye(f.image, camera);
    if (ground.mesh) {
        for (const GroundMesh::Face& face : ground.mesh->faces) {
            const auto& v = ground.mesh->vertices;
            const Vec3 corners[3] = {v[std::size_t(face.a)], v[std::size_t(face.b)], v[std::size_t(face.c)]};
            DrawGroundFace(f, eye, corners, face.colour);
        }
        return;
    }
    const double wanted = std::ceil(ground.halfSize * 2 / kTile);
    const int tiles = wanted > kMaxTilesPerSide ? kMaxTilesPerSide : static_cast<int>(wanted);
    const double tile = wanted > kMaxTilesPerSide ? ground.halfSize * 2 / tiles : kTile;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            const double x0 = -ground.halfSize + i * tile, z0 = -ground.halfSize + j * tile;
            const double x1 = std::min(x0 + tile, ground.halfSize), z1 = std::min(z0 + tile, ground.halfSize);
            const Rgb colour = (i + j) % 2 ? Rgb{86, 158, 70} : Rgb{70, 136, 58};
            DrawPolygon(f, eye, {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}, colour);
        }
}

void DrawFigure(Frame f, const Camera& camera, const Character& c) {
    const Eye eye(f.image, camera);
    const Pose pose{c.position, c.heading};
    const Rgb body = kFigureColours[static_cast<std::size_t>(c.colour) % std::size(kFigureColours)];
    const double phase = c.motion >= 0 && c.frameCount > 0 ? 2 * kPi * c.frame / c.frameCount : 0;
    const double swing = 0.6 * std::sin(phase);

    std::vector<Vec3> shadow;
    for (int k = 0; k < 8; ++k)
        shadow.push_back(c.position + Vec3{kFigureRadius * std::cos(k * kPi / 4), 2, kFigureRadius * std::sin(k * kPi / 4)});
    DrawPolygon(f, eye, shadow, {40, 70, 40});

    const Part parts[] = {
        {{-72, 0, -27}, {-18, 170, 27}, 170, swing, Darker(body)},
        {{18, 0, -27}, {72, 170, 27}, 170, -swing, Darker(body)},
        {{-80, 165, -45}, {80, 320, 45}, 0, 0, body},
        {{-122, 180, -20}, {-82, 315, 20}, 310, -swing, body},
        {{82, 180, -20}, {122, 315, 20}, 310, swing, body},
        {{-45, 322, -45}, {45, 405, 45}, 0, 0, kSkin},
        {{-28, 360, -52}, {-10, 378, -44}, 0, 0, kEyes},
        {{10, 360, -52}, {28, 378, -44}, 0, 0, kEyes},
    };
    for (const Part& part : parts)
        DrawPart(f, eye, pose, part);
}

bool InView(const Image& image, const Camera& camera, const Vec3& point) {
    const Eye eye(image, camera);
    const Vec3 v = eye.ToView(point);
    if (v.z < kNear)
        return false;
    const double x = eye.cx + v.x * eye.focal / v.z, y = eye.cy - v.y * eye.focal / v.z;
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}
