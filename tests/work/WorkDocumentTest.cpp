/*
 * Checks the stored form of a work and the guide rebuilt from it. The path runs from a guide's
 * recorded steps through StepsOf into a Work, through EncodeWork to bytes, back through
 * DecodeWork, and from the decoded steps through RebuildGuide to a guide that ExpectSameGuide
 * compares with the first. DecodeWork names a fault for bytes it refuses, and RebuildGuide gives
 * nothing for steps a guide could not have recorded, so a work can pass the first check and fail
 * the second. The other tests cut or alter bytes, or change single steps, to pin down which answer
 * comes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GuideRebuild.h"
#include "GuidePageTable.h"
#include "SimulatedUser.h"
#include "WorkDocument.h"

namespace {

using S = StepType;

// Everything a page writer, the margin or the next recording reads.
void ExpectSameGuide(const GuideState& a, const GuideState& b) {
    // The sizes must agree before the loop indexes both histories by `i`. A failed ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(a.HistorySize(), b.HistorySize());
    for (std::size_t i = 0; i < a.HistorySize(); ++i) {
        const RecordedStep& x = a.History()[i];
        const RecordedStep& y = b.History()[i];
        // ASSERT stops at the first step that differs, since one shifted step could otherwise
        // report thousands after it.
        ASSERT_TRUE(x.m_type == y.m_type && x.m_object == y.m_object && x.m_mode == y.m_mode && x.m_line == y.m_line &&
                    x.m_lineCount == y.m_lineCount)
            << "step " << i;
    }
    ASSERT_EQ(a.Flags().ObjectCount(), b.Flags().ObjectCount());
    for (std::int32_t n = 0; n < a.Flags().ObjectCount(); ++n) {
        EXPECT_EQ(a.Flags().ObjectExists(n), b.Flags().ObjectExists(n)) << n;
        EXPECT_EQ(a.Flags().ObjectAnimated(n), b.Flags().ObjectAnimated(n)) << n;
        EXPECT_EQ(a.Flags().ObjectOperated(n), b.Flags().ObjectOperated(n)) << n;
        EXPECT_EQ(a.Flags().ObjectCollides(n), b.Flags().ObjectCollides(n)) << n;
        EXPECT_EQ(a.Flags().ObjectWanders(n), b.Flags().ObjectWanders(n)) << n;
    }
    EXPECT_EQ(a.CurrentObject(), b.CurrentObject());
    EXPECT_EQ(a.Flags().cameraKind, b.Flags().cameraKind);
    EXPECT_EQ(a.Flags().soundState, b.Flags().soundState);
    EXPECT_EQ(a.Flags().hasGround, b.Flags().hasGround);
    EXPECT_EQ(a.Flags().groundCollision, b.Flags().groundCollision);
    EXPECT_EQ(a.Flags().hasMovableRange, b.Flags().hasMovableRange);
    EXPECT_EQ(a.LatestStepHasNoArrow(), b.LatestStepHasNoArrow());
    EXPECT_EQ(a.BuildSnippet(false), b.BuildSnippet(false));
}

// Lines a beginner types between the guide's fragments: Japanese, and
// characters code page 932 has no place for.
const char* const kTypedLines[] = {
    "; ここでキャラクターを動かす\r\n",
    "mes \"スコア: \" + score ; 😀 𠮷野家 Ünïcödé ½ ₩\r\n",
    "; 〜～−－ ①②③ ㈱ ﾊﾝｶｸ 髙﨑\r\n",
};

TEST(WorkFormat, RandomGuidedWalksComeBackWithTheSameGuideAndScript) {
    // Fixed seeds give the same random numbers on every run, and the seed is printed so that a
    // failing walk can be repeated.
    for (unsigned seed : {11u, 12u, 13u, 14u}) {
        std::mt19937 random(seed);
        SimulatedUser user;
        for (S type : {S::index, S::template_, S::index}) ASSERT_EQ(user.Visit({type}), "");
        std::string typed;
        std::vector<PageVisit> next;
        while (user.State().HistorySize() < 3000) {
            // A choice is a list of pages to visit in order, and an empty string from Visit means
            // the visit went well. The index range below needs at least one choice, because size()
            // - 1 would wrap around on none. The history is measured between choices, so the walk
            // may end a little past 3000 steps.
            const auto choices = user.Choices();
            const auto& pages = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
            for (const PageVisit& page : pages) ASSERT_EQ(user.Visit(page), "") << "seed " << seed;
            typed += kTypedLines[random() % std::size(kTypedLines)];
        }
        // Picked after the walk, so that these pages are ones the guide offers in its final state;
        // they are visited further down on both guides.
        next = user.Choices().front();

        Work work;
        work.steps = StepsOf(user.State());
        work.script = user.ScriptText() + typed;
        const std::string bytes = EncodeWork(work);
        const DecodedWork decoded = DecodeWork(bytes);
        ASSERT_EQ(decoded.fault, WorkFault::None) << "seed " << seed;
        EXPECT_EQ(decoded.work.script, work.script);
        std::optional<GuideState> rebuilt = RebuildGuide(decoded.work.steps);
        ASSERT_TRUE(rebuilt) << "seed " << seed;
        ExpectSameGuide(*rebuilt, user.State());

        // The next clicks give the arrows they would have given.
        GuideState original = user.State();
        // Equal state now is not enough: both guides record the same further pages and are
        // compared after each one, which shows a difference in anything that the next recording
        // depends on. `original` is a copy, so the simulated user's own guide stays as it was.
        for (const PageVisit& page : next) {
            const PageRow& row = *GuidePageTable().RowOf(page.type);
            // A page whose row makes the newest object passes -1 in place of a number and leaves
            // the numbering to each guide, so the two must arrive at the same one.
            const std::int32_t object = row.object == StepObject::Newest ? -1 : page.object;
            original.RecordStep(object, row.type, row.mode, row.lineCount);
            rebuilt->RecordStep(object, row.type, row.mode, row.lineCount);
            ExpectSameGuide(*rebuilt, original);
        }
    }
}

// Numbers are stored as four bytes, lowest first, and a step as five of them: 23 is \x17 and 8 is
// \x08. The explicit lengths matter, because a string built from a bare literal would end at its
// first zero byte.
TEST(WorkFormat, LaysOutHeaderStepsScriptPathAndChecksum) {
    Work work;
    work.steps = {RecordedStep{2, 0, 0, 23, 8}};
    work.script = "a\r\n";
    work.documentPath = "/d";
    work.unsavedChanges = true;
    const std::string bytes = EncodeWork(work);
    const std::string expected = std::string("LMSTWORK") +                    //
                                 std::string("\1\0\0\0", 4) +                  // version
                                 std::string("\1\0\0\0", 4) +                  // steps
                                 std::string("\3\0\0\0", 4) +                  // script bytes
                                 std::string("\2\0\0\0", 4) +                  // document path bytes
                                 std::string("\1\0\0\0", 4) +                  // unsaved changes
                                 std::string("\2\0\0\0\0\0\0\0\0\0\0\0\x17\0\0\0\x08\0\0\0", 20) +  //
                                 "a\r\n" + "/d";
    // 28 bytes of header, 20 for the step, 3 for the script and 2 for the path make 53; the 4 more
    // are the checksum, whose value is not spelled out here.
    ASSERT_EQ(bytes.size(), expected.size() + 4);
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    const DecodedWork decoded = DecodeWork(bytes);
    ASSERT_EQ(decoded.fault, WorkFault::None);
    EXPECT_EQ(decoded.work.documentPath, "/d");
    EXPECT_TRUE(decoded.work.unsavedChanges);
}

TEST(WorkFormat, EveryCutAndEveryChangedByteIsTold) {
    SimulatedUser user;
    for (S type : {S::index, S::template_, S::index, S::add_character, S::disp_character}) ASSERT_EQ(user.Visit({type}), "");
    Work work;
    work.steps = StepsOf(user.State());
    work.script = user.ScriptText() + "; 日本語 😀\r\n";
    const std::string bytes = EncodeWork(work);
    // Starts at 1 because a file of no bytes is told as empty instead. Even a cut inside the
    // opening LMSTWORK counts as damage, not as another kind of file.
    for (std::size_t length = 1; length < bytes.size(); ++length)
        EXPECT_EQ(DecodeWork(bytes.substr(0, length)).fault, WorkFault::Damaged) << "cut at " << length;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        // Flips one bit, so the byte differs whatever it was. Which fault comes back may depend on
        // the place, such as the opening letters or the version, so the test asks only that there
        // is one.
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        EXPECT_NE(DecodeWork(changed).fault, WorkFault::None) << "byte " << at;
    }
}

TEST(WorkFormat, TellsAnEmptyFileAnotherKindAndALaterVersionApart) {
    struct Case {
        std::string bytes;
        WorkFault fault;
    };
    std::string later = EncodeWork(Work{});
    // Byte 8 is the low byte of the version, right after the eight letters. The checksum is not
    // made anew, so the version has to be judged before the checksum, or this file would be told
    // as damaged.
    later[8] = 2;
    const Case cases[] = {
        {"", WorkFault::Empty},
        {"PK\3\4 a zip archive", WorkFault::NotWork},
        {"#include \"hsp3util.as\"\r\n", WorkFault::NotWork},
        {later, WorkFault::NewerVersion},
        {EncodeWork(Work{}), WorkFault::None},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeWork(c.bytes).fault, c.fault) << c.bytes;
}

// A sent file may claim or hold more than any work: it is refused before
// its steps are taken apart.
TEST(WorkFormat, AWorkPastTheLimitsIsTooLarge) {
    // Overwrites the step count at bytes 12 to 15, lowest byte first, without adding steps or
    // renewing the checksum. The limit must therefore be judged from the claim alone.
    const auto withSteps = [](std::uint32_t steps) {
        std::string bytes = EncodeWork(Work{});
        for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<char>((steps >> (8 * i)) & 0xFF);
        return bytes;
    };
    Work longest;
    // Header (28) and checksum (4) take 32 bytes, so this work encodes to exactly kWorkFileLimit
    // bytes and one more "x" goes past it. The step limit is met from both sides in the same way:
    // the limit itself gets through to the damage check, one more is too large.
    longest.script = std::string(kWorkFileLimit - 32, 'x');
    Work past = longest;
    past.script += 'x';
    const struct {
        const char* what;
        std::string bytes;
        WorkFault fault;
    } cases[] = {
        {"ten million steps claimed", withSteps(10000000), WorkFault::TooLarge},
        {"a step past the limit claimed", withSteps(kWorkStepLimit + 1), WorkFault::TooLarge},
        {"as many steps as the limit claimed, without them", withSteps(kWorkStepLimit), WorkFault::Damaged},
        {"a script up to the size limit", EncodeWork(longest), WorkFault::None},
        {"a byte past the size limit", EncodeWork(past), WorkFault::TooLarge},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeWork(c.bytes).fault, c.fault) << c.what;
}

TEST(WorkFormat, ScriptThatIsNoUtf8IsDamage) {
    Work work;
    // \x82 cannot begin a UTF-8 character. EncodeWork stores the bytes with a matching checksum,
    // so the refusal comes from looking at the text itself.
    work.script = "\x82\xa0 code page 932, not UTF-8";
    EXPECT_EQ(DecodeWork(EncodeWork(work)).fault, WorkFault::Damaged);
}

// Steps that the guide did not record, though stored whole and checked.
TEST(GuideRebuild, RefusesStepsTheGuideCouldNotHaveRecorded) {
    GuideState real;
    real.RecordStep(-1, S::index, 0, 0);
    real.RecordStep(-1, S::template_, 0, 45);
    real.RecordStep(-1, S::add_character, 0, 8);
    const std::vector<RecordedStep> good = StepsOf(real);
    // The unchanged steps must rebuild, or the refusals below would prove nothing.
    ASSERT_TRUE(RebuildGuide(good));

    struct Case {
        const char* what;
        std::size_t step;
        // A pointer to a member lets one table change a different field in each case.
        std::int32_t RecordedStep::*field;
        std::int32_t value;
    };
    const Case cases[] = {
        {"no page records code 23", 1, &RecordedStep::m_type, 23},
        {"no such code", 1, &RecordedStep::m_type, 47},
        {"negative code", 0, &RecordedStep::m_type, -1},
        {"template in delete mode", 1, &RecordedStep::m_mode, 2},
        {"arrow line moved", 2, &RecordedStep::m_line, 3},
        {"line count changed", 2, &RecordedStep::m_lineCount, 9},
        {"a new object that is not the newest", 2, &RecordedStep::m_object, 5},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so exactly one field is wrong. Line, line count and
        // object number follow from the steps before them, which is how a changed value is
        // noticed.
        std::vector<RecordedStep> steps = good;
        steps[c.step].*c.field = c.value;
        EXPECT_FALSE(RebuildGuide(steps)) << c.what;
    }
}

}  // namespace
