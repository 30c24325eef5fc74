#include "ScriptLayout.h"

#include <algorithm>
#include <array>
#include <vector>

#include "GuideState.h"

namespace {

// The first line after the E3DInit line, where the set-up section begins.
constexpr std::int32_t kSetUpStart = 23;

enum class Pass {
    EveryObject,  // one block per object: the latest such step of each object
    Latest,       // one block at most: the latest such step in the history
    Camera,       // the camera block, 4 or 6 lines by the camera kind
    Gap,          // template lines between sections
};

enum class Condition { ObjectExists, ObjectAnimated, ObjectCollides, ObjectWanders, ObjectOperated, Ground, Sound, MovableRange, Always };

struct LayoutPass {
    Pass pass;
    StepType type;
    Condition condition;
    std::int32_t height;
};

// The sections of the script from the top, in the order their blocks stand.
constexpr LayoutPass kPasses[] = {
    {Pass::EveryObject, StepType::add_character, Condition::ObjectExists, 8},
    {Pass::EveryObject, StepType::animation_character, Condition::ObjectAnimated, 6},
    {Pass::Latest, StepType::add_ground, Condition::Ground, 2},
    {Pass::Latest, StepType::play_sound_file, Condition::Sound, 4},
    // empty, chkfps1 = 0, empty, *main, empty, E3DGetKeyboardState
    {Pass::Gap, StepType::index, Condition::Always, 6},
    {Pass::Camera, StepType::index, Condition::Always, 0},
    {Pass::EveryObject, StepType::pose_character, Condition::ObjectAnimated, 2},
    {Pass::EveryObject, StepType::conflict_character, Condition::ObjectCollides, 18},
    {Pass::EveryObject, StepType::random_move, Condition::ObjectWanders, 4},
    {Pass::Latest, StepType::movable_range, Condition::MovableRange, 18},
    {Pass::EveryObject, StepType::operate_character, Condition::ObjectOperated, 8},
    // empty, E3DBeginScene
    {Pass::Gap, StepType::index, Condition::Always, 2},
    {Pass::EveryObject, StepType::disp_character, Condition::ObjectExists, 4},
    {Pass::Latest, StepType::disp_ground, Condition::Ground, 4},
    // empty, E3DEndScene, empty, E3DPresent
    {Pass::Gap, StepType::index, Condition::Always, 4},
    {Pass::Latest, StepType::intersect_ground, Condition::Ground, 10},
};

enum class Source { Block, CameraPos, CameraDeg };

struct Resolution {
    StepType step;
    Source source;
    StepType refersTo;  // for Source::Block
    bool perObject;     // the block of the step's own object
    std::int32_t offset;
    bool onlyWithGround;
};

// Steps that work on a block already in the script take their line from the
// latest step that put that block there before them.
constexpr Resolution kResolutions[] = {
    {StepType::delete_character, Source::Block, StepType::add_character, true, 0, false},
    {StepType::erase_character, Source::Block, StepType::disp_character, true, 0, false},
    {StepType::delete_animation, Source::Block, StepType::animation_character, true, 0, false},
    {StepType::delete_pose, Source::Block, StepType::pose_character, true, 0, false},
    {StepType::modify_character_pos, Source::Block, StepType::add_character, true, 5, false},  // E3DSetPos
    {StepType::modify_camera_pos, Source::CameraPos, StepType::index, false, 0, false},
    {StepType::modify_camera_deg, Source::CameraDeg, StepType::index, false, 0, false},
    {StepType::modify_character_file, Source::Block, StepType::add_character, true, 1, false},  // model path
    {StepType::modify_qua_file, Source::Block, StepType::animation_character, true, 1, false},  // motion path
    {StepType::progress_character, Source::Block, StepType::disp_character, true, 3, false},    // E3DRender
    {StepType::delete_operate, Source::Block, StepType::operate_character, true, 0, false},
    {StepType::delete_random_move, Source::Block, StepType::random_move, true, 0, false},
    {StepType::modify_sound_file, Source::Block, StepType::play_sound_file, false, 0, false},
    {StepType::delete_sound_file, Source::Block, StepType::play_sound_file, false, 0, false},
    {StepType::modify_operate, Source::Block, StepType::operate_character, true, 0, false},
    {StepType::modify_ground_file, Source::Block, StepType::add_ground, false, 1, true},  // ground load line
    {StepType::delete_ground, Source::Block, StepType::add_ground, false, 0, false},
    {StepType::delete_disp_ground, Source::Block, StepType::disp_ground, false, 0, false},
    {StepType::delete_intersect_ground, Source::Block, StepType::intersect_ground, false, 0, false},
    {StepType::delete_movable_range, Source::Block, StepType::movable_range, false, 0, false},
    {StepType::modify_movable_range, Source::Block, StepType::movable_range, false, 0, false},
    {StepType::delete_conflict, Source::Block, StepType::conflict_character, true, 0, false},
    {StepType::modify_conflict, Source::Block, StepType::conflict_character, true, 0, false},
    {StepType::modify_random_move, Source::Block, StepType::random_move, true, 0, false},
};

constexpr std::size_t kTypeCount = 47;

std::size_t Code(StepType type) { return static_cast<std::size_t>(type); }

bool Holds(const GuideState& s, Condition condition, std::int32_t object) {
    switch (condition) {
    case Condition::ObjectExists: return s.ObjectExists(object);
    case Condition::ObjectAnimated: return s.ObjectExists(object) && s.ObjectAnimated(object);
    case Condition::ObjectCollides: return s.ObjectExists(object) && s.ObjectCollides(object);
    case Condition::ObjectWanders: return s.ObjectExists(object) && s.ObjectWanders(object);
    case Condition::ObjectOperated: return s.ObjectExists(object) && s.ObjectOperated(object);
    case Condition::Ground: return s.HasGround();
    case Condition::Sound: return s.SoundState() != GuideState::kNoSound;
    case Condition::MovableRange: return s.HasMovableRange();
    case Condition::Always: return true;
    }
    return false;
}

// The resolution of each step code, null where it has none. Every
// recording looks up every step of the history, so the lookup is by index.
const Resolution* FindResolution(std::int32_t type) {
    static const auto byType = [] {
        std::array<const Resolution*, kTypeCount> table{};
        for (const Resolution& r : kResolutions)
            table[Code(r.step)] = &r;
        return table;
    }();
    return type >= 0 && static_cast<std::size_t>(type) < kTypeCount ? byType[static_cast<std::size_t>(type)] : nullptr;
}

// Index of the latest step of each type, overall and per object, as a
// walk through the history meets them.
class LatestSteps {
public:
    explicit LatestSteps(std::int32_t objectCount)
        : m_objectCount(static_cast<std::size_t>(objectCount)), m_perObject(kTypeCount * m_objectCount, kNone) {
        m_overall.fill(kNone);
    }

