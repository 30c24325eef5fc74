/*
 * Translates a recorded step into changes of the guide's flags by looking it up in one table. Each
 * row names a step, the flag it is about and the new value, and Apply carries out the rows that
 * match. AppendObject must have made an object's slot before a step can change its flags.
 * ScriptLayout reads the flags afterwards, so Apply has to run before the step is recorded there.
 */
#include "StepEffects.h"

#include <iterator>

namespace {

enum class Target {
    ObjectExists, ObjectAnimated, ObjectOperated, ObjectCollides, ObjectWanders,
    Camera, Sound, Ground, GroundCollision, MovableRange,
};

struct Effect {
    StepType type;
    Target target;
    bool value;  // for Camera and Sound the new value is the step's own code
};

// Steps not listed change no flag.
constexpr Effect kEffects[] = {
    {StepType::delete_character, Target::ObjectExists, false},
    {StepType::delete_pose, Target::ObjectAnimated, false},
    {StepType::animation_character, Target::ObjectAnimated, true},
    {StepType::operate_character, Target::ObjectOperated, true},
    {StepType::delete_operate, Target::ObjectOperated, false},
    {StepType::change_normal_camera, Target::Camera, true},
    {StepType::change_move_camera, Target::Camera, true},
    {StepType::random_move, Target::ObjectWanders, true},
    {StepType::delete_random_move, Target::ObjectWanders, false},
    {StepType::play_sound_file, Target::Sound, true},
    {StepType::modify_sound_file, Target::Sound, true},
    {StepType::delete_sound_file, Target::Sound, true},
    {StepType::add_ground, Target::Ground, true},
    {StepType::delete_ground, Target::Ground, false},
    {StepType::intersect_ground, Target::GroundCollision, true},
    {StepType::delete_intersect_ground, Target::GroundCollision, false},
    {StepType::movable_range, Target::MovableRange, true},
    {StepType::delete_movable_range, Target::MovableRange, false},
    // Its page asks the user to delete the range block, so the block goes.
    {StepType::modify_movable_range, Target::MovableRange, false},
    {StepType::conflict_character, Target::ObjectCollides, true},
    {StepType::delete_conflict, Target::ObjectCollides, false},
};

// The sign is tested before the cast, which would turn -1 into a huge index. Numbers outside the
// slots are dropped without growing the vector.
void SetBit(std::vector<bool>& bits, std::int32_t object, bool value) {
    if (object >= 0 && static_cast<std::size_t>(object) < bits.size())
        bits[static_cast<std::size_t>(object)] = value;
}

}  // namespace

// All five vectors grow by one together, so an object number that is valid in one is valid in the
// others.
void StepEffects::AppendObject(GuideFlags& flags) {
    flags.objectExists.push_back(true);
    for (auto* bits : {&flags.objectAnimated, &flags.objectOperated, &flags.objectCollides, &flags.objectWanders})
        bits->push_back(false);
}

// The loop does not stop at the first match, so a step could be given several rows to change
// several flags; they would apply in table order.
void StepEffects::Apply(GuideFlags& flags, StepType type, std::int32_t object) {
    for (const Effect& effect : kEffects) {
        if (effect.type != type)
            continue;
        const auto code = static_cast<std::int32_t>(type);
        switch (effect.target) {
        case Target::ObjectExists: SetBit(flags.objectExists, object, effect.value); break;
        case Target::ObjectAnimated: SetBit(flags.objectAnimated, object, effect.value); break;
        case Target::ObjectOperated: SetBit(flags.objectOperated, object, effect.value); break;
        case Target::ObjectCollides: SetBit(flags.objectCollides, object, effect.value); break;
        case Target::ObjectWanders: SetBit(flags.objectWanders, object, effect.value); break;
        case Target::Camera:
            // The old kind must be saved before it is overwritten. Going from change_normal_camera
            // to change_move_camera leaves prevCameraKind at 22 and cameraKind at 24; recording
            // the same camera twice makes both equal.
            flags.prevCameraKind = flags.cameraKind;
            flags.cameraKind = code;
            break;
        // Holds the code of the latest sound step, so after a deletion it is 30 and not 0.
        case Target::Sound: flags.soundState = code; break;
        case Target::Ground: flags.hasGround = effect.value; break;
        case Target::GroundCollision: flags.groundCollision = effect.value; break;
        case Target::MovableRange: flags.hasMovableRange = effect.value; break;
        }
    }
}
