#pragma once
#include <cstdint>
#include <vector>

#include "StepType.h"

// What the steps so far have put into the script, feature by feature: the
// objects and what each of them does, the camera, the music, the ground and
// the range it keeps the objects in. The steps' effects set them; the
// layout, the blocks and the pages read them. The guide state owns one and
// hands it out.
struct GuideFlags {
    // The camera code the template starts with, named by the step that pastes it.
    static constexpr std::int32_t kFixedCamera = Code(StepType::change_normal_camera);
    // The background music, named by the step that last changed it.
    static constexpr std::int32_t kMusicAdded = Code(StepType::play_sound_file);
    static constexpr std::int32_t kMusicChanged = Code(StepType::modify_sound_file);
    static constexpr std::int32_t kNoSound = Code(StepType::delete_sound_file);

    // One slot per object added, by its number.
    std::vector<bool> objectExists;
    std::vector<bool> objectAnimated;
    std::vector<bool> objectOperated;
    std::vector<bool> objectCollides;
    std::vector<bool> objectWanders;
    std::int32_t cameraKind = kFixedCamera;
    std::int32_t prevCameraKind = kFixedCamera;  // before the latest camera change
    std::int32_t soundState = kNoSound;
    bool hasGround = false;
    bool groundCollision = false;
    bool hasMovableRange = false;

    std::int32_t ObjectCount() const { return static_cast<std::int32_t>(objectExists.size()); }
    bool IsValidObject(std::int32_t object) const { return object >= 0 && object < ObjectCount(); }
    // Each of these is false for a number that names no object slot.
    bool ObjectExists(std::int32_t object) const { return Bit(objectExists, object); }
    bool ObjectAnimated(std::int32_t object) const { return Bit(objectAnimated, object); }
    bool ObjectOperated(std::int32_t object) const { return Bit(objectOperated, object); }
    bool ObjectCollides(std::int32_t object) const { return Bit(objectCollides, object); }
    bool ObjectWanders(std::int32_t object) const { return Bit(objectWanders, object); }

private:
    static bool Bit(const std::vector<bool>& bits, std::int32_t object) {
        return object >= 0 && static_cast<std::size_t>(object) < bits.size() && bits[static_cast<std::size_t>(object)];
    }
};