    void Note(const CHistory& step, std::size_t index) {
        const auto type = static_cast<std::size_t>(step.m_type);
        if (type >= kTypeCount)
            return;
        m_overall[type] = index;
        if (step.m_object >= 0 && static_cast<std::size_t>(step.m_object) < m_objectCount)
            m_perObject[type * m_objectCount + static_cast<std::size_t>(step.m_object)] = index;
    }

    // kNone when there is none.
    std::size_t Find(StepType type, bool perObject, std::int32_t object) const {
        if (!perObject)
            return m_overall[Code(type)];
        if (object < 0 || static_cast<std::size_t>(object) >= m_objectCount)
            return kNone;
        return m_perObject[Code(type) * m_objectCount + static_cast<std::size_t>(object)];
    }

    // The latest step of the type of every object, in history order.
    std::vector<std::size_t> OfEveryObject(StepType type) const {
        std::vector<std::size_t> steps;
        for (std::size_t object = 0; object < m_objectCount; ++object)
            if (const std::size_t i = m_perObject[Code(type) * m_objectCount + object]; i != kNone)
                steps.push_back(i);
        std::sort(steps.begin(), steps.end());
        return steps;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

private:
    std::size_t m_objectCount;
    std::array<std::size_t, kTypeCount> m_overall;
    std::vector<std::size_t> m_perObject;
};

}  // namespace

void ScriptLayout::Apply(GuideState& state) {
    std::vector<CHistory>& history = state.m_history;

    // The latest step of each type overall and of each object; a block that
    // was removed and added again is counted once, where it was added last.
    LatestSteps latest(state.ObjectCount());
    for (std::size_t i = 0; i < history.size(); ++i)
        latest.Note(history[i], i);

    const bool recordingCameraChange = history.back().m_type == static_cast<std::int32_t>(StepType::change_normal_camera) ||
                                       history.back().m_type == static_cast<std::int32_t>(StepType::change_move_camera);
    std::int32_t n = kSetUpStart;
    std::int32_t cameraEnd = 0;
    for (const LayoutPass& pass : kPasses) {
        switch (pass.pass) {
        case Pass::Gap:
            n += pass.height;
            break;
        case Pass::Camera:
            if (recordingCameraChange)
                history.back().m_line = n;
            n += state.CameraKind() == static_cast<std::int32_t>(StepType::change_move_camera) ? 6 : 4;
            cameraEnd = n;
            break;
        case Pass::Latest: {
            const std::size_t i = latest.Find(pass.type, false, 0);
            if (i != LatestSteps::kNone && Holds(state, pass.condition, 0)) {
                history[i].m_line = n;
                n += pass.height;
            }
            break;
        }
        case Pass::EveryObject:
            for (const std::size_t i : latest.OfEveryObject(pass.type)) {
                if (Holds(state, pass.condition, history[i].m_object)) {
                    history[i].m_line = n;
                    n += pass.height;
                }
            }
            break;
        }
    }

    LatestSteps before(state.ObjectCount());
    for (std::size_t i = 0; i < history.size(); ++i) {
        CHistory& step = history[i];
        if (const Resolution* r = FindResolution(step.m_type)) {
            switch (r->source) {
            case Source::CameraPos: step.m_line = cameraEnd - 3; break;
            case Source::CameraDeg: step.m_line = cameraEnd - 1; break;
            case Source::Block:
                if (r->onlyWithGround && !state.HasGround())
                    break;
                if (const std::size_t j = before.Find(r->refersTo, r->perObject, step.m_object); j != LatestSteps::kNone)
                    step.m_line = history[j].m_line + r->offset;
                break;
            }
        }
        before.Note(step, i);
    }
}
