/*
 * Runs the compiler over the text being typed and turns the problems it reports into underlines
 * with messages. The compiler gets the text in code page 932 while the marks hold byte offsets
 * into the UTF-8 text, so only line numbers carry over, and each mark is placed by splitting the
 * UTF-8 text into lines again. The marks are kept sorted by line as they are built, which the
 * search by line depends on.
 */
#include "TypedProblems.h"

#include <algorithm>
#include <optional>

#include "BridgeTexts.h"
#include "Compiler.h"
#include "Cp932Text.h"
#include "FirstUnstorableLine.h"

namespace {

// The name a compile from the HSP menu gives the script in its messages.
constexpr char kReferenceName[] = "Default.hsp";

struct LineSpan {
    std::size_t start = 0;
    std::size_t end = 0;  // before the line end
};

// There is at least one line, so callers can clamp a line number to the count: an empty text gives
// one empty span, and "a\r\n" gives {0, 1} and {3, 3}.
std::vector<LineSpan> LinesOf(const std::string& text) {
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', start);
        std::size_t end = feed == std::string::npos ? text.size() : feed;
        // The test against the start keeps an empty line from looking at the byte before it.
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back({start, end});
        if (feed == std::string::npos)
            return lines;
        start = feed + 1;
    }
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// From the first to the last character that is not a space or a tab; a
// full-width space counts as a character, as it may be the very slip.
ProblemMark MarkOfLine(const std::string& text, const LineSpan& span, int line) {
    std::size_t start = span.start;
    std::size_t end = span.end;
    // On a blank line the start runs up to the end, which leaves a mark of length 0 with nothing
    // to underline.
    while (start < end && Blank(text[start]))
        ++start;
    while (end > start && Blank(text[end - 1]))
        --end;
    ProblemMark mark;
    mark.line = line;
    mark.start = start;
    mark.length = end - start;
    return mark;
}

// Text that cannot be converted is passed on as it is, so a message is not lost.
std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932).value_or(cp932); }

std::string Filled(const char* text, int number) {
    std::string filled = text;
    if (const std::size_t at = filled.find("%d"); at != std::string::npos)
        filled.replace(at, 2, std::to_string(number));
    return filled;
}

}  // namespace

std::vector<ProblemMark> MarksOfProblems(const std::string& utf8, const std::vector<Diagnostic>& problems) {
    const std::vector<LineSpan> lines = LinesOf(utf8);
    std::vector<ProblemMark> marks;
    for (const Diagnostic& problem : problems) {
        // A problem without a line of its own gets no mark, but it can still be the first problem
        // told.
        if (!problem.file.empty() || problem.line < 1)
            continue;
        const int line = std::min(problem.line, static_cast<std::int32_t>(lines.size())) - 1;
        const std::string message = Utf8(MessageText(problem));
        // Searching for the place before inserting keeps the marks sorted whatever order the
        // problems come in, and finds the mark a line already has.
        auto at = std::lower_bound(marks.begin(), marks.end(), line,
                                   [](const ProblemMark& mark, int wanted) { return mark.line < wanted; });
        if (at != marks.end() && at->line == line) {
            at->message += "\n" + message;
            continue;
        }
        ProblemMark mark = MarkOfLine(utf8, lines[static_cast<std::size_t>(line)], line);
        mark.message = message;
        marks.insert(at, std::move(mark));
    }
    return marks;
}

TypedProblems CheckTypedScript(const std::string& utf8, const IncludeReader& readInclude) {
    TypedProblems found;
    const std::optional<std::string> source = Utf8ToCp932(utf8);
    if (!source) {
        const std::vector<LineSpan> lines = LinesOf(utf8);
        // The clamp keeps the index below inside the lines whatever number comes back.
        const int line = std::clamp(FirstUnstorableLine(utf8), 1, static_cast<std::int32_t>(lines.size())) - 1;
        ProblemMark mark = MarkOfLine(utf8, lines[static_cast<std::size_t>(line)], line);
        mark.message = Filled(BridgeText::kUnstorableLine, line + 1);
        found.first = mark.message;
        found.marks.push_back(std::move(mark));
        return found;
    }
    const CompileOutput out = CompileSource(*source, kReferenceName, readInclude);
    found.marks = MarksOfProblems(utf8, out.problems);
    // This may be a problem in an included file, so it can be filled while there are no marks.
    if (!out.problems.empty())
        found.first = Utf8(FormatDiagnostic(kReferenceName, out.problems.front()));
    return found;
}

const ProblemMark* MarkOnLine(const std::vector<ProblemMark>& marks, int line) {
    const auto at = std::lower_bound(marks.begin(), marks.end(), line,
                                     [](const ProblemMark& mark, int wanted) { return mark.line < wanted; });
    // The search stops at the first mark at or past the line, so the line must still be compared.
    return at == marks.end() || at->line != line ? nullptr : &*at;
}

const ProblemMark* MarkAt(const std::vector<ProblemMark>& marks, std::size_t position) {
    const auto at = std::find_if(marks.begin(), marks.end(), [&](const ProblemMark& mark) {
        // With start 10 and length 3, positions 10 to 13 match.
        return mark.length > 0 && position >= mark.start && position <= mark.start + mark.length;
    });
    return at == marks.end() ? nullptr : &*at;
}
