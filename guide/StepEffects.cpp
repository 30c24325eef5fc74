/*
 * Turns a recorded step into a change of the guide state's flags by looking the step up in one
 * table. Each row pairs a step type with a target and a value, and Apply writes that value to the
 * matching member of GuideState. AppendObject has to run before Apply can touch a new object's
 * flags, because Apply skips numbers without a slot.
 */
#include "StepEffects.h"

#include <iterator>

#include "GuideState.h"

namespace {

// The five Object targets are bit vectors indexed by object number; the others are single values
// for the whole guide.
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

// With three slots, object 2 is written, while 3 and -1 are skipped instead of writing outside the
// vector.
void SetBit(std::vector<bool>& bits, std::int32_t object, bool value) {
    if (object >= 0 && static_cast<std::size_t>(object) < bits.size())
        bits[static_cast<std::size_t>(object)] = value;
}

}  // namespace

void StepEffects::AppendObject(GuideState& state) {
    // All five vectors grow together, so one object number indexes each of them. delete_character
    // only clears the exists bit, so later objects keep their numbers.
    state.m_objectExists.push_back(true);
    for (auto* bits : {&state.m_objectAnimated, &state.m_objectOperated, &state.m_objectCollides, &state.m_objectWanders})
        bits->push_back(false);
}

void StepEffects::Apply(GuideState& state, StepType type, std::int32_t object) {
    // The loop does not stop at a match: a type given several rows would have them all applied, in
    // table order.
    for (const Effect& effect : kEffects) {
        if (effect.type != type)
            continue;
        const auto code = static_cast<std::int32_t>(type);
        switch (effect.target) {
        case Target::ObjectExists: SetBit(state.m_objectExists, object, effect.value); break;
        case Target::ObjectAnimated: SetBit(state.m_objectAnimated, object, effect.value); break;
        case Target::ObjectOperated: SetBit(state.m_objectOperated, object, effect.value); break;
        case Target::ObjectCollides: SetBit(state.m_objectCollides, object, effect.value); break;
        case Target::ObjectWanders: SetBit(state.m_objectWanders, object, effect.value); break;
        case Target::Camera:
            // The old kind must be saved before it is overwritten, since RecordStep reads it to
            // size the block being replaced. Going from the normal to the moving camera leaves 22
            // here and 24 in m_cameraKind.
            state.m_prevCameraKind = state.m_cameraKind;
            state.m_cameraKind = code;
            break;
        // Deletion stores its own code too, so the state is then 30, not a cleared value.
        case Target::Sound: state.m_soundState = code; break;
        case Target::Ground: state.m_hasGround = effect.value; break;
        case Target::GroundCollision: state.m_groundCollision = effect.value; break;
        case Target::MovableRange: state.m_hasMovableRange = effect.value; break;
        }
    }
}
