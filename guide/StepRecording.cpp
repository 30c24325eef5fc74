/*
 * Records a step in a fixed order: object slot, flags, layout, then the history entry, which needs
 * the line the layout returns.
 */
#include "GuideState.h"
#include "ScriptBlocks.h"
#include "StepEffects.h"

void GuideState::RecordStep(std::int32_t object, StepType type, std::int32_t mode, std::int32_t lineCount) {
    if (type == StepType::add_character)
        StepEffects::AppendObject(*this);
    // A negative number selects the last object; for add_character that is the slot just appended.
    if (object < 0)
        object = ObjectCount() - 1;
    m_currentObject = object;
    StepEffects::Apply(*this, type, object);

    // A camera change replaces the whole camera block that stood before it.
    if (type == StepType::change_normal_camera || type == StepType::change_move_camera)
        lineCount = CameraBlock(m_prevCameraKind).Height();

    const std::int32_t line = m_layout.Record(*this, type, m_currentObject);
    m_history.push_back(CHistory{Code(type), m_currentObject, mode, line, lineCount});
}
