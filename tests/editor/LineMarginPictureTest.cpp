/*
 * Checks with GoogleTest the picture of an editor's line margin that LineMarginPicture computes:
 * line numbers, arrows for the latest step, a tick once that step is done, and bands for marked
 * lines. The results are plain coordinates and colours, so the tests compare values and draw
 * nothing. Layout and Step build the inputs, with line indexes counted from 0 while the numbers
 * drawn count from 1. A table feeds one parameterised test, and separate tests vary the origin,
 * digit count, line height, marks and done flag. Expected arrows in the table come from
 * ArrowPolygon itself, whose own points are pinned as literals at the end.
 */
#include "LineMarginPicture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <vector>

namespace {

constexpr Rgb kGrey{200, 200, 200};
// The table ties these to the step's mode: red for 0, green for 1, blue for 2, and yellow for any
// other value, negative ones included.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 160, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};

constexpr std::int32_t kDigitWidth = 8;

// A 60-line script in a margin 400 pixels tall with 16-pixel lines: 25 lines fit.
MarginLayout Layout(std::int32_t firstLine = 0, std::int32_t lineCount = 60, std::int32_t height = 400) {
    MarginLayout layout;
    layout.firstLine = firstLine;
    layout.lineCount = lineCount;
    layout.lineHeight = 16;
    layout.textTop = 0;
    layout.textLeft = 1;
    layout.digitWidth = kDigitWidth;
    // Two digits end at 1 + 2 * 8 = 17, the arrow runs from 20 to its tip at 35, and 3 more pixels
    // give 38. A script with more digits needs a wider margin.
    layout.clientWidth = 38;
    layout.clientHeight = height;
    return layout;
}

// The braces fill LatestStepFacts by position, so the order here must match its declaration. The
// done flag is not passed; tests that need it set it afterwards.
LatestStepFacts Step(std::int32_t mode, std::int32_t target, std::int32_t lineCount, bool noArrow = false) {
    return {true, noArrow, mode, target, lineCount};
}

struct Case {
    const char* name;
    MarginLayout layout;
    LatestStepFacts step;
    std::vector<std::string> firstNumbers;  // the first numbers drawn, in order
    // Must be at least the size of firstNumbers, because the test checks only this count before it
    // indexes the drawn numbers.
    std::size_t numberCount;
    std::vector<std::int32_t> arrowTops;    // top y of every marked line's row
    // Compared only with arrows that are drawn, so it has no effect in a row whose arrowTops is
    // empty.
    Rgb colour;
};

const Case kCases[] = {
    {"empty history: grey only", Layout(), LatestStepFacts{}, {}, 0, {}, kGrey},
    {"no-arrow step: numbers only", Layout(), Step(0, 0, 0, true), {"1", "2", "3"}, 25, {}, kGrey},
    {"replace 3 at 10: lines 11 to 13", Layout(), Step(1, 10, 3), {"1"}, 25, {160, 176, 192}, kGreen},
    {"delete 2 at 4", Layout(), Step(2, 4, 2), {"1"}, 25, {64, 80}, kBlue},
    {"insert marks one line whatever the count", Layout(), Step(0, 23, 8), {"1"}, 25, {368}, kRed},
    {"replace with line count 0", Layout(), Step(1, 10, 0), {"1"}, 25, {}, kGrey},
    {"delete with a negative line count", Layout(), Step(2, 10, -3), {"1"}, 25, {}, kGrey},
    {"target at the line count", Layout(0, 10), Step(0, 10, 1), {"1"}, 10, {}, kGrey},
    {"target beyond the line count", Layout(0, 10), Step(1, 12, 3), {"1"}, 10, {}, kGrey},
    {"marks run past the last line", Layout(0, 10), Step(1, 8, 5), {"1"}, 10, {128, 144}, kGreen},
    {"client shorter than two lines", Layout(5, 60, 20), Step(0, 5, 1), {"6"}, 1, {0}, kRed},
    {"client exactly two lines", Layout(5, 60, 32), Step(0, 6, 1), {"6", "7"}, 2, {16}, kRed},
    {"marked lines above the view", Layout(20), Step(1, 10, 3), {"21", "22"}, 25, {}, kGreen},
    {"marked lines partly above the view", Layout(11), Step(1, 10, 3), {"12"}, 25, {0, 16}, kGreen},
    {"marked lines below the view", Layout(0), Step(1, 30, 3), {"1"}, 25, {}, kGreen},
    {"numbers stop at the last line", Layout(55), Step(0, 0, 0, true), {"56", "57"}, 5, {}, kGrey},
    {"unknown mode: yellow on the target only", Layout(), Step(7, 3, 5), {"1"}, 25, {48}, kYellow},
    {"negative mode: yellow", Layout(), Step(-1, 0, 5), {"1"}, 25, {0}, kYellow},
    {"extreme target and count stay arithmetic", Layout(), Step(1, INT_MIN, INT_MAX), {"1"}, 25, {}, kGreen},
    {"huge count marks to the end", Layout(50, 60), Step(2, 58, INT_MAX), {"51"}, 10, {128, 144}, kBlue},
};

class LineMarginPictureCase : public testing::TestWithParam<Case> {};

TEST_P(LineMarginPictureCase, PaintsWhatTheLatestStepMarks) {
    const Case& c = GetParam();
    const MarginPicture picture = LineMarginPicture(c.layout, c.step);

    // The grey fill and full client size are expected in every case, even with an empty history,
    // where nothing else is drawn.
    EXPECT_EQ(picture.fill, kGrey);
    EXPECT_EQ(picture.width, c.layout.clientWidth);
    EXPECT_EQ(picture.height, c.layout.clientHeight);

    // Every script of these cases has two-digit numbers: they end at 17, the arrows start at 20.
    ASSERT_EQ(picture.numbers.size(), c.numberCount);
    for (std::size_t i = 0; i < c.firstNumbers.size(); ++i)
        EXPECT_EQ(picture.numbers[i].text, c.firstNumbers[i]) << "number " << i;
    for (std::size_t i = 0; i < picture.numbers.size(); ++i) {
        const MarginNumber& number = picture.numbers[i];
        // Checks the right edge instead of x, so one formula serves both lengths: "9" starts at 9
        // and "10" at 1, and both end at 17.
        EXPECT_EQ(number.x + static_cast<std::int32_t>(number.text.size()) * kDigitWidth, 17) << number.text;
        EXPECT_EQ(number.y, c.layout.textTop + static_cast<std::int32_t>(i) * c.layout.lineHeight);
    }

    // ASSERT leaves the test on a mismatch, which keeps the loop below from indexing past the
    // shorter list.
    ASSERT_EQ(picture.arrows.size(), c.arrowTops.size());
    for (std::size_t i = 0; i < picture.arrows.size(); ++i) {
        EXPECT_EQ(picture.arrows[i].colour, c.colour);
        EXPECT_EQ(picture.arrows[i].points, ArrowPolygon(20, c.arrowTops[i], c.layout.lineHeight));
    }
}

// GoogleTest accepts only letters, digits and underscores in a test name, so every other character
// becomes an underscore: "delete 2 at 4" turns into "delete_2_at_4". Two case names that differ
// only in punctuation would collide, and names must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, LineMarginPictureCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(LineMarginPicture, NumbersFollowTheTextOrigin) {
    MarginLayout layout = Layout(9);
    layout.textTop = 3;
    layout.textLeft = 2;
    const MarginPicture picture = LineMarginPicture(layout, Step(1, 10, 1));
    ASSERT_FALSE(picture.numbers.empty());
    EXPECT_EQ(picture.numbers[0].text, "10");
    EXPECT_EQ(picture.numbers[0].x, 2);
    EXPECT_EQ(picture.numbers[0].y, 3);
    EXPECT_EQ(picture.numbers[1].y, 19);
    ASSERT_EQ(picture.arrows.size(), 1u);
    EXPECT_EQ(picture.arrows[0].points[0], (MarginPoint{21, 23}));
    EXPECT_EQ(picture.arrows[0].points[2], (MarginPoint{28, 20}));
}

