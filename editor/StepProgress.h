#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "LatestStepFacts.h"

// One change of the editor's text, as the editor tells of it once made.
struct TextEdit {
    bool inserted = true;      // text put in; false when taken out
    std::int32_t line = 0;     // 0-based line where the change begins
    bool atLineStart = false;  // it begins at its line's start
    // Only the line end follows: after an insertion, the inserted text; after
    // a removal, the point where the text was.
    bool atLineEnd = false;
    std::string text;          // what was put in or taken out, line ends as the editor has them
};

// Whether the user has carried out the latest step, worked out from the
// editor's changes alone: the copied fragment pasted so that it begins at
// the red arrow's line, the lines at the green arrow taken out and the
// fragment pasted in their place, the lines at the blue arrow taken out.
//
// It follows the lines the arrow marks through every change, so that lines
// moving up into the place of deleted ones are never taken for them, and a
// change taken back (as undo does, or the same text pasted where it was cut)
// brings them back. Only whole lines count: a change within a line leaves
// every line where it was.
class StepProgress {
public:
    // Follows a step afresh, its arrow as the guide placed it; `fragment` is
    // what the guide copies for it, empty when nothing.
    void Start(const LatestStepFacts& step, const std::string& fragment);
    void Apply(const TextEdit& edit);

    // The step as the guide placed it.
    const LatestStepFacts& Step() const { return m_step; }
    bool CarriedOut() const;
    // The arrow as it stands now: where the changes moved its lines, `done`
    // once carried out (the target then the first pasted line, or where the
    // deleted lines were). A replacement whose old lines are gone asks for
    // the paste alone, as an insertion.
    LatestStepFacts Shown() const;

private:
    // A run of lines as the changes move it; `count` 0 is the point between
    // two lines before the line `top`.
    struct Lines {
        std::int64_t top = 0;
        std::int64_t count = 0;
        friend bool operator==(const Lines& a, const Lines& b) { return a.top == b.top && a.count == b.count; }
    };
    // A change that took marked lines out, kept so that putting the same
    // text back at the same place brings them back.
    struct Taken {
        TextEdit edit;
        Lines before, after;
    };

    bool Follows() const;
    bool Pastes() const;
    // What whole lines put in before the line `at`, a line split at `at`,
    // whole lines taken out from `at` on, and the lines from `at` to
    // `at + count` joined into one do to a run of lines.
    static void LinesPutIn(Lines& lines, std::int64_t at, std::int64_t count);
    static void LinesSplit(Lines& lines, std::int64_t at, std::int64_t count);
    static void LinesTakenOut(Lines& lines, std::int64_t at, std::int64_t count);
    static void LinesJoined(Lines& lines, std::int64_t at, std::int64_t count);

    LatestStepFacts m_step;
    std::string m_fragment;  // without carriage returns
    Lines m_marked;          // the step's own lines; for an insertion, its point
    Lines m_pasted;          // the fragment pasted at the mark, count 0 before
    std::vector<Taken> m_taken;
};

// Line ends in a text, as the editor counts them: CR LF, CR or LF each once.
std::int32_t LineEndsIn(const std::string& text);
