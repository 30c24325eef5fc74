/*
 * Follows one editing step through the user's edits, by line arithmetic alone. Start sets the
 * marked lines and forgets earlier progress; Apply then moves, shrinks or grows the marked and
 * pasted ranges, and Shown and CarriedOut read the result from them. Each edit's line refers to
 * the text as the edits before it left it, so edits must arrive one by one and in order.
 */
#include "StepProgress.h"

#include <algorithm>
#include <limits>

#include "EditMode.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool StartsWithLineEnd(const std::string& text) { return !text.empty() && IsLineEnd(text.front()); }
bool EndsWithLineEnd(const std::string& text) { return !text.empty() && IsLineEnd(text.back()); }

std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// Line positions are reckoned in 64 bits, and values outside the 32-bit range are clamped rather
// than wrapped.
std::int32_t Narrow(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Compares a removal with a later insertion, so `inserted` is deliberately not part of the match.
bool SamePlaceAndText(const TextEdit& a, const TextEdit& b) {
    return a.line == b.line && a.atLineStart == b.atLineStart && a.text == b.text;
}

}  // namespace

std::int32_t LineEndsIn(const std::string& text) {
    std::int32_t ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair counts once, at its LF, and a lone CR counts by itself: "a\r\nb\r" has two
        // line ends.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++ends;
    }
    return ends;
}

void StepProgress::Start(const LatestStepFacts& step, const std::string& fragment) {
    m_step = step;
    m_fragment = WithoutCarriageReturns(fragment);
    // An insertion marks a point, a range of no lines, in front of which or at which the text is
    // to go.
    m_marked = {step.target, step.mode == EditInsert ? 0 : step.lineCount};
    m_pasted = {};
    m_taken.clear();
}

// Menu pages mark nothing, and a step of an unknown mode, or one that
// marks no lines to replace or delete, has nothing to carry out.
bool StepProgress::Follows() const {
    if (!m_step.hasStep || m_step.noArrow || m_step.target < 0)
        return false;
    return m_step.mode == EditInsert || ((m_step.mode == EditReplace || m_step.mode == EditDelete) && m_step.lineCount > 0);
}

bool StepProgress::Pastes() const { return m_step.mode != EditDelete && !m_fragment.empty(); }

bool StepProgress::CarriedOut() const {
    if (!Follows())
        return false;
    // A replacement needs both halves, in either order: the marked lines gone and the fragment
    // pasted. Taking the pasted lines out again makes the step open once more.
    switch (m_step.mode) {
    case EditInsert: return m_pasted.count > 0;
    case EditReplace: return m_marked.count == 0 && m_pasted.count > 0;
    default: return m_marked.count == 0;
    }
}

LatestStepFacts StepProgress::Shown() const {
    LatestStepFacts shown = m_step;
    if (!Follows())
        return shown;
    if (CarriedOut()) {
        shown.done = true;
        shown.target = Narrow(m_step.mode == EditDelete ? m_marked.top : m_pasted.top);
        return shown;
    }
    shown.target = Narrow(m_marked.top);
    if (m_step.mode != EditInsert)
        shown.lineCount = Narrow(m_marked.count);
    // With its old lines gone, a replacement has only the paste left, so it is shown as an
    // insertion at the place they held.
    if (m_step.mode == EditReplace && m_marked.count == 0)
        shown.mode = EditInsert;
    return shown;
}

void StepProgress::Apply(const TextEdit& edit) {
    if (!Follows())
        return;
    const std::int32_t count = LineEndsIn(edit.text);
    if (count == 0)
        return;
    // Whole lines come or go before the edit's line when it begins at the
    // line's start and ends with a line end; after it when it begins with a
    // line end where nothing else follows. Any other edit splits or joins
    // lines, and the lines it touches stay together.
    const bool wholeBefore = edit.atLineStart && EndsWithLineEnd(edit.text);
    const bool wholeAfter = !wholeBefore && edit.atLineEnd && StartsWithLineEnd(edit.text);
    const std::int64_t at = wholeAfter ? std::int64_t{edit.line} + 1 : edit.line;

    if (!edit.inserted) {
        const Lines before = m_marked;
        for (Lines* lines : {&m_marked, &m_pasted}) {
            if (wholeBefore || wholeAfter)
                LinesTakenOut(*lines, at, count);
            else
                LinesJoined(*lines, at, count);
        }
        // Only a removal that cost marked lines is remembered, with the range before and after it,
        // so that putting the text back can restore it.
        if (m_marked.count < before.count)
            m_taken.push_back({edit, before, m_marked});
        return;
    }

    const bool fragment = Pastes() && wholeBefore && m_pasted.count == 0 &&
                          (at == m_marked.top || at == m_marked.top + m_marked.count) &&
                          WithoutCarriageReturns(edit.text) == m_fragment;
    // The text taken out last, put back where it was, brings its lines back.
    const bool putBack =
        !m_taken.empty() && SamePlaceAndText(m_taken.back().edit, edit) && m_marked == m_taken.back().after;
    for (Lines* lines : {&m_marked, &m_pasted}) {
        if (wholeBefore || wholeAfter)
            LinesPutIn(*lines, at, count);
        else
            LinesSplit(*lines, at, count);
    }
    if (putBack) {
        m_marked = m_taken.back().before;
        m_taken.pop_back();
    }
    if (fragment)
        m_pasted = {at, count};
}

void StepProgress::LinesPutIn(Lines& lines, std::int64_t at, std::int64_t count) {
    // Lines put in at an insertion's very point leave it where the arrow shows it.
    if (at < lines.top || (at == lines.top && lines.count > 0))
        lines.top += count;
    else if (at < lines.top + lines.count)
        lines.count += count;
}

void StepProgress::LinesSplit(Lines& lines, std::int64_t at, std::int64_t count) {
    // Splitting the range's first line leaves its beginning in place, so the range grows instead
    // of moving down.
    if (at < lines.top)
        lines.top += count;
    else if (at < lines.top + lines.count)
        lines.count += count;
}

void StepProgress::LinesTakenOut(Lines& lines, std::int64_t at, std::int64_t count) {
    const std::int64_t end = at + count;
    const std::int64_t overlap = std::max<std::int64_t>(0, std::min(end, lines.top + lines.count) - std::max(at, lines.top));
    if (end <= lines.top)
        lines.top -= count;
    else if (at < lines.top)
        lines.top = at;
    lines.count -= overlap;
}

void StepProgress::LinesJoined(Lines& lines, std::int64_t at, std::int64_t count) {
    // `last` is included: removing `count` line ends merges `count` + 1 lines into line `at`.
    const std::int64_t last = at + count;
    if (lines.count == 0) {
        if (lines.top > last)
            lines.top -= count;
        else if (lines.top > at)
            lines.top = at + 1;
        return;
    }
    const std::int64_t overlap =
        std::max<std::int64_t>(0, std::min(last, lines.top + lines.count - 1) - std::max(at, lines.top) + 1);
    if (overlap == 0) {
        if (lines.top > last)
            lines.top -= count;
        return;
    }
    lines.count = lines.count - overlap + 1;
    lines.top = std::min(lines.top, at);
}
