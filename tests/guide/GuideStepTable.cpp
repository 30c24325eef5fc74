#include "GuideStepTable.h"

#include <stdexcept>

namespace {

struct Row {
    StepType type;
    StepArguments args;
};

constexpr bool kNewest = true;
constexpr bool kPage = false;

constexpr Row kRows[] = {
    {StepType::index, {kNewest, 0, 0}},
    {StepType::template_, {kNewest, 0, 45}},
    {StepType::add_character, {kNewest, 0, 8}},
    {StepType::disp_character, {kNewest, 0, 4}},
    {StepType::delete_character, {kPage, 2, 8}},
    {StepType::erase_character, {kPage, 2, 4}},
    {StepType::delete_animation, {kPage, 2, 6}},
    {StepType::delete_pose, {kPage, 2, 2}},
    {StepType::modify_character_pos, {kPage, 1, 3}},
    {StepType::modify_camera_pos, {kPage, 1, 1}},
    {StepType::modify_camera_deg, {kPage, 1, 1}},
    {StepType::modify_character_file, {kPage, 1, 1}},
    {StepType::modify_qua_file, {kPage, 1, 1}},
    {StepType::animation_character, {kPage, 0, 6}},
    {StepType::pose_character, {kPage, 0, 2}},
    {StepType::progress_character, {kPage, 1, 1}},
    {StepType::operate_character, {kPage, 0, 8}},
    {StepType::delete_operate, {kPage, 2, 8}},
    {StepType::addition, {kPage, 0, 0}},
    {StepType::modification, {kPage, 0, 0}},
    {StepType::deletion, {kPage, 0, 0}},
    {StepType::change_camera, {kNewest, 0, 0}},
    {StepType::change_normal_camera, {kPage, 1, 4}},
    {StepType::change_move_camera, {kPage, 1, 6}},
    {StepType::random_move, {kPage, 0, 4}},
    {StepType::delete_random_move, {kPage, 2, 4}},
    {StepType::sound, {kPage, 0, 0}},
    {StepType::play_sound_file, {kPage, 0, 4}},
    {StepType::modify_sound_file, {kPage, 1, 4}},
    {StepType::delete_sound_file, {kPage, 2, 4}},
    {StepType::modify_operate, {kPage, 1, 8}},
    {StepType::ground, {kNewest, 0, 0}},
    {StepType::add_ground, {kNewest, 0, 2}},
    {StepType::disp_ground, {kNewest, 0, 4}},
    {StepType::intersect_ground, {kNewest, 0, 10}},
    {StepType::modify_ground_file, {kNewest, 1, 1}},
    {StepType::delete_ground, {kNewest, 2, 2}},
    {StepType::delete_disp_ground, {kNewest, 2, 4}},
    {StepType::delete_intersect_ground, {kNewest, 2, 10}},
    {StepType::movable_range, {kNewest, 0, 18}},
    {StepType::delete_movable_range, {kNewest, 2, 18}},
    {StepType::modify_movable_range, {kNewest, 2, 18}},
    {StepType::conflict_character, {kPage, 0, 1}},
    {StepType::delete_conflict, {kPage, 2, 18}},
    {StepType::modify_conflict, {kPage, 1, 18}},
    {StepType::modify_random_move, {kPage, 1, 4}},
};

}  // namespace

StepArguments ArgumentsOf(StepType type) {
    for (const Row& row : kRows)
        if (row.type == type)
            return row.args;
    throw std::invalid_argument("no page records this step");
}
