#pragma once
#include <wx/event.h>

#include "RouteAnswer.h"

// What the guide view tells the window it sits in. They are command events,
// which rise from the view through its parents to the frame: the view acts
// on what it owns and says what happened, and the frame, which owns the
// editor and the status bar, acts on the rest.

// A navigation of the guide's own, as the router answered it, after its page
// was written.
class GuideNavigatedEvent : public wxCommandEvent {
public:
    explicit GuideNavigatedEvent(RouteAnswer answer);
    const RouteAnswer& Answer() const { return m_answer; }
    wxEvent* Clone() const override { return new GuideNavigatedEvent(*this); }

private:
    RouteAnswer m_answer;
};
wxDECLARE_EVENT(EVT_GUIDE_NAVIGATED, GuideNavigatedEvent);

// The guide's own words for the status bar, in the event's string.
wxDECLARE_EVENT(EVT_GUIDE_STATUS, wxCommandEvent);

// The guide emptied the clipboard: a message that the fragment was copied no
// longer holds.
wxDECLARE_EVENT(EVT_GUIDE_CLIPBOARD_EMPTIED, wxCommandEvent);

// The guide went to its home page, where the editor shows the latest step's
// arrow.
wxDECLARE_EVENT(EVT_GUIDE_WENT_HOME, wxCommandEvent);
