/*
 * Sets the guide's starting values, for the constructor and later restarts alike, and tells
 * whether the latest step is a menu step.
 */
#include "GuideState.h"

GuideState* g_guideState = nullptr;

GuideState::GuideState() { Reset(); }

void GuideState::Reset() {
    m_history.clear();
    for (auto* bits : {&m_objectExists, &m_objectAnimated, &m_objectOperated, &m_objectCollides, &m_objectWanders})
        bits->clear();
    m_currentObject = 0;
    m_cameraKind = kFixedCamera;
    m_soundState = kNoSound;
    m_hasGround = false;
    m_groundCollision = false;
    m_hasMovableRange = false;
    m_layout = ScriptLayout();
}

bool GuideState::LatestStepHasNoArrow() const {
    // An empty history gives false before LatestStep could read it.
    return !m_history.empty() && IsMenuStep(static_cast<StepType>(LatestStep().m_type));
}