// Where the digits change, with 8-pixel digits: the shorter number stands
// right-aligned under the longer one, and both end 3 pixels left of the arrow.
struct DigitStep {
    std::int32_t lineCount;
    std::string shorter, longer;  // the last number of fewer digits and the first of more
    // Stays 9 in every row, because the shorter number has one digit less and so starts one digit
    // width right of textLeft: 1 + 8.
    std::int32_t shorterX;
    std::int32_t arrowLeft;
};

const DigitStep kDigitSteps[] = {
    {10, "9", "10", 9, 20},
    {100, "99", "100", 9, 28},
    {1000, "999", "1000", 9, 36},
    {10000, "9999", "10000", 9, 44},
    {100000, "99999", "100000", 9, 52},
};

TEST(LineMarginPicture, NumbersStandRightAlignedLeftOfTheArrow) {
    for (const DigitStep& d : kDigitSteps) {
        // Starting two lines before the end shows just the pair where the digits change: a count
        // of 100 starts at index 98 and draws "99" and "100". The column is sized for three
        // digits, so the arrow begins at 1 + 24 + 3 = 28.
        MarginLayout layout = Layout(d.lineCount - 2, d.lineCount);
        layout.clientWidth = d.arrowLeft + 18;
        // Marks the whole script, so both visible lines carry an arrow.
        const MarginPicture picture = LineMarginPicture(layout, Step(1, 0, d.lineCount));
        ASSERT_EQ(picture.numbers.size(), 2u) << d.lineCount;
        EXPECT_EQ(picture.numbers[0].text, d.shorter);
        EXPECT_EQ(picture.numbers[0].x, d.shorterX) << d.shorter;
        EXPECT_EQ(picture.numbers[1].text, d.longer);
        EXPECT_EQ(picture.numbers[1].x, 1) << d.longer;
        ASSERT_EQ(picture.arrows.size(), 2u);
        for (const MarginArrow& arrow : picture.arrows) {
            EXPECT_EQ(arrow.points[0].x, d.arrowLeft) << d.lineCount;
            EXPECT_EQ(arrow.points[3].x, d.arrowLeft + 15) << "the tip, " << d.lineCount;
        }
    }
}

