/*
 * Works out where things are and which way they face: objects are found by handle, degrees become
 * directions, and a figure's place is tested against another figure or a ground. Apart from the
 * objects handed in, the functions keep no state. Headings and camera angles both look along -z at
 * 0 but turn opposite ways: at 90 a heading faces -x and the camera looks along +x.
 */
#include "Scene.h"

#include <cmath>

#include "GroundMesh.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180; }

}  // namespace

// The pointer leads into the vector, so it holds only until a character is added or removed.
Character* Scene::FindCharacter(std::int32_t handle) {
    for (Character& c : characters)
        if (c.handle == handle)
            return &c;
    return nullptr;
}

Ground* Scene::FindGround(std::int32_t handle) {
    for (Ground& g : grounds)
        if (g.handle == handle)
            return &g;
    return nullptr;
}

Vec3 Forward(double headingDegrees) {
    const double h = Radians(headingDegrees);
    return {-std::sin(h), 0, -std::cos(h)};
}

Vec3 CameraForward(const Camera& camera) {
    const double a = Radians(camera.degXZ), b = Radians(camera.degY);
    return {std::sin(a) * std::cos(b), std::sin(b), -std::cos(a) * std::cos(b)};
}

void MoveForward(Character& c, double distance) {
    const Vec3 f = Forward(c.heading);
    c.position.x += f.x * distance;
    c.position.z += f.z * distance;
}

void TurnBy(Character& c, double degrees) {
    // fmod keeps the sign of what it divides: turning from 10 by -30 gives -20, which becomes 340
    // below.
    c.heading = std::fmod(c.heading + degrees, 360.0);
    if (c.heading < 0)
        c.heading += 360;
}

bool Collide(const Character& a, const Character& b) {
    const double dx = a.position.x - b.position.x, dy = a.position.y - b.position.y, dz = a.position.z - b.position.z;
    const double reach = 2 * kFigureRadius;
    return dx * dx + dz * dz < reach * reach && std::fabs(dy) < kFigureHeight;
}

// The two results are written only when the answer is true, so a caller can fill them with
// fallback values beforehand.
bool StandOnGround(const Character& c, const Ground& g, double maxClimb, double floorY, Vec3& place, Vec3& normal) {
    if (c.position.y < floorY)
        return false;
    const double x = c.position.x, z = c.position.z;
    if (g.mesh) {
        const std::optional<GroundPoint> point = SurfaceUnder(*g.mesh, x, z, c.position.y + maxClimb);
        if (!point)
            return false;
        place = point->place;
        normal = point->normal;
        return true;
    }
    if (std::fabs(x) > g.halfSize || std::fabs(z) > g.halfSize || c.position.y + maxClimb < 0)
        return false;
    place = {x, 0, z};
    normal = {0, 1, 0};
    return true;
}

void AdvancePose(Character& c) {
    if (c.motion < 0 || c.frameCount <= 0)
        return;
    c.frame = (c.frame + 1) % c.frameCount;
}
