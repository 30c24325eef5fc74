#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LatestStepFacts.h"
#include "LineMarginGeometry.h"
#include "LineMarks.h"

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

struct MarginPoint {
    std::int32_t x = 0, y = 0;
    friend bool operator==(MarginPoint a, MarginPoint b) { return a.x == b.x && a.y == b.y; }
};

// A line number as drawn: its text with its top-left corner, black on an
// opaque box of `background`; the numbers of one picture all end at the same x.
struct MarginNumber {
    std::string text;
    std::int32_t x = 0, y = 0;
    Rgb background{255, 255, 255};
};

// The band behind a marked line's number, across the numbers' column.
struct MarginBand {
    Rgb colour;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// One filled arrow beside one marked line; outline and fill share the colour.
struct MarginArrow {
    Rgb colour;
    std::array<MarginPoint, 7> points;
};

// The mark of a step the editor has seen carried out: a tick in the arrow's
// colour beside one line, drawn as a line through its three points.
struct MarginTick {
    Rgb colour;
    std::array<MarginPoint, 3> points;
};

// Where the margin stands and what the editor shows at paint time.
struct MarginLayout {
    std::int32_t firstLine = 0;     // the editor's first visible line
    std::int32_t lineCount = 1;     // the editor's line count
    std::int32_t lineHeight = 0;    // height of one editor line
    std::int32_t textTop = 0;       // y of the first visible line
    std::int32_t textLeft = 1;      // x where the longest number begins
    std::int32_t digitWidth = 0;    // advance of the font's widest digit
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
};

// Everything the margin paints, in painting order: the fill over the whole
// client area, the bands of marked lines, then per line its number and, if
// the guide's step marks it, its arrow; a step carried out has a tick
// beside its target line instead of arrows.
struct MarginPicture {
    Rgb fill;
    std::int32_t width = 0, height = 0;
    std::vector<MarginBand> bands;
    std::vector<MarginNumber> numbers;
    std::vector<MarginArrow> arrows;
    std::vector<MarginTick> ticks;
};

// The numbers are drawn once the guide has a step or a line is marked. The
// tick of a step done beyond the last line stands beside the last line.
MarginPicture LineMarginPicture(const MarginLayout& layout, const LatestStepFacts& step,
                                const LineMarks& marks = {});

// The 7 corners of the arrow with its left edge at `left` beside the line
// whose top is y: a shaft over the middle half of the line and a head with
// its tip at the line's middle.
std::array<MarginPoint, 7> ArrowPolygon(std::int32_t left, std::int32_t y, std::int32_t lineHeight);

// The tick with its box's left edge at `left` beside the line whose top is y:
// down from the middle of the line's left half, then up to its top right.
std::array<MarginPoint, 3> TickPoints(std::int32_t left, std::int32_t y, std::int32_t lineHeight);
