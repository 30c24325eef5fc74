/*
 * Checks which status bar text stays and which goes as events arrive. Bar replays a list of events
 * through StatusAfter, which receives the event behind the text now shown, the new event and its
 * words, and answers with show, clear or neither. Since each answer depends on what put the
 * current text up, the order of events in a case matters. The table cases compare the text left at
 * the end, and two plain tests cover the events without a text and the event belonging to each
 * edit mode.
 */
#include "StatusTexts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "EditMode.h"

namespace {

// Also the text after a clear, so a bar that was cleared and one where the guide put up these same
// words look alike to the cases.
const std::string kIdle = "レディ";

// The status bar as the frame keeps it: the text and the event that put it up.
struct Bar {
    // Started doubles as the source of the idle text, which is why a clear goes back to it.
    StatusEvent shownBy = StatusEvent::Started;
    std::string text = kIdle;

    // An answer of neither show nor clear leaves text and source untouched; that is how a
    // compile's failure outlives an edit.
    void On(StatusEvent event, const std::string& words = {}) {
        const StatusChange change = StatusAfter(shownBy, event, words);
        EXPECT_FALSE(change.show && change.clear);
        if (change.show) {
            // Source and text have to change together. After Saved, an Edited clears the bar
            // because the source is Saved; were it still Started, the edit would clear nothing.
            shownBy = event;
            text = change.text;
        } else if (change.clear) {
            shownBy = StatusEvent::Started;
            text = kIdle;
        }
    }
};

struct Happening {
    StatusEvent event;
    std::string words;
};

// The name also becomes part of the test's name, so it has to be unique.
struct Case {
    const char* name;
    std::vector<Happening> happenings;
    std::string shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using E = StatusEvent;
// These and kIdle must stay above kCases: objects in one file are initialised in the order of
// their definitions, and the rows copy these strings.
const std::string kSame = "ガイドの通りです";
const std::string kRestored = "前回の作業を復元しました";
const std::string kCopied = "左のスクリプトをクリップボードにコピーしました";

// What removes a text depends on its source. ScriptFailed stays through Edited and StepRecorded
// but goes with Compiled, whereas CheckSaidSame goes with Edited and stays through Compiled.
// ProblemsGone clears what ProblemSeen put up and leaves a compile's failure standing. Some texts
// are the words themselves; others are composed, as Saved with "/a.lmst" gives "保存しました: /a.lmst",
// or fixed, as for StepPasted with no words.
const Case kCases[] = {
    {"the check said same", {{E::CheckSaidSame, kSame}}, kSame},
    {"same, gone with the next step", {{E::CheckSaidSame, kSame}, {E::StepRecorded, ""}}, kIdle},
    {"same, gone with an edit", {{E::CheckSaidSame, kSame}, {E::Edited, ""}}, kIdle},
    {"same, gone when a later check departs", {{E::CheckSaidSame, kSame}, {E::CheckDeparted, ""}}, kIdle},
    {"same, gone with another work", {{E::CheckSaidSame, kSame}, {E::WorkShown, ""}}, kIdle},
    {"same, after a departure", {{E::CheckDeparted, ""}, {E::CheckSaidSame, kSame}}, kSame},
    {"restored", {{E::WorkShown, ""}, {E::WorkRestored, kRestored}}, kRestored},
    {"restored, kept across the start's first page", {{E::WorkRestored, kRestored}, {E::StepRecorded, ""}, {E::GuideSaid, kCopied}, {E::GuideSaid, kIdle}}, kIdle},
    {"restored, not gone with the guide's step", {{E::WorkRestored, kRestored}, {E::StepRecorded, ""}}, kRestored},
    {"restored, gone with File New or Open", {{E::WorkRestored, kRestored}, {E::WorkShown, ""}}, kIdle},
    {"restored, gone with the first edit", {{E::WorkRestored, kRestored}, {E::Edited, ""}}, kIdle},
    {"a compile's failure", {{E::ScriptFailed, "hsptmp(3) : error 1"}}, "hsptmp(3) : error 1"},
    {"a new failure takes the last one's place", {{E::ScriptFailed, "hsptmp(3) : error 1"}, {E::ScriptFailed, "hsptmp(9) : error 2"}}, "hsptmp(9) : error 2"},
    {"a failure stays while the script is edited", {{E::ScriptFailed, "hsptmp(3) : error 1"}, {E::Edited, ""}, {E::StepRecorded, ""}}, "hsptmp(3) : error 1"},
    {"a failure goes with a compile that succeeds", {{E::ScriptFailed, "hsptmp(3) : error 1"}, {E::Compiled, ""}}, kIdle},
    {"a compile that succeeds leaves other texts", {{E::CheckSaidSame, kSame}, {E::Compiled, ""}}, kSame},
    {"saved says where", {{E::Saved, "/home/u/ゲーム.lmst"}}, "保存しました: /home/u/ゲーム.lmst"},
    {"saved, gone with an edit", {{E::Saved, "/home/u/a.lmst"}, {E::Edited, ""}}, kIdle},
    {"saved, gone with a step", {{E::Saved, "/home/u/a.lmst"}, {E::StepRecorded, ""}}, kIdle},
    {"pasted at the arrow", {{E::StepPasted, ""}}, "貼り付けました"},
    {"replaced at the arrow", {{E::StepReplaced, ""}}, "置き換えました"},
    {"deleted at the arrow", {{E::Edited, ""}, {E::StepDeleted, ""}}, "削除しました"},
    {"pasted and taken back", {{E::StepPasted, ""}, {E::Edited, ""}, {E::StepTakenBack, ""}}, kIdle},
    {"deleted, kept while editing elsewhere", {{E::StepDeleted, ""}, {E::Edited, ""}}, "削除しました"},
    {"deleted, gone with the next step", {{E::StepDeleted, ""}, {E::StepRecorded, ""}}, kIdle},
    {"taken back leaves other texts", {{E::Saved, "/a.lmst"}, {E::StepTakenBack, ""}}, "保存しました: /a.lmst"},
    {"the guide's own words stay until it changes them", {{E::GuideSaid, kCopied}, {E::Edited, ""}, {E::StepRecorded, ""}}, kCopied},
    {"the guide's own words go with another work", {{E::GuideSaid, kCopied}, {E::WorkShown, ""}}, kIdle},
    {"a problem as typed", {{E::ProblemSeen, "Default.hsp(2) : error : x"}}, "Default.hsp(2) : error : x"},
    {"a problem as typed stays while the script is edited", {{E::ProblemSeen, "Default.hsp(2) : error : x"}, {E::Edited, ""}, {E::StepRecorded, ""}}, "Default.hsp(2) : error : x"},
    {"a problem as typed goes once a later look finds none", {{E::ProblemSeen, "Default.hsp(2) : error : x"}, {E::Edited, ""}, {E::ProblemsGone, ""}}, kIdle},
    {"a problem as typed goes with a compile that succeeds", {{E::ProblemSeen, "Default.hsp(2) : error : x"}, {E::Compiled, ""}}, kIdle},
    {"a problem as typed goes with another work", {{E::ProblemSeen, "Default.hsp(2) : error : x"}, {E::WorkShown, ""}}, kIdle},
    {"no problem as typed leaves a compile's failure", {{E::ScriptFailed, "hsptmp(3) : error 1"}, {E::ProblemsGone, ""}}, "hsptmp(3) : error 1"},
    {"no problem as typed leaves other texts", {{E::StepPasted, ""}, {E::ProblemsGone, ""}}, "貼り付けました"},
    {"the replaced work kept, gone with an edit", {{E::WorkShown, ""}, {E::ReplacedWorkKept, "前の作業を「/k.lmst」に保存しました"}, {E::Edited, ""}}, kIdle},
};

class StatusTextsCase : public testing::TestWithParam<Case> {};

TEST_P(StatusTextsCase, TheBarShowsWhatStillHolds) {
    // A new bar for each case, so no text or source leaks from one row into the next.
    Bar bar;
    for (const Happening& happening : GetParam().happenings)
        bar.On(happening.event, happening.words);
    EXPECT_EQ(bar.text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusTextsCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "same, after a departure" becomes "same__after_a_departure". Names
                             // that differ only in punctuation would collide.
                             std::string name;
                             // The cast matters because isalnum is undefined for a negative char
                             // other than EOF.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Events without a text of their own never put one up over the idle text.
TEST(StatusTexts, EventsWithoutATextPutNothingUp) {
    // Words are passed along on purpose: these events must ignore them. From the idle bar there is
    // nothing to clear either, so both answers stay false.
    for (const StatusEvent event : {E::Started, E::WorkShown, E::Edited, E::StepRecorded, E::CheckDeparted, E::Compiled, E::StepTakenBack, E::ProblemsGone}) {
        const StatusChange change = StatusAfter(E::Started, event, "words");
        EXPECT_FALSE(change.show) << static_cast<int>(event);
        EXPECT_FALSE(change.clear) << static_cast<int>(event);
    }
}

// The event chosen here decides the text: EditDelete leads to StepDeleted, for which the table
// expects "削除しました".
TEST(StatusTexts, EachEditModeHasItsEvent) {
    EXPECT_EQ(StepCarriedOutEvent(EditInsert), E::StepPasted);
    EXPECT_EQ(StepCarriedOutEvent(EditReplace), E::StepReplaced);
    EXPECT_EQ(StepCarriedOutEvent(EditDelete), E::StepDeleted);
}

}  // namespace
