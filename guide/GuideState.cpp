#include "GuideState.h"

#include "ScriptBlocks.h"
#include "Snippets.h"
#include "StepEffects.h"

GuideState::GuideState() { Reset(); }

void GuideState::Reset() {
    m_history.clear();
    m_currentObject = 0;
    m_flags = GuideFlags();
    m_layout = ScriptLayout();
}

void GuideState::RecordStep(std::int32_t object, StepType type, std::int32_t mode, std::int32_t lineCount) {
    if (type == StepType::add_character)
        StepEffects::AppendObject(m_flags);
    if (object < 0)
        object = m_flags.ObjectCount() - 1;
    m_currentObject = object;
    StepEffects::Apply(m_flags, type, object);

    // A camera change replaces the whole camera block that stood before it.
    if (type == StepType::change_normal_camera || type == StepType::change_move_camera)
        lineCount = CameraBlock(m_flags.prevCameraKind).Height();

    const std::int32_t line = m_layout.Record(m_flags, type, m_currentObject);
    m_history.push_back(RecordedStep{Code(type), m_currentObject, mode, line, lineCount});
}

bool GuideState::LatestStepHasNoArrow() const {
    // An empty history gives false before LatestStep could read it.
    return !m_history.empty() && IsMenuStep(static_cast<StepType>(LatestStep().m_type));
}

std::string GuideState::BuildSnippet(bool removeCarriageReturns) const {
    if (m_history.empty())
        return {};
    return FilledSnippet(static_cast<StepType>(LatestStep().m_type), m_currentObject, removeCarriageReturns);
}
