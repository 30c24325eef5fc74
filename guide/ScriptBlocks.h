#pragma once
#include <cstdint>

#include "FragmentTexts.h"
#include "GuideFlags.h"
#include "Snippet.h"
#include "StepType.h"

// The script the guide leads to is the template with every feature's block
// pasted at a fixed place. These tables are that model: each block with the
// step that pastes it, its fragment, its section, how many of it the script
// holds and what keeps it there; and each step that works on a block
// already in the script with the lines of it that the step marks. The
// layout, the fragments and the routing table's line counts are taken from
// here.

// The parts of the main program the blocks stand in, from the top.
enum class Section { SetUp, Camera, Update, Scene, AfterPresent };

// How many blocks of a kind the script holds.
enum class Multiplicity {
    EachObject,  // one per object, from its latest such step, in the order of those steps
    One,         // at most one, from the latest such step of any object
    CameraKind,  // the camera block: the one whose step is the camera kind
};

// When a block stands in the script, read from the guide's flags.
enum class CountedWhile {
    ObjectExists,
    ObjectAnimated,  // and exists; likewise the next three
    ObjectCollides,
    ObjectWanders,
    ObjectOperated,
    Ground,
    Music,
    MovableRange,
    Always,
};

struct ScriptBlock {
    Snippet snippet;  // the step that pastes the block, and its fragment
    Section section;
    Multiplicity multiplicity;
    CountedWhile countedWhile;

    constexpr StepType Step() const { return snippet.type; }
    constexpr std::int32_t Height() const { return LineCount(snippet.text); }
};

// The blocks in the order they stand in the script. Within a section the
// blocks of one row follow the order of their steps.
inline constexpr ScriptBlock kScriptBlocks[] = {
    {{StepType::add_character, fragment::kObjectLoad, Placeholders::Handle},
     Section::SetUp, Multiplicity::EachObject, CountedWhile::ObjectExists},
    {{StepType::animation_character, fragment::kAnimation, Placeholders::Handle},
     Section::SetUp, Multiplicity::EachObject, CountedWhile::ObjectAnimated},
    {{StepType::add_ground, fragment::kGroundLoad, Placeholders::GroundHandle},
     Section::SetUp, Multiplicity::One, CountedWhile::Ground},
    {{StepType::play_sound_file, fragment::kBackgroundMusic, Placeholders::None},
     Section::SetUp, Multiplicity::One, CountedWhile::Music},
    // The template's own camera code is the fixed camera's block.
    {{StepType::change_normal_camera, fragment::kFixedCamera, Placeholders::None},
     Section::Camera, Multiplicity::CameraKind, CountedWhile::Always},
    {{StepType::change_move_camera, fragment::kFollowingCamera, Placeholders::Handle},
     Section::Camera, Multiplicity::CameraKind, CountedWhile::Always},
    {{StepType::pose_character, fragment::kPose, Placeholders::HandleAndFrame},
     Section::Update, Multiplicity::EachObject, CountedWhile::ObjectAnimated},
    {{StepType::conflict_character, fragment::kCollision, Placeholders::Handle},
     Section::Update, Multiplicity::EachObject, CountedWhile::ObjectCollides},
    {{StepType::random_move, fragment::kRandomWalk, Placeholders::Handle},
     Section::Update, Multiplicity::EachObject, CountedWhile::ObjectWanders},
    {{StepType::movable_range, fragment::kMovableRange, Placeholders::None},
     Section::Update, Multiplicity::One, CountedWhile::MovableRange},
    {{StepType::operate_character, fragment::kKeyboardControl, Placeholders::Handle},
     Section::Update, Multiplicity::EachObject, CountedWhile::ObjectOperated},
    {{StepType::disp_character, fragment::kDisplay, Placeholders::Handle},
     Section::Scene, Multiplicity::EachObject, CountedWhile::ObjectExists},
    {{StepType::disp_ground, fragment::kDisplay, Placeholders::GroundHandle},
     Section::Scene, Multiplicity::One, CountedWhile::Ground},
    {{StepType::intersect_ground, fragment::kGroundCollision, Placeholders::None},
     Section::AfterPresent, Multiplicity::One, CountedWhile::Ground},
};

struct SectionLead {
    Section section;
    std::int32_t templateLines;  // template lines between the previous section's blocks and this one's
};

// The sections in order, each with the template lines that stand before it.
inline constexpr SectionLead kSectionLeads[] = {
    {Section::SetUp, 23},        // the template up to the E3DInit line
    {Section::Camera, 6},        // empty, chkfps1 = 0, empty, *main, empty, E3DGetKeyboardState
    {Section::Update, 0},
    {Section::Scene, 2},         // empty, E3DBeginScene
    {Section::AfterPresent, 4},  // empty, E3DEndScene, empty, E3DPresent
};

// StepOnBlock::lines for a step that marks its block from top to bottom.
inline constexpr std::int32_t kWholeBlock = -1;

// What a step asks the user to do to a block already in the script.
enum class BlockWork { Delete, Rewrite };

