#pragma once
#include <optional>
#include <string>

#include "RecordedStep.h"

// What became of one navigation.
enum class NavigationOutcome {
    PassedThrough,  // left alone: a web URL
    Unmatched,      // no guide page: nothing recorded
    Routed,         // a step recorded and its page written where possible
};

// A page the router could not write into the page folder (a full disk, a
// folder that cannot be written, something else standing under the page's
// name): what the folder holds under that name is not this page and must
// not be shown as it.
struct UnwrittenPage {
    std::string pageFolder;
    // The bytes the file would hold, as the page's writer made them; empty
    // when the page could not be made at all.
    std::string page;
};

// The router's answer to a navigation, for the window to act on. Any
// navigation but one passed through is the guide's: the editor goes to the
// latest step's arrow, the clipboard is emptied and the next click in the
// guide copies the fragment afresh.
struct RouteAnswer {
    NavigationOutcome outcome = NavigationOutcome::PassedThrough;
    // The step a routed navigation recorded; its arrow's line and the lines
    // it covers are those of the step's record.
    std::optional<RecordedStep> step;
    // False for a menu page's step, which has no arrow and changes nothing
    // the user wrote.
    bool marksLines = false;
    std::optional<UnwrittenPage> unwritten;
};