TEST(LineMarginPicture, WithoutALineHeightOnlyTheFirstNumber) {
    MarginLayout layout = Layout(3);
    // A height of 0 gives no row count to divide the client height by; the first visible line,
    // index 3, must still get its number.
    layout.lineHeight = 0;
    const MarginPicture picture = LineMarginPicture(layout, Step(0, 3, 1));
    ASSERT_EQ(picture.numbers.size(), 1u);
    EXPECT_EQ(picture.numbers[0].text, "4");
}

// A marked line gets a band across the numbers' column and its number a box
// of the band's colour; the arrow on the same line is drawn as ever, and each
// kind of mark looks unlike the other and unlike every arrow.
TEST(LineMarginPicture, MarkedLinesGetABandOfTheirKind) {
    const LineMarks marks{{3, LineMarkKind::CompileError}, {5, LineMarkKind::Departure}, {40, LineMarkKind::Departure}};
    const MarginPicture picture = LineMarginPicture(Layout(), Step(0, 3, 1), marks);
    ASSERT_EQ(picture.bands.size(), 2u) << "the mark below the view is not drawn";
    EXPECT_EQ(picture.bands[0].y, 48);
    EXPECT_EQ(picture.bands[1].y, 80);
    for (const MarginBand& band : picture.bands) {
        EXPECT_EQ(band.x, 0);
        EXPECT_EQ(band.width, picture.arrows[0].points[0].x) << "the band ends where the arrow begins";
        EXPECT_EQ(band.height, 16);
    }
    EXPECT_NE(picture.bands[0].colour, picture.bands[1].colour);
    for (const Rgb arrow : {kRed, kGreen, kBlue, kYellow, kGrey})
        for (const MarginBand& band : picture.bands)
            EXPECT_NE(band.colour, arrow);
    EXPECT_EQ(picture.numbers[3].background, picture.bands[0].colour);
    EXPECT_EQ(picture.numbers[5].background, picture.bands[1].colour);
    EXPECT_EQ(picture.numbers[4].background, (Rgb{255, 255, 255}));
    ASSERT_EQ(picture.arrows.size(), 1u);
    EXPECT_EQ(picture.arrows[0].points[0].y, 48 + 4);

    // Without marks an empty history draws no numbers at all, as the first table case shows; marks
    // alone bring back all 25.
    const MarginPicture withoutStep = LineMarginPicture(Layout(), LatestStepFacts{}, marks);
    EXPECT_EQ(withoutStep.numbers.size(), 25u) << "a mark needs its number even before the first guide step";
    EXPECT_TRUE(withoutStep.arrows.empty());
}

// A step the editor has seen carried out is marked by one tick in its
// arrow's colour beside its target line, whatever its line count; the
// lines below, which may have moved up into the place of deleted ones,
// get no arrow.
TEST(LineMarginPicture, AStepDoneHasATickInsteadOfArrows) {
    const auto done = [](std::int32_t mode, std::int32_t target, std::int32_t lineCount) {
        LatestStepFacts step = Step(mode, target, lineCount);
        step.done = true;
        return step;
    };
    const struct {
        const char* name;
        MarginLayout layout;
        LatestStepFacts step;
        std::vector<std::int32_t> tickTops;
        Rgb colour;
    } cases[] = {
        {"blue done over 4 lines", Layout(), done(2, 4, 4), {64}, kBlue},
        {"red done", Layout(), done(0, 10, 8), {160}, kRed},
        {"green done", Layout(), done(1, 0, 3), {0}, kGreen},
        {"done at the line count: beside the last line", Layout(0, 10), done(2, 10, 4), {144}, kBlue},
        {"done above the view", Layout(20), done(2, 4, 4), {}, kBlue},
        {"done on a menu page draws nothing", Layout(), [] { LatestStepFacts s = Step(0, 3, 0, true); s.done = true; return s; }(), {}, kRed},
    };
    for (const auto& c : cases) {
        const MarginPicture picture = LineMarginPicture(c.layout, c.step);
        EXPECT_TRUE(picture.arrows.empty()) << c.name;
        ASSERT_EQ(picture.ticks.size(), c.tickTops.size()) << c.name;
        for (std::size_t i = 0; i < c.tickTops.size(); ++i) {
            EXPECT_EQ(picture.ticks[i].colour, c.colour) << c.name;
            EXPECT_EQ(picture.ticks[i].points, TickPoints(20, c.tickTops[i], 16)) << c.name;
        }
    }
    const MarginPicture pending = LineMarginPicture(Layout(), Step(2, 4, 4));
    EXPECT_TRUE(pending.ticks.empty()) << "a step still to do has its arrows alone";
    EXPECT_EQ(pending.arrows.size(), 4u);
}

