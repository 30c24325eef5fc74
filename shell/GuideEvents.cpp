/*
 * Defines the tags by which handlers tell the guide's events apart.
 */
#include "GuideEvents.h"

#include <utility>

wxDEFINE_EVENT(EVT_GUIDE_NAVIGATED, GuideNavigatedEvent);
wxDEFINE_EVENT(EVT_GUIDE_STATUS, wxCommandEvent);
wxDEFINE_EVENT(EVT_GUIDE_CLIPBOARD_EMPTIED, wxCommandEvent);
wxDEFINE_EVENT(EVT_GUIDE_WENT_HOME, wxCommandEvent);

// Fixes the tag, so senders supply only the answer.
GuideNavigatedEvent::GuideNavigatedEvent(RouteAnswer answer)
    : wxCommandEvent(EVT_GUIDE_NAVIGATED), m_answer(std::move(answer)) {}
