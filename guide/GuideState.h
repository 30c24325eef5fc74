#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "CHistory.h"
#include "EditMode.h"
#include "ScriptLayout.h"
#include "StepType.h"

// What the user's script holds, as far as the guide knows it. The guide
// never reads the editor: this model follows only the pages the user was
// led through, and from them places the arrow of the latest step.
class GuideState {
public:
    // The camera code the template starts with, named by the step that pastes it.
    static constexpr std::int32_t kFixedCamera = Code(StepType::change_normal_camera);
    // The background music, named by the step that last changed it.
    static constexpr std::int32_t kMusicAdded = Code(StepType::play_sound_file);
    static constexpr std::int32_t kMusicChanged = Code(StepType::modify_sound_file);
    static constexpr std::int32_t kNoSound = Code(StepType::delete_sound_file);

    GuideState();

    // Back to the start of a fresh guide: no steps, no objects, the
    // template's fixed camera, no music, no ground, no range.
    void Reset();

    // Appends one step, applies its effect on the flags and places its
    // arrow where its block stands. A negative object means the newest
    // object.
    void RecordStep(std::int32_t object, StepType type, std::int32_t mode, std::int32_t lineCount);

    // The history must not be empty. Of all the steps only the latest one's
    // line is kept up to date: the earlier ones keep the line their arrow
    // had when they were recorded.
    const CHistory& LatestStep() const { return m_history.back(); }
    bool LatestStepHasNoArrow() const;

    // The latest step's code fragment with its placeholders filled; empty
    // when there is no step or the step has none.
    std::string BuildSnippet(bool removeCarriageReturns) const;

    std::size_t HistorySize() const { return m_history.size(); }
    // Every step in the order it was recorded, as a saved work keeps them.
    const std::deque<CHistory>& History() const { return m_history; }

    std::int32_t ObjectCount() const { return static_cast<std::int32_t>(m_objectExists.size()); }
    bool IsValidObject(std::int32_t object) const { return object >= 0 && object < ObjectCount(); }
    // Each of these is false for a number that names no object slot.
    bool ObjectExists(std::int32_t object) const { return Bit(m_objectExists, object); }
    bool ObjectAnimated(std::int32_t object) const { return Bit(m_objectAnimated, object); }
    bool ObjectOperated(std::int32_t object) const { return Bit(m_objectOperated, object); }
    bool ObjectCollides(std::int32_t object) const { return Bit(m_objectCollides, object); }
    bool ObjectWanders(std::int32_t object) const { return Bit(m_objectWanders, object); }

    std::int32_t CurrentObject() const { return m_currentObject; }
    std::int32_t CameraKind() const { return m_cameraKind; }
    std::int32_t PrevCameraKind() const { return m_prevCameraKind; }
    std::int32_t SoundState() const { return m_soundState; }
    bool HasGround() const { return m_hasGround; }
    bool GroundCollision() const { return m_groundCollision; }
    bool HasMovableRange() const { return m_hasMovableRange; }

    // Where the blocks stand in the script the steps lead to.
    const ScriptLayout& Layout() const { return m_layout; }

private:
    friend struct StepEffects;

    static bool Bit(const std::vector<bool>& bits, std::int32_t object) {
        return object >= 0 && static_cast<std::size_t>(object) < bits.size() && bits[static_cast<std::size_t>(object)];
    }

    // A deque, so that a step is appended without moving the ones before
    // it: a click then costs the same at any length of the history.
    std::deque<CHistory> m_history;
    std::int32_t m_currentObject = 0;
    std::int32_t m_cameraKind = kFixedCamera;
    std::int32_t m_prevCameraKind = kFixedCamera;
    std::int32_t m_soundState = kNoSound;
    bool m_hasGround = false;
    bool m_groundCollision = false;
    bool m_hasMovableRange = false;
    std::vector<bool> m_objectExists;
    std::vector<bool> m_objectAnimated;
    std::vector<bool> m_objectOperated;
    std::vector<bool> m_objectCollides;
    std::vector<bool> m_objectWanders;
    ScriptLayout m_layout;
};

// The one guide state of the running program; the shell creates it before
// start-up and frees it at exit.
extern GuideState* g_guideState;