// The tick stays within its line and within the arrow's columns.
TEST(TickPoints, StayWithinTheArrowsBox) {
    // The columns 20 to 35 are those from the arrow's left edge to its tip. For h = 12 the row
    // covers y 32 to 43 and the tick must keep to 33 to 42, leaving the top and bottom pixel rows
    // free.
    for (const std::int32_t h : {12, 15, 16, 24}) {
        for (const MarginPoint& p : TickPoints(20, 32, h)) {
            EXPECT_GE(p.x, 20);
            EXPECT_LE(p.x, 35);
            EXPECT_GE(p.y, 32 + 1);
            EXPECT_LE(p.y, 32 + h - 2);
        }
    }
}

// Each kind of mark is set and cleared apart from the other.
TEST(LineMarks, MarksOfOneKindAreReplacedAndTheOtherKindsKept) {
    const LineMarks marks{{3, LineMarkKind::Departure}, {7, LineMarkKind::CompileError}, {9, LineMarkKind::Departure}};
    // Collects the lines of one kind in their stored order, so the checks do not depend on how the
    // two kinds are interleaved.
    const auto lines = [](const LineMarks& m, LineMarkKind kind) {
        std::vector<std::int32_t> found;
        for (const LineMark& mark : m)
            if (mark.kind == kind) found.push_back(mark.line);
        return found;
    };
    const LineMarks moved = WithMarksOfKind(marks, LineMarkKind::CompileError, {8});
    EXPECT_EQ(lines(moved, LineMarkKind::CompileError), std::vector<std::int32_t>{8});
    EXPECT_EQ(lines(moved, LineMarkKind::Departure), (std::vector<std::int32_t>{3, 9}));
    // An empty list clears that kind and leaves the Departure marks as they were.
    const LineMarks cleared = WithMarksOfKind(moved, LineMarkKind::CompileError, {});
    EXPECT_TRUE(lines(cleared, LineMarkKind::CompileError).empty());
    EXPECT_EQ(lines(cleared, LineMarkKind::Departure), (std::vector<std::int32_t>{3, 9}));
}

TEST(ArrowPolygon, OddLineHeightTruncates) {
    // With top 30 and height 15 the offsets are 15 / 4 = 3, 15 / 2 = 7 and 15 * 3 / 4 = 11. The
    // order of operations matters: 15 - 15 / 4 would put the lower shaft edge at 42, and 3 * (15 /
    // 4) at 39, instead of 41.
    const std::array<MarginPoint, 7> expected{{{12, 33}, {19, 33}, {19, 31}, {27, 37}, {19, 44}, {19, 41}, {12, 41}}};
    EXPECT_EQ(ArrowPolygon(12, 30, 15), expected);
}

TEST(ArrowPolygon, EvenLineHeight) {
    // Height 16 divides evenly, giving offsets 4, 8 and 12 from top 32; the head spans 33 to 47,
    // one pixel below the row's top to its last pixel.
    const std::array<MarginPoint, 7> expected{{{12, 36}, {19, 36}, {19, 33}, {27, 40}, {19, 47}, {19, 44}, {12, 44}}};
    EXPECT_EQ(ArrowPolygon(12, 32, 16), expected);
}

TEST(ArrowPolygon, MarkedRowInThePictureHasTheExactPoints) {
    MarginLayout layout = Layout();
    layout.lineHeight = 15;
    const MarginPicture picture = LineMarginPicture(layout, Step(0, 2, 1));
    ASSERT_EQ(picture.arrows.size(), 1u);
    const std::array<MarginPoint, 7> expected{{{20, 33}, {27, 33}, {27, 31}, {35, 37}, {27, 44}, {27, 41}, {20, 41}}};
    EXPECT_EQ(picture.arrows[0].points, expected);
}

}  // namespace