// A step that works on a block already in the script: it deletes the block
// or rewrites some of its lines.
struct StepOnBlock {
    StepType step;
    StepType block;       // the step that pastes the block; for the camera, whichever camera block stands
    BlockWork work;
    std::int32_t offset;  // the first marked line within the block; negative: counted back from its end
    std::int32_t lines;   // the lines marked, kWholeBlock for the whole block
    bool onlyWithGround;  // no block to find while the ground is out of the script
};

inline constexpr StepOnBlock kStepsOnBlocks[] = {
    {StepType::delete_character, StepType::add_character, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::erase_character, StepType::disp_character, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::delete_animation, StepType::animation_character, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::delete_pose, StepType::pose_character, BlockWork::Delete, 0, kWholeBlock, false},
    // E3DSetPos, the empty line after it and E3DRotateY.
    {StepType::modify_character_pos, StepType::add_character, BlockWork::Rewrite, 5, 3, false},
    {StepType::modify_camera_pos, StepType::change_normal_camera, BlockWork::Rewrite, -3, 1, false},  // E3DSetCameraPos
    {StepType::modify_camera_deg, StepType::change_normal_camera, BlockWork::Rewrite, -1, 1, false},  // E3DSetCameraDeg
    {StepType::modify_character_file, StepType::add_character, BlockWork::Rewrite, 1, 1, false},      // the model's path
    {StepType::modify_qua_file, StepType::animation_character, BlockWork::Rewrite, 1, 1, false},      // the motion's path
    {StepType::progress_character, StepType::disp_character, BlockWork::Rewrite, 3, 1, false},        // E3DRender
    {StepType::delete_operate, StepType::operate_character, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::delete_random_move, StepType::random_move, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::modify_sound_file, StepType::play_sound_file, BlockWork::Rewrite, 0, kWholeBlock, false},
    {StepType::delete_sound_file, StepType::play_sound_file, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::modify_operate, StepType::operate_character, BlockWork::Rewrite, 0, kWholeBlock, false},
    {StepType::modify_ground_file, StepType::add_ground, BlockWork::Rewrite, 1, 1, true},  // the ground's path
    {StepType::delete_ground, StepType::add_ground, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::delete_disp_ground, StepType::disp_ground, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::delete_intersect_ground, StepType::intersect_ground, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::delete_movable_range, StepType::movable_range, BlockWork::Delete, 0, kWholeBlock, false},
    // Its page asks the user to delete the range block.
    {StepType::modify_movable_range, StepType::movable_range, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::delete_conflict, StepType::conflict_character, BlockWork::Delete, 0, kWholeBlock, false},
    {StepType::modify_conflict, StepType::conflict_character, BlockWork::Rewrite, 0, kWholeBlock, false},
    {StepType::modify_random_move, StepType::random_move, BlockWork::Rewrite, 0, kWholeBlock, false},
};

// The block a step pastes, or null.
constexpr const ScriptBlock* FindBlock(StepType step) {
    for (const ScriptBlock& block : kScriptBlocks)
        if (block.Step() == step)
            return &block;
    return nullptr;
}

// What a step does to a block already in the script, or null.
constexpr const StepOnBlock* FindStepOnBlock(StepType step) {
    for (const StepOnBlock& s : kStepsOnBlocks)
        if (s.step == step)
            return &s;
    return nullptr;
}

// The camera block of a camera kind; the template's fixed camera for any
// kind that names no camera block.
constexpr const ScriptBlock& CameraBlock(std::int32_t cameraKind) {
    const ScriptBlock* fixed = nullptr;
    for (const ScriptBlock& block : kScriptBlocks) {
        if (block.multiplicity != Multiplicity::CameraKind)
            continue;
        if (Code(block.Step()) == cameraKind)
            return block;
        if (!fixed)
            fixed = &block;
    }
    return *fixed;
}

// The height of the block a step pastes; 0 for a step that pastes none.
constexpr std::int32_t BlockHeight(StepType step) {
    const ScriptBlock* block = FindBlock(step);
    return block ? block->Height() : 0;
}

// The lines a step marks in a block already in the script: the whole
// block for a deletion, the rewritten lines for a change; 0 for a step
// that works on no such block.
constexpr std::int32_t MarkedLines(StepType step) {
    const StepOnBlock* s = FindStepOnBlock(step);
    if (!s)
        return 0;
    return s->lines == kWholeBlock ? BlockHeight(s->block) : s->lines;
}

// The lines a step's arrow covers as the blocks know them: those it marks
// in a block already in the script, else the height of the block it
// pastes, else none.
constexpr std::int32_t LinesOfStep(StepType step) {
    const std::int32_t marked = MarkedLines(step);
    return marked ? marked : BlockHeight(step);
}

// Whether the block of this kind stands in the script for the object
// (for the blocks of each object; the others ignore it).
bool IsCounted(const GuideFlags& flags, CountedWhile countedWhile, std::int32_t object);
