#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// A character of the scene. Its model file is not read: every character is
// drawn as the same simple figure in a colour of its own.
struct Character {
    std::int32_t handle = 0;
    std::string file;
    bool fileFound = false;
    Vec3 position;
    double heading = 0;  // degrees about the vertical axis, 0 facing -z
    std::int32_t motions = 0;
    std::int32_t motion = -1;  // the motion playing, -1 when none
    std::int32_t frame = 0;
    std::int32_t frameCount = 0;
    bool inView = false;
    std::int32_t colour = 0;  // index into the figure colours
};

struct GroundMesh;

// A ground: the mesh its file holds, or, when the file is missing or
// damaged, a flat square at height 0 around the origin.
struct Ground {
    std::int32_t handle = 0;
    std::string file;
    bool fileFound = false;
    double halfSize = 0;  // of the flat square, or of the mesh's extent
    std::shared_ptr<const GroundMesh> mesh;
};

struct Camera {
    Vec3 position{0, 0, 0};
    double degXZ = 180;  // 180 looks towards +z
    double degY = 0;     // negative looks down
};

struct SoundStart {
    std::int32_t frame = 0;
    std::int32_t slot = 0;
    std::string file;  // as the script named it
    bool played = false;
};

struct Scene {
    bool initialised = false;
    std::vector<Character> characters;
    std::vector<Ground> grounds;
    Camera camera;
    std::vector<SoundStart> sounds;
    std::int32_t nextHandle = 1;
    std::int32_t frame = 0;  // frames presented so far

    Character* FindCharacter(std::int32_t handle);
    Ground* FindGround(std::int32_t handle);
};

// The motion a character walks when its motion file cannot be read.
inline constexpr std::int32_t kDefaultMotionFrames = 40;
// How far a figure reaches from its centre line, for collisions.
inline constexpr double kFigureRadius = 130;
inline constexpr double kFigureHeight = 390;
inline constexpr double kGroundHalfSize = 6000;

// The way a heading faces, on the ground plane.
Vec3 Forward(double headingDegrees);
// The way the camera looks.
Vec3 CameraForward(const Camera& camera);

void MoveForward(Character& c, double distance);
void TurnBy(Character& c, double degrees);
bool Collide(const Character& a, const Character& b);
// Where a character walking on the ground stands: true, with the point of
// the surface straight below or above it and the surface's normal there,
// when the ground lies under it and is no more than `maxClimb` above its
// feet (a higher wall stops it: false), and it has not fallen below
// `floorY`, the lowest height of the map.
bool StandOnGround(const Character& c, const Ground& g, double maxClimb, double floorY, Vec3& place, Vec3& normal);
// Moves a character's motion on by one frame.
void AdvancePose(Character& c);
