#include "GuideState.h"
#include "ScriptLayout.h"
#include "StepEffects.h"

void GuideState::RecordStep(std::int32_t object, StepType type, std::int32_t mode, std::int32_t lineCount) {
    if (type == StepType::add_character)
        StepEffects::AppendObject(*this);
    if (object < 0)
        object = ObjectCount() - 1;
    m_currentObject = object;
    StepEffects::Apply(*this, type, object);

    // A camera change replaces the whole camera block that stood before it.
    if (type == StepType::change_normal_camera || type == StepType::change_move_camera)
        lineCount = m_prevCameraKind == static_cast<std::int32_t>(StepType::change_move_camera) ? 6 : 4;

    m_history.push_back(CHistory{static_cast<std::int32_t>(type), m_currentObject, mode, 0, lineCount});
    ScriptLayout::Apply(*this);
}
