#include "LineMarginPicture.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace {

constexpr Rgb kMarginGrey{200, 200, 200};
constexpr Rgb kOtherModeColour{255, 255, 0};

// How each edit mode is shown. A mode that spans its step's line count marks
// that many lines from the target; the others mark the target line alone.
struct ModeLook {
    std::int32_t mode;
    Rgb colour;
    bool spansLineCount;
};

constexpr ModeLook kModeLooks[] = {
    {0, {255, 0, 0}, false},  // insert
    {1, {0, 160, 0}, true},   // replace
    {2, {0, 0, 255}, true},   // delete
};

constexpr Rgb kNumberBox{255, 255, 255};

struct MarkLook {
    LineMarkKind kind;
    Rgb colour;
};

constexpr MarkLook kMarkLooks[] = {
    {LineMarkKind::CompileError, {255, 150, 150}},
    {LineMarkKind::Departure, {190, 160, 255}},
};

// The first mark found wins when a line has several. The pointer leads into the caller's list.
const LineMark* MarkOn(const LineMarks& marks, std::int32_t line) {
    const auto found = std::find_if(marks.begin(), marks.end(), [&](const LineMark& m) { return m.line == line; });
    return found == marks.end() ? nullptr : &*found;
}

Rgb ColourOf(LineMarkKind kind) {
    const auto* found = std::find_if(std::begin(kMarkLooks), std::end(kMarkLooks),
                                     [&](const MarkLook& look) { return look.kind == kind; });
    return found == std::end(kMarkLooks) ? kNumberBox : found->colour;
}

struct ArrowLook {
    Rgb colour;
    std::int64_t span;
};

ArrowLook LookOf(const LatestStepFacts& step) {
    const auto* found = std::find_if(std::begin(kModeLooks), std::end(kModeLooks),
                                     [&](const ModeLook& look) { return look.mode == step.mode; });
    if (found == std::end(kModeLooks))
        return {kOtherModeColour, 1};
    return {found->colour, found->spansLineCount ? std::int64_t{step.lineCount} : 1};
}

// Wide arithmetic: a step's numbers come from outside the margin and must not
// overflow whatever they hold.
bool IsMarked(std::int64_t line, std::int64_t target, std::int64_t span) {
    return target > line - span && target <= line;
}

}  // namespace

// With y 0 and h 16 the shaft runs from 4 to 12 and the head from 1 to 15, its tip at 8.
std::array<MarginPoint, 7> ArrowPolygon(std::int32_t left, std::int32_t y, std::int32_t h) {
    return {{
        {left, y + h / 4},
        {left + 7, y + h / 4},
        {left + 7, y + 1},
        {left + 15, y + h / 2},
        {left + 7, y + h - 1},
        {left + 7, y + 3 * h / 4},
        {left, y + 3 * h / 4},
    }};
}

std::array<MarginPoint, 3> TickPoints(std::int32_t left, std::int32_t y, std::int32_t h) {
    return {{{left + 3, y + h / 2}, {left + 7, y + h - 3}, {left + 14, y + 2}}};
}

MarginPicture LineMarginPicture(const MarginLayout& layout, const LatestStepFacts& step, const LineMarks& marks) {
    MarginPicture picture;
    picture.fill = kMarginGrey;
    picture.width = layout.clientWidth;
    picture.height = layout.clientHeight;
    if (!step.hasStep && marks.empty())
        return picture;

    const ArrowLook look = LookOf(step);
    const bool arrow = step.hasStep && !step.noArrow && !step.done;
    const bool tick = step.hasStep && !step.noArrow && step.done;
    const std::int32_t tickLine = std::clamp(step.target, 0, std::max(0, layout.lineCount - 1));
    const MarginGeometry geometry = LineMarginGeometry(layout.lineCount, layout.digitWidth, layout.textLeft);
    const std::int64_t h = layout.lineHeight;
    // The lines that will get a number, known beforehand so that the
    // picture's lists are allocated once and never moved while it is made.
    const std::int64_t linesLeft = std::max<std::int64_t>(0, std::int64_t{layout.lineCount} - layout.firstLine);
    // A short script, or the end of one, has room for every line left: the
    // multiplication says so without the division that counts the room.
    const std::int64_t room = std::int64_t{layout.clientHeight} - layout.textTop;
    const std::int64_t fitting = h <= 0 ? 1 : linesLeft * h <= room ? linesLeft : std::max<std::int64_t>(1, room / h);
    const auto visible = static_cast<std::size_t>(std::min(linesLeft, fitting));
    picture.numbers.reserve(visible);
    if (arrow) {
        const std::int64_t from = std::max<std::int64_t>(step.target, layout.firstLine);
        const std::int64_t to = std::min<std::int64_t>(std::int64_t{step.target} + look.span, layout.firstLine + static_cast<std::int64_t>(visible));
        if (to > from)
            picture.arrows.reserve(static_cast<std::size_t>(to - from));
    }
    std::int64_t y = layout.textTop;
    for (std::int32_t line = layout.firstLine; line < layout.lineCount; ++line) {
        const auto top = static_cast<std::int32_t>(y);
        // Written straight into the number's own text: a string made and
        // moved in would cost as much again as the digits.
        char digits[24];
        const char* const end = std::to_chars(std::begin(digits), std::end(digits), std::int64_t{line} + 1).ptr;
        MarginNumber& number = picture.numbers.emplace_back();
        number.text.assign(digits, static_cast<std::size_t>(end - digits));
        number.x = geometry.numbersRight - static_cast<std::int32_t>(end - digits) * layout.digitWidth;
        number.y = top;
        if (const LineMark* mark = MarkOn(marks, line)) {
            number.background = ColourOf(mark->kind);
            picture.bands.push_back({number.background, 0, top, geometry.arrowLeft, layout.lineHeight});
        }
        if (arrow && IsMarked(line, step.target, look.span))
            picture.arrows.push_back({look.colour, ArrowPolygon(geometry.arrowLeft, top, layout.lineHeight)});
        if (tick && line == tickLine)
            picture.ticks.push_back({look.colour, TickPoints(geometry.arrowLeft, top, layout.lineHeight)});
        y += h;
        // Only lines that fit completely get a number; without a line height
        // no second line can be placed.
        if (h <= 0 || y + h > layout.clientHeight)
            break;
    }
    return picture;
}
