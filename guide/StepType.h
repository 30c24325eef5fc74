#pragma once
#include <cstddef>
#include <cstdint>

// The code of a recorded step. Every guide page records exactly one code and
// the code is named after that page. 23 is unused.
enum class StepType : std::int32_t {
    index = 0,
    template_ = 1,
    add_character = 2,
    disp_character = 3,
    delete_character = 4,
    erase_character = 5,
    delete_animation = 6,
    delete_pose = 7,
    modify_character_pos = 8,
    modify_camera_pos = 9,
    modify_camera_deg = 10,
    modify_character_file = 11,
    modify_qua_file = 12,
    animation_character = 13,
    pose_character = 14,
    progress_character = 15,
    operate_character = 16,
    delete_operate = 17,
    addition = 18,
    modification = 19,
    deletion = 20,
    change_camera = 21,
    change_normal_camera = 22,
    change_move_camera = 24,
    random_move = 25,
    delete_random_move = 26,
    sound = 27,
    play_sound_file = 28,
    modify_sound_file = 29,
    delete_sound_file = 30,
    modify_operate = 31,
    ground = 32,
    add_ground = 33,
    disp_ground = 34,
    intersect_ground = 35,
    modify_ground_file = 36,
    delete_ground = 37,
    delete_disp_ground = 38,
    delete_intersect_ground = 39,
    movable_range = 40,
    delete_movable_range = 41,
    modify_movable_range = 42,
    conflict_character = 43,
    delete_conflict = 44,
    modify_conflict = 45,
    modify_random_move = 46,
};

// Tables indexed by code are kStepTypeCount long: a code added behind
// modify_random_move must take its place here.
constexpr StepType kLastStepType = StepType::modify_random_move;
constexpr std::size_t kStepTypeCount = static_cast<std::size_t>(kLastStepType) + 1;

// The code as the history stores it.
constexpr std::int32_t Code(StepType type) { return static_cast<std::int32_t>(type); }

// Whether a stored code names a step, and is thus a valid table index.
constexpr bool IsStepCode(std::int32_t code) { return code >= 0 && static_cast<std::size_t>(code) < kStepTypeCount; }

// Menu pages only offer links; their steps mark no line in the editor.
bool IsMenuStep(StepType type);
