#include "PicturePlan.h"

#include <algorithm>
#include <iterator>

namespace {

// What a page's picture has to show of its step.
enum class Look {
    Still,    // the scene a moment after the start
    Walked,   // the scene after the steered figure has walked a while
    Moving,   // a loop: the figures move by themselves
    Steered,  // a loop: the steered figure walks, the arrow key held
    Small,    // the home page's still, smaller, above the menus
};

struct StepLook {
    StepType step;
    Look look;
};

using S = StepType;
// Every step that changes what the game shows; the others (menus, sounds,
// the template) show no picture.
constexpr StepLook kStepLooks[] = {
    {S::index, Look::Small},
    {S::add_character, Look::Still},
    {S::disp_character, Look::Still},
    {S::delete_character, Look::Still},
    {S::erase_character, Look::Still},
    {S::delete_animation, Look::Still},
    {S::delete_pose, Look::Still},
    {S::modify_character_pos, Look::Still},
    {S::modify_camera_pos, Look::Still},
    {S::modify_camera_deg, Look::Still},
    {S::modify_character_file, Look::Still},
    {S::modify_qua_file, Look::Moving},
    {S::animation_character, Look::Moving},
    {S::pose_character, Look::Moving},
    {S::progress_character, Look::Moving},
    {S::operate_character, Look::Steered},
    {S::delete_operate, Look::Still},
    {S::change_normal_camera, Look::Still},
    {S::change_move_camera, Look::Steered},
    {S::random_move, Look::Moving},
    {S::delete_random_move, Look::Still},
    {S::modify_operate, Look::Steered},
    {S::add_ground, Look::Still},
    {S::disp_ground, Look::Still},
    {S::intersect_ground, Look::Walked},
    {S::modify_ground_file, Look::Still},
    {S::delete_ground, Look::Still},
    {S::delete_disp_ground, Look::Still},
    {S::delete_intersect_ground, Look::Still},
    {S::movable_range, Look::Walked},
    {S::delete_movable_range, Look::Still},
    {S::modify_movable_range, Look::Still},
    {S::conflict_character, Look::Still},
    {S::delete_conflict, Look::Still},
    {S::modify_conflict, Look::Still},
    {S::modify_random_move, Look::Moving},
};

// A still is taken half a second in, once the first frames have settled
// the scene; a walk lasts long enough at 60 frames a second for the figure
// to have left its place.
constexpr std::int32_t kStillFrames = 30;
constexpr std::int32_t kWalkedFrames = 90;
// A loop of 12 shots six frames apart lasts 1.2 s, shown at the game's pace.
constexpr std::int32_t kLoopShots = 12;
constexpr std::int32_t kLoopStep = 6;

std::vector<std::int32_t> LoopFrames() {
    std::vector<std::int32_t> frames;
    for (std::int32_t shot = 1; shot <= kLoopShots; ++shot)
        frames.push_back(shot * kLoopStep);
    return frames;
}

PicturePlan PlanOf(Look look) {
    PicturePlan plan;
    switch (look) {
    case Look::Still:
        plan.shotFrames = {kStillFrames};
        break;
    case Look::Small:
        plan.shotFrames = {kStillFrames};
        plan.width = 160;
        plan.height = 120;
        plan.aboveThePage = true;
        break;
    case Look::Walked:
        plan.shotFrames = {kWalkedFrames};
        plan.upKeyHeld = true;
        break;
    case Look::Moving:
    case Look::Steered:
        plan.shotFrames = LoopFrames();
        plan.upKeyHeld = look == Look::Steered;
        plan.shotMilliseconds = kLoopStep * 1000 / 60;
        break;
    }
    return plan;
}

}  // namespace

const PicturePlan* PicturePlanOf(StepType step) {
    static const PicturePlan plans[] = {PlanOf(Look::Still), PlanOf(Look::Walked), PlanOf(Look::Moving),
                                        PlanOf(Look::Steered), PlanOf(Look::Small)};
    const auto found = std::find_if(std::begin(kStepLooks), std::end(kStepLooks),
                                    [step](const StepLook& row) { return row.step == step; });
    if (found == std::end(kStepLooks))
        return nullptr;
    return &plans[static_cast<std::size_t>(found->look)];
}

// The run-time's own limits hold a script that never reaches its frames:
// it is ended after ten seconds, whatever it does. The limit is on the
// clock and a render's frames are not: while other programs keep every
// core busy a render that takes under a second on a quiet machine takes
// several; a limit that cut it short would leave the page without its
// picture. A script stuck short of its frames, which the guide's scripts
// never are, keeps the worker (and a program closing meanwhile) that much
// longer. A shot at frame N is the picture a run of N frames ends with, so
// one run gives every shot of a loop.
std::vector<std::string> RunArguments(const PicturePlan& plan, const std::vector<std::string>& shotFiles) {
    const std::int32_t frames = plan.shotFrames.back();
    std::vector<std::string> arguments = {"--frames", std::to_string(frames), "--max-ms", "10000"};
    if (plan.upKeyHeld)
        arguments.insert(arguments.end(), {"--keys", "0-" + std::to_string(frames - 1) + ":VK_UP"});
    for (std::size_t shot = 0; shot < plan.shotFrames.size(); ++shot)
        arguments.insert(arguments.end(), {"--shot", std::to_string(plan.shotFrames[shot]) + ":" + shotFiles.at(shot)});
    return arguments;
}
