#pragma once
#include <cstdint>
#include <string>

// What the status bar tells of, and what makes what it tells go stale.
enum class StatusEvent {
    Started,           // the window came up with the idle text
    GuideSaid,         // the guide pane's own words, such as a fragment copied
    WorkShown,         // a new work, an opened one or the start's own fills the panes
    WorkRestored,      // the start brought back the last run's work
    ReplacedWorkKept,  // the work File New or Open replaced went into a file of its own
    Edited,            // the script's text changed
    StepRecorded,      // the guide went to another page
    CheckSaidSame,     // the script check found the script as guided
    CheckDeparted,     // the script check found a departure (and says so in a box)
    ScriptFailed,      // a compile, or the game it started, stopped at a fault
    Compiled,          // a compile succeeded
    Saved,             // the work or its HSP script went into a file
    StepPasted,        // the editor saw the latest step carried out, one event
    StepReplaced,      //   for each edit mode
    StepDeleted,
    StepTakenBack,     // an edit took the carried-out step back
    ProblemSeen,       // the check as the user types found a problem (its first one is told)
    ProblemsGone,      // the check as the user types found none
};

// What the status bar does on an event: put up a text, or put the idle text
// back as the one it shows has gone stale, or neither.
struct StatusChange {
    bool show = false;
    bool clear = false;
    std::string text;  // what to put up when `show`
};

// `shownBy` is the event that put up the text the bar shows now; `words` is
// what the event itself has to say (a path, a message), used where its
// text has a place for them or is nothing but them.
StatusChange StatusAfter(StatusEvent shownBy, StatusEvent event, const std::string& words = {});

// The event of the latest step carried out in an edit mode.
StatusEvent StepCarriedOutEvent(std::int32_t mode);
