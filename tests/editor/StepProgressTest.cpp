/*
 * Feeds sequences of text edits to a StepProgress and checks where the step's arrow ends up and
 * whether the step counts as carried out. The helper functions build the edits that common
 * gestures produce, and Undone turns such an edit into its inverse. A row of kCases names a step,
 * a fragment, the edits in order and the expected view. The parameterised test starts a new
 * StepProgress for its row, applies the edits one after another and then compares the outcome,
 * while the step as given must stay unchanged.
 */
#include "StepProgress.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <vector>

#include "EditMode.h"

namespace {

// Edits as the editor reports the usual gestures.
// Whole lines pasted, or typed, at the start of a line.
TextEdit PutIn(std::int32_t line, std::string text) { return {true, line, true, false, std::move(text)}; }
// Whole lines selected from the start of the first to the start of the next
// one after the last, and deleted or cut.
TextEdit TakeOut(std::int32_t line, std::string text) { return {false, line, true, false, std::move(text)}; }
// The same lines selected from the end of the line above them to the end of
// the last of them, and deleted.
TextEdit TakeOutFromLineEnd(std::int32_t lineAbove, std::string text) {
    // The edit begins on the line above, so for lines marked from 40 it carries 39. Its text
    // starts with a line end and lacks the last one, yet it holds as many line ends as the same
    // lines taken out from their start.
    return {false, lineAbove, false, true, std::move(text)};
}
// Return pressed at the end of a line that is not empty.
TextEdit EnterAtEnd(std::int32_t line) { return {true, line, false, true, "\r\n"}; }
// Backspace at the start of a line that is not empty, joining it to the
// one above, which is not empty either.
TextEdit JoinToLineAbove(std::int32_t lineAbove) { return {false, lineAbove, false, false, "\r\n"}; }
// Text pasted in the middle of a line.
TextEdit PastedMidLine(std::int32_t line, std::string text) { return {true, line, false, false, std::move(text)}; }
// What undo does to an edit.
TextEdit Undone(TextEdit edit) {
    // Line, flags and text stay as they were and only the direction turns, so undoing a removal
    // puts the same text back at the same place. Rows that undo several edits must list them last
    // first, as an undo stack would.
    edit.inserted = !edit.inserted;
    return edit;
}

// Fields not set here keep their defaults, so a row that needs another one, like the menu page,
// builds its LatestStepFacts with braces.
LatestStepFacts Step(std::int32_t mode, std::int32_t target, std::int32_t lineCount) {
    LatestStepFacts step;
    step.hasStep = true;
    step.mode = mode;
    step.target = target;
    step.lineCount = lineCount;
    return step;
}

const std::string kFragment = "\r\n\tif keybuf.VK_UP = 1 : E3DPosForward hsid(0), 10\r\n\tE3DBeginScene\r\n";  // 3 lines
const std::string kOther = "a = 1\r\nb = 2\r\n";
const std::string kFourLines = "\tE3DRender scid1, hsid(0), 0\r\n\tE3DRender scid1, hsid(1), 0\r\n\tE3DRender scid1, hsid(2), 0\r\n\tE3DEndScene\r\n";
// Must stay the exact first line of kFourLines, because one row cuts off kLine1.size() bytes to
// get the remaining three lines.
const std::string kLine1 = "\tE3DRender scid1, hsid(0), 0\r\n";
const std::string kLine2 = "\tE3DRender scid1, hsid(1), 0\r\n";

// What a row expects to be shown after its last edit. The lineCount is compared only when done is
// false.
struct Shown {
    bool done;
    std::int32_t mode;
    std::int32_t target;
    std::int32_t lineCount;
};

// One row of the table. The name is also turned into the test's name, so it has to stay unique
// once its punctuation is replaced.
struct Case {
    const char* name;
    LatestStepFacts step;
    std::string fragment;
    std::vector<TextEdit> edits;
    Shown shown;
};

// An insert step is done when its fragment goes in at the start of the arrow's line. Text put in
// exactly there leaves the arrow at 24, so kOther first and the fragment after it still counts,
// while lines put in above move it: one empty line at 2 makes the place 25. Line ends may be CR LF
// or LF alone.
const LatestStepFacts kRed = Step(EditInsert, 24, 3);
// A replace step needs both halves, in either order: the old lines gone and the fragment next to
// where they were. With the old lines gone but no matching paste it is shown as an insert at 40
// with 0 lines. If the fragment goes in above first, the old lines are found at 43, so they are
// taken out there.
const LatestStepFacts kGreen = Step(EditReplace, 40, 4);
// A delete step is done when none of its marked lines are left. Two lines removed at 10 move the
// mark from 40 to 38, and an empty line put in at 40 moves it to 41. A line put in at 41 is inside
// the range and makes it five lines, so removing the first leaves four.
const LatestStepFacts kBlue = Step(EditDelete, 40, 4);

// Has to stay below the strings and steps it copies: objects at namespace scope are initialised in
// the order they are defined within a source file, so a row placed before them would copy strings
// not yet built.
const Case kCases[] = {
    // The red arrow: paste the fragment at its line.
    {"red untouched", kRed, kFragment, {}, {false, EditInsert, 24, 3}},
    {"red pasted at its line", kRed, kFragment, {PutIn(24, kFragment)}, {true, EditInsert, 24, 3}},
    {"red pasted with line feeds only", kRed, kFragment, {PutIn(24, "\n\tif keybuf.VK_UP = 1 : E3DPosForward hsid(0), 10\n\tE3DBeginScene\n")}, {true, EditInsert, 24, 3}},
    {"red pasted below it", kRed, kFragment, {PutIn(26, kFragment)}, {false, EditInsert, 24, 3}},
    {"red pasted above it: the arrow stays with its place", kRed, kFragment, {PutIn(20, kFragment)}, {false, EditInsert, 27, 3}},
    {"red pasted at the line's end, not its start", kRed, kFragment, {PastedMidLine(24, kFragment)}, {false, EditInsert, 24, 3}},
    {"red: other text pasted at its line", kRed, kFragment, {PutIn(24, kOther)}, {false, EditInsert, 24, 3}},
    {"red: other text and then the fragment at its line", kRed, kFragment, {PutIn(24, kOther), PutIn(24, kFragment)}, {true, EditInsert, 24, 3}},
    {"red pasted and undone", kRed, kFragment, {PutIn(24, kFragment), Undone(PutIn(24, kFragment))}, {false, EditInsert, 24, 3}},
    {"red pasted, undone and redone", kRed, kFragment, {PutIn(24, kFragment), Undone(PutIn(24, kFragment)), PutIn(24, kFragment)}, {true, EditInsert, 24, 3}},
    {"red pasted twice counts once, undone once still done", kRed, kFragment, {PutIn(24, kFragment), PutIn(24, kFragment), Undone(PutIn(24, kFragment))}, {true, EditInsert, 24, 3}},
    {"red done, lines above come: the tick moves with the paste", kRed, kFragment, {PutIn(24, kFragment), EnterAtEnd(3)}, {true, EditInsert, 25, 3}},
    {"red: a line put in above first, the fragment at the moved arrow", kRed, kFragment, {PutIn(2, "\r\n"), PutIn(25, kFragment)}, {true, EditInsert, 25, 3}},
    {"red without a fragment is never done", kRed, "", {PutIn(24, kFragment)}, {false, EditInsert, 24, 3}},

    // The blue arrow: delete its lines; the lines that move up are not its own.
    {"blue deleted at once", kBlue, "", {TakeOut(40, kFourLines)}, {true, EditDelete, 40, 4}},
    {"blue deleted from the line above's end", kBlue, "", {TakeOutFromLineEnd(39, "\r\n" + kFourLines.substr(0, kFourLines.size() - 2))}, {true, EditDelete, 40, 4}},
    {"blue deleted with the line above", kBlue, "", {TakeOut(39, "\r\n" + kFourLines)}, {true, EditDelete, 39, 4}},
    {"blue: first line deleted, three left", kBlue, "", {TakeOut(40, kLine1)}, {false, EditDelete, 40, 3}},
    {"blue: lines deleted one by one", kBlue, "", {TakeOut(40, kLine1), TakeOut(40, kLine2), TakeOut(40, kLine2), TakeOut(40, kLine2)}, {true, EditDelete, 40, 4}},
    {"blue: the last two lines deleted", kBlue, "", {TakeOut(42, kLine1 + kLine2)}, {false, EditDelete, 40, 2}},
    {"blue: the lines below deleted", kBlue, "", {TakeOut(44, kOther)}, {false, EditDelete, 40, 4}},
    {"blue: lines above deleted, the arrow moves up", kBlue, "", {TakeOut(10, kOther)}, {false, EditDelete, 38, 4}},
    {"blue: a line put in above, the arrow moves down", kBlue, "", {PutIn(40, "\r\n")}, {false, EditDelete, 41, 4}},
    {"blue: a line put in among them is marked too", kBlue, "", {PutIn(41, "\r\n"), TakeOut(40, kLine1)}, {false, EditDelete, 40, 4}},
    {"blue deleted and undone", kBlue, "", {TakeOut(40, kFourLines), Undone(TakeOut(40, kFourLines))}, {false, EditDelete, 40, 4}},
    {"blue deleted, undone and redone", kBlue, "", {TakeOut(40, kFourLines), Undone(TakeOut(40, kFourLines)), TakeOut(40, kFourLines)}, {true, EditDelete, 40, 4}},
    {"blue deleted in two and undone twice", kBlue, "", {TakeOut(40, kLine1), TakeOut(40, kFourLines.substr(kLine1.size())), Undone(TakeOut(40, kFourLines.substr(kLine1.size()))), Undone(TakeOut(40, kLine1))}, {false, EditDelete, 40, 4}},
    {"blue deleted, a line typed above, both undone", kBlue, "", {TakeOut(40, kFourLines), EnterAtEnd(5), Undone(EnterAtEnd(5)), Undone(TakeOut(40, kFourLines))}, {false, EditDelete, 40, 4}},
    {"blue deleted and the same text pasted elsewhere", kBlue, "", {TakeOut(40, kFourLines), PutIn(50, kFourLines)}, {true, EditDelete, 40, 4}},
    {"blue: its first line joined to the one above", kBlue, "", {JoinToLineAbove(39)}, {false, EditDelete, 39, 4}},
    {"blue: a line split within it", kBlue, "", {{true, 41, false, false, "\r\n"}}, {false, EditDelete, 40, 5}},

    // The green arrow: its lines give way to the fragment.
    {"green replaced by a paste over them", kGreen, kFragment, {TakeOut(40, kFourLines), PutIn(40, kFragment)}, {true, EditReplace, 40, 4}},
    {"green: fragment pasted above them, then they go", kGreen, kFragment, {PutIn(40, kFragment), TakeOut(43, kFourLines)}, {true, EditReplace, 40, 4}},
    {"green: fragment pasted below them, then they go", kGreen, kFragment, {PutIn(44, kFragment), TakeOut(40, kFourLines)}, {true, EditReplace, 40, 4}},
    {"green: pasted above, old lines still there", kGreen, kFragment, {PutIn(40, kFragment)}, {false, EditReplace, 43, 4}},
    {"green: old lines gone, the paste still to do", kGreen, kFragment, {TakeOut(40, kFourLines)}, {false, EditInsert, 40, 0}},
    {"green: other text pasted over them", kGreen, kFragment, {TakeOut(40, kFourLines), PutIn(40, kOther)}, {false, EditInsert, 40, 0}},
    {"green replaced and undone", kGreen, kFragment, {TakeOut(40, kFourLines), PutIn(40, kFragment), Undone(PutIn(40, kFragment)), Undone(TakeOut(40, kFourLines))}, {false, EditReplace, 40, 4}},
    {"green: fragment pasted far away", kGreen, kFragment, {PutIn(60, kFragment), TakeOut(40, kFourLines)}, {false, EditInsert, 40, 0}},

    // Steps with nothing to carry out are shown as the guide placed them.
    {"menu page", LatestStepFacts{true, true, EditInsert, 0, 0}, kFragment, {PutIn(0, kFragment)}, {false, EditInsert, 0, 0}},
    {"no step", LatestStepFacts{}, "", {TakeOut(0, kOther)}, {false, EditInsert, 0, 0}},
    {"blue without lines", Step(EditDelete, 40, 0), "", {TakeOut(40, kFourLines)}, {false, EditDelete, 40, 0}},
    {"unknown mode", Step(7, 40, 4), "", {TakeOut(40, kFourLines)}, {false, 7, 40, 4}},
    {"typing within lines moves nothing", kBlue, "", {PastedMidLine(40, "x"), {false, 41, false, false, "y"}}, {false, EditDelete, 40, 4}},
};

// GoogleTest finds this through the namespace of Case and prints the row's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StepProgressCase : public testing::TestWithParam<Case> {};

// Compares the state only after the last edit, so a row that is about a stage on the way, such as
// a paste before its undo, needs a row of its own.
TEST_P(StepProgressCase, FollowsTheArrowsLinesThroughTheEdits) {
    const Case& c = GetParam();
    StepProgress progress;
    progress.Start(c.step, c.fragment);
    for (const TextEdit& edit : c.edits)
        progress.Apply(edit);
    const LatestStepFacts shown = progress.Shown();
    EXPECT_EQ(progress.CarriedOut(), c.shown.done);
    EXPECT_EQ(shown.done, c.shown.done);
    EXPECT_EQ(shown.mode, c.shown.mode);
    EXPECT_EQ(shown.target, c.shown.target);
    // Once a step is done its lines are gone or replaced, so the count in such a row is only a
    // filler that is not compared.
    if (!c.shown.done) {
        EXPECT_EQ(shown.lineCount, c.shown.lineCount);
    }
    // Shown gives the moved view and Step the original, so the edits must change only the former.
    EXPECT_EQ(progress.Step(), c.step) << "the step stays as the guide placed it";
}

INSTANTIATE_TEST_SUITE_P(Cases, StepProgressCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so "red:
                             // other text" becomes "red__other_text". Two rows that differ only in
                             // punctuation would clash.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A new step forgets what the edits did to the last one.
TEST(StepProgress, StartingAgainForgetsTheEdits) {
    StepProgress progress;
    progress.Start(kBlue, "");
    progress.Apply(TakeOut(40, kFourLines));
    // Stops the test here if the first step was not done, since the checks after the restart would
    // then prove nothing.
    ASSERT_TRUE(progress.CarriedOut());
    progress.Start(kRed, kFragment);
    EXPECT_FALSE(progress.CarriedOut());
    EXPECT_EQ(progress.Shown().target, 24);
    // This undo belongs to the blue step. It puts four lines in at 40, below the red arrow at 24.
    progress.Apply(Undone(TakeOut(40, kFourLines)));
    EXPECT_EQ(progress.Shown().target, 24) << "what the last step took out is no longer put back";
}

// Only CR followed by LF makes a pair. "\r\r\n" is therefore a lone CR and a pair, two ends, and
// "\n\r" is two single ends.
TEST(LineEndsIn, CountsEachEndOnceWhateverItsKind) {
    const struct {
        const char* text;
        std::int32_t ends;
    } cases[] = {{"", 0}, {"abc", 0}, {"\r\n", 1}, {"a\r\nb\r\n", 2}, {"\n", 1}, {"\r", 1},
                 {"\r\r\n", 2}, {"\n\r", 2}, {"a\rb\nc\r\n", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(LineEndsIn(c.text), c.ends) << '"' << c.text << '"';
}

}  // namespace
