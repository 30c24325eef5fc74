#include "StatusTexts.h"

#include <algorithm>
#include <iterator>

#include "EditMode.h"

namespace {

using Events = std::uint32_t;

static_assert(static_cast<unsigned>(StatusEvent::ProblemsGone) < 32, "every event has a bit of its own");

constexpr Events Bit(StatusEvent event) { return Events{1} << static_cast<unsigned>(event); }

template <class... More>
constexpr Events Any(StatusEvent event, More... more) {
    return (Bit(event) | ... | Bit(more));
}

// Each text the bar puts up, the event that puts it up and the events after
// which it no longer holds. A text of its own has "%s" where the event's
// words go; without one the event's words are the whole text. Events without
// a row put nothing up. Every text goes when another work fills the panes.
struct StatusRule {
    StatusEvent shownBy;
    const char* text;
    Events clearedBy;
};

constexpr StatusRule kStatusRules[] = {
    {StatusEvent::GuideSaid, nullptr, Any(StatusEvent::WorkShown)},
    {StatusEvent::WorkRestored, nullptr, Any(StatusEvent::WorkShown, StatusEvent::Edited)},
    {StatusEvent::ReplacedWorkKept, nullptr, Any(StatusEvent::WorkShown, StatusEvent::Edited)},
    {StatusEvent::CheckSaidSame, nullptr,
     Any(StatusEvent::WorkShown, StatusEvent::Edited, StatusEvent::StepRecorded, StatusEvent::CheckDeparted)},
    {StatusEvent::ScriptFailed, nullptr, Any(StatusEvent::WorkShown, StatusEvent::Compiled)},
    // A problem found as the user types holds until a later look finds the
    // script sound; an edit alone proves nothing either way.
    {StatusEvent::ProblemSeen, nullptr, Any(StatusEvent::WorkShown, StatusEvent::Compiled, StatusEvent::ProblemsGone)},
    {StatusEvent::Saved, "保存しました: %s", Any(StatusEvent::WorkShown, StatusEvent::Edited, StatusEvent::StepRecorded)},
    {StatusEvent::StepPasted, "貼り付けました",
     Any(StatusEvent::WorkShown, StatusEvent::StepRecorded, StatusEvent::StepTakenBack)},
    {StatusEvent::StepReplaced, "置き換えました",
     Any(StatusEvent::WorkShown, StatusEvent::StepRecorded, StatusEvent::StepTakenBack)},
    {StatusEvent::StepDeleted, "削除しました",
     Any(StatusEvent::WorkShown, StatusEvent::StepRecorded, StatusEvent::StepTakenBack)},
};

const StatusRule* RuleOf(StatusEvent event) {
    const auto* found = std::find_if(std::begin(kStatusRules), std::end(kStatusRules),
                                     [&](const StatusRule& rule) { return rule.shownBy == event; });
    return found == std::end(kStatusRules) ? nullptr : found;
}

std::string TextOf(const StatusRule& rule, const std::string& words) {
    if (!rule.text) return words;
    std::string text = rule.text;
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, words);
    return text;
}

struct ModeEvent {
    std::int32_t mode;
    StatusEvent event;
};

constexpr ModeEvent kModeEvents[] = {
    {EditInsert, StatusEvent::StepPasted},
    {EditReplace, StatusEvent::StepReplaced},
    {EditDelete, StatusEvent::StepDeleted},
};

}  // namespace

StatusChange StatusAfter(StatusEvent shownBy, StatusEvent event, const std::string& words) {
    StatusChange change;
    if (const StatusRule* rule = RuleOf(event)) {
        change.show = true;
        change.text = TextOf(*rule, words);
    } else if (const StatusRule* shown = RuleOf(shownBy)) {
        change.clear = (shown->clearedBy & Bit(event)) != 0;
    }
    return change;
}

// The editor follows steps of these three modes alone.
StatusEvent StepCarriedOutEvent(std::int32_t mode) {
    const auto* found = std::find_if(std::begin(kModeEvents), std::end(kModeEvents),
                                     [&](const ModeEvent& entry) { return entry.mode == mode; });
    return found == std::end(kModeEvents) ? StatusEvent::StepPasted : found->event;
}
