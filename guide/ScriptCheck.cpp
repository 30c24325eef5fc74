#include "ScriptCheck.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "LineCode.h"
#include "LineDiff.h"
#include "LineShape.h"

namespace {

using Index = std::int32_t;

// Beyond this many lines added and removed the two scripts have little in
// common, and the first line that differs is all the check reports.
constexpr std::size_t kMostChanges = 500;
// How far a departure may be shifted over equal lines to find its best place.
constexpr Index kFurthestShift = 200;
// The lines of a departure the finding carries at most.
constexpr std::size_t kMostLinesShown = 40;

// A line that counts: its code, the number of its shape, and where it
// stands (its line, in the editor or in the guide's script, and the block of
// the guide's script); the line trimmed, as a finding shows it.
struct Line {
    std::string_view text;
    Index key = 0;
    Index editorLine = 0;
    std::string_view shown;
    Index block = -1;  // the guide's block it belongs to; -1: a template line
    bool blockStart = false;
};

// Equal shapes, equal numbers. Most lines of the two scripts are the same
// text, whose shape is worked out once; the texts outlive the comparison.
class Shapes {
public:
    Index KeyOf(std::string_view text) {
        if (const auto known = m_byText.find(text); known != m_byText.end())
            return known->second;
        const Index key = m_keys.emplace(LineShape(text), static_cast<Index>(m_keys.size())).first->second;
        m_byText.emplace(text, key);
        return key;
    }

private:
    std::unordered_map<std::string, Index> m_keys;
    std::unordered_map<std::string_view, Index> m_byText;
};

// A run of lines only one side has, or lines that differ: expected [ea, eb)
// against found [fa, fb). A pure run has one of the two empty.
struct Hunk {
    Index ea, eb, fa, fb;
    bool OnlyExpected() const { return fa == fb; }
    bool OnlyFound() const { return ea == eb; }
};

struct Departure {
    Index order;  // where it begins in the editor, for finding the first
    ScriptFinding finding;
};

class Comparison {
public:
    Comparison(std::string_view editorText, const ExpectedScript& script);
    ScriptFinding Run();

private:
    void ReadEditor(std::string_view text);
    void ReadExpected(const ExpectedScript& script);
    std::vector<Hunk> HunksOf(const std::vector<DiffStep>& steps) const;
    void Shift(std::vector<Hunk>& hunks, std::size_t h) const;
    Index ShiftScore(const Hunk& hunk, Index up, Index down, Index shift) const;
    bool WholeBlocks(Index from, Index to) const;
    bool LooksLikeBlock(Index from, Index to) const;
    bool SameKeys(const Hunk& onlyFound, const Hunk& onlyExpected) const;
    std::optional<Index> PresentCopy(const Hunk& onlyFound, const std::vector<Hunk>& hunks) const;
    std::vector<Departure> Departures(const std::vector<Hunk>& hunks) const;

    // Where lines missing before found line f belong: right after the line
    // before it.
    Index LineBefore(Index f) const { return f > 0 ? m_found[static_cast<std::size_t>(f - 1)].editorLine + 1 : 0; }
    Index LineAt(Index f) const {
        return f < static_cast<Index>(m_found.size()) ? m_found[static_cast<std::size_t>(f)].editorLine : LineBefore(f);
    }
    std::vector<std::string> Texts(const std::vector<Line>& lines, Index from, Index to) const;
    ScriptFinding Clamped(ScriptFinding finding) const;
    std::optional<ScriptFinding> FirstShift(Index pairs) const;
    ScriptFinding FirstDifference(const std::vector<std::int32_t>& e, const std::vector<std::int32_t>& f, Index head) const;

    LineCode m_editorCode, m_expectedCode;
    Shapes m_shapes;
    std::vector<Line> m_expected, m_found;
    Index m_editorLines = 1;
    std::unordered_set<Index> m_blockFirstKeys, m_blockLastKeys;
    std::vector<std::vector<Index>> m_blockKeys;  // of each block, its lines' keys
    std::vector<Index> m_blockFirst;              // of each block, its first line in m_expected
};

Comparison::Comparison(std::string_view editorText, const ExpectedScript& script) {
    ReadEditor(editorText);
    ReadExpected(script);
}

void Comparison::ReadEditor(std::string_view text) {
    Index line = 0;
    for (std::size_t pos = 0;; ++line) {
        const std::size_t end = text.find('\n', pos);
        std::string_view raw = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        if (const std::string_view code = m_editorCode.Read(raw); !code.empty())
            m_found.push_back({code, m_shapes.KeyOf(code), line, TrimmedLine(raw)});
        if (end == std::string_view::npos)
            break;
        pos = end + 1;
    }
    m_editorLines = line + 1;
}

void Comparison::ReadExpected(const ExpectedScript& script) {
    std::size_t nextBlock = 0;
    Index block = -1, blockEnd = 0;
    for (std::size_t i = 0; i < script.lines.size(); ++i) {
        const auto at = static_cast<Index>(i);
        if (nextBlock < script.blocks.size() && script.blocks[nextBlock].first == at) {
            block = static_cast<Index>(nextBlock);
            blockEnd = at + script.blocks[nextBlock].count;
            ++nextBlock;
            m_blockKeys.emplace_back();
            m_blockFirst.push_back(static_cast<Index>(m_expected.size()));
        } else if (at >= blockEnd) {
            block = -1;
        }
        const std::string_view code = m_expectedCode.Read(script.lines[i]);
        if (code.empty())
            continue;
        Line line{code, m_shapes.KeyOf(code), at, TrimmedLine(script.lines[i]), block, false};
        if (block >= 0) {
            auto& keys = m_blockKeys[static_cast<std::size_t>(block)];
            line.blockStart = keys.empty();
            keys.push_back(line.key);
        }
        m_expected.push_back(line);
    }
    for (const auto& keys : m_blockKeys)
        if (!keys.empty()) {
            m_blockFirstKeys.insert(keys.front());
            m_blockLastKeys.insert(keys.back());
        }
}

std::vector<std::string> Comparison::Texts(const std::vector<Line>& lines, Index from, Index to) const {
    std::vector<std::string> texts;
    for (Index i = from; i < to && texts.size() < kMostLinesShown; ++i)
        texts.emplace_back(lines[static_cast<std::size_t>(i)].shown);
    return texts;
}

// Whether expected lines [from, to) are one or more of the guide's blocks,
// each whole.
bool Comparison::WholeBlocks(Index from, Index to) const {
    if (from >= to || !m_expected[static_cast<std::size_t>(from)].blockStart)
        return false;
    for (Index i = from; i < to; ++i)
        if (m_expected[static_cast<std::size_t>(i)].block < 0)
            return false;
    if (to == static_cast<Index>(m_expected.size()))
        return true;
    const Line& after = m_expected[static_cast<std::size_t>(to)];
    return after.block < 0 || after.blockStart;
}

// Whether found lines [from, to) begin as a block begins and end as a
// block ends.
bool Comparison::LooksLikeBlock(Index from, Index to) const {
    return from < to && m_blockFirstKeys.count(m_found[static_cast<std::size_t>(from)].key) &&
           m_blockLastKeys.count(m_found[static_cast<std::size_t>(to - 1)].key);
}

std::vector<Hunk> Comparison::HunksOf(const std::vector<DiffStep>& steps) const {
    std::vector<Hunk> hunks;
    bool open = false;
    for (const DiffStep& step : steps) {
        if (step.kind == DiffStep::Both) {
            open = false;
            continue;
        }
        if (!open)
            hunks.push_back({step.a, step.a, step.b, step.b});
        open = true;
        if (step.kind == DiffStep::OnlyA)
            hunks.back().eb = step.a + 1;
        else
            hunks.back().fb = step.b + 1;
    }
    return hunks;
}

// How good a place for a pure run a shift gives: whole blocks first, then
// the most lines that stay equal letter for letter, then the later place.
Index Comparison::ShiftScore(const Hunk& h, Index up, Index down, Index shift) const {
    const bool onlyExpected = h.OnlyExpected();
    const std::vector<Line>& runSide = onlyExpected ? m_expected : m_found;
    const std::vector<Line>& otherSide = onlyExpected ? m_found : m_expected;
    const Index runFrom = onlyExpected ? h.ea : h.fa, runTo = onlyExpected ? h.eb : h.fb;
    const Index at = onlyExpected ? h.fa : h.ea;
    Index exact = 0;
    auto same = [&](Index r, Index o) { exact += runSide[static_cast<std::size_t>(r)].text == otherSide[static_cast<std::size_t>(o)].text; };
    for (Index i = -up; i < shift; ++i)
        same(runFrom + i, at + i);
    for (Index i = shift; i < down; ++i)
        same(runTo + i, at + i);
    const bool whole = onlyExpected ? WholeBlocks(runFrom + shift, runTo + shift) : LooksLikeBlock(runFrom + shift, runTo + shift);
    return (whole ? 1 << 20 : 0) + exact * 1024 + (shift + kFurthestShift);
}

// A pure run between equal lines can stand as well a little higher or lower
// where the lines it passes over repeat it; each place gives the same
// number of changes. The guide's blocks decide, then the exact letters.
void Comparison::Shift(std::vector<Hunk>& hunks, std::size_t index) const {
    Hunk& h = hunks[index];
    if (!h.OnlyExpected() && !h.OnlyFound())
        return;
    const bool onlyExpected = h.OnlyExpected();
    const std::vector<Line>& run = onlyExpected ? m_expected : m_found;
    const Index from = onlyExpected ? h.ea : h.fa, to = onlyExpected ? h.eb : h.fb;
    const Index runEnd = static_cast<Index>(run.size());
    // The equal lines around it, up to the neighbouring runs; a run keeps at
    // least one equal line between it and its neighbour.
    const Index above = index > 0 ? from - (onlyExpected ? hunks[index - 1].eb : hunks[index - 1].fb) - 1 : from;
    const Index below = index + 1 < hunks.size() ? (onlyExpected ? hunks[index + 1].ea : hunks[index + 1].fa) - to - 1 : runEnd - to;
    Index up = 0, down = 0;
    while (up < std::min(above, kFurthestShift) && run[static_cast<std::size_t>(from - up - 1)].key == run[static_cast<std::size_t>(to - up - 1)].key)
        ++up;
    while (down < std::min(below, kFurthestShift) && run[static_cast<std::size_t>(from + down)].key == run[static_cast<std::size_t>(to + down)].key)
        ++down;
    if (up == 0 && down == 0)
        return;
    Index best = 0, bestScore = ShiftScore(h, up, down, 0);
    for (Index shift = -up; shift <= down; ++shift)
        if (const Index score = ShiftScore(h, up, down, shift); score > bestScore)
            best = shift, bestScore = score;
    h.ea += best, h.eb += best, h.fa += best, h.fb += best;
}

bool Comparison::SameKeys(const Hunk& onlyFound, const Hunk& onlyExpected) const {
    if (onlyFound.fb - onlyFound.fa != onlyExpected.eb - onlyExpected.ea)
        return false;
    for (Index i = 0; i < onlyFound.fb - onlyFound.fa; ++i)
        if (m_found[static_cast<std::size_t>(onlyFound.fa + i)].key != m_expected[static_cast<std::size_t>(onlyExpected.ea + i)].key)
            return false;
    return true;
}

// The found line of a block of the guide's that reads like these found
// lines and stands whole in the editor, preferring one letter for letter.
std::optional<Index> Comparison::PresentCopy(const Hunk& extra, const std::vector<Hunk>& hunks) const {
    std::optional<Index> copy;
    const Index count = extra.fb - extra.fa;
    for (std::size_t b = 0; b < m_blockKeys.size(); ++b) {
        const std::vector<Index>& keys = m_blockKeys[b];
        if (static_cast<Index>(keys.size()) != count)
            continue;
        bool same = true;
        for (Index i = 0; i < count && same; ++i)
            same = keys[static_cast<std::size_t>(i)] == m_found[static_cast<std::size_t>(extra.fa + i)].key;
        if (!same)
            continue;
        const Index first = m_blockFirst[b];
        // A block none of whose lines is missing is matched line for line;
        // its found lines follow from the runs before it.
        bool whole = true;
        Index shift = 0;  // found index minus expected index, before `first`
        for (const Hunk& h : hunks) {
            if (h.eb <= first) {
                shift = h.fb - h.eb;
                continue;
            }
            whole = h.ea >= first + count;
            break;
        }
        if (!whole)
            continue;
        const Index foundFirst = first + shift;
        bool exact = true;
        for (Index i = 0; i < count && exact; ++i)
            exact = m_expected[static_cast<std::size_t>(first + i)].text == m_found[static_cast<std::size_t>(foundFirst + i)].text;
        if (!copy || exact)
            copy = m_found[static_cast<std::size_t>(foundFirst)].editorLine;
        if (exact)
            break;
    }
    return copy;
}

std::vector<Departure> Comparison::Departures(const std::vector<Hunk>& hunks) const {
    std::vector<Departure> departures;
    std::vector<bool> paired(hunks.size(), false);
    auto add = [&](DepartureKind kind, Index line, Index order, Index other, std::vector<std::string> expected,
                   std::vector<std::string> found) {
        departures.push_back({order, {false, kind, line, other, std::move(expected), std::move(found)}});
    };

    for (std::size_t i = 0; i < hunks.size(); ++i) {
        if (!hunks[i].OnlyFound() || paired[i])
            continue;
        for (std::size_t j = 0; j < hunks.size(); ++j) {
            if (paired[j] || !hunks[j].OnlyExpected() || !SameKeys(hunks[i], hunks[j]))
                continue;
            paired[i] = paired[j] = true;
            const Hunk& placed = hunks[i];  // where the block is
            const Hunk& gap = hunks[j];     // where it belongs
            Index foundFrom = placed.fa, foundTo = placed.fb, expectedFrom = gap.ea, expectedTo = gap.eb;
            Index belongs = LineBefore(gap.fa);
            // Lines moved over a block of the guide's are that block moved
            // the other way, when they are not a block themselves.
            if (!WholeBlocks(gap.ea, gap.eb)) {
                if (j == i + 1 && WholeBlocks(placed.eb, gap.ea)) {
                    foundFrom = placed.fb, foundTo = gap.fa, expectedFrom = placed.eb, expectedTo = gap.ea;
                    belongs = LineBefore(placed.fa);
                } else if (i == j + 1 && WholeBlocks(gap.eb, placed.ea)) {
                    foundFrom = gap.fa, foundTo = placed.fa, expectedFrom = gap.eb, expectedTo = placed.ea;
                    belongs = LineBefore(placed.fb);
                }
            }
            const Index line = LineAt(foundFrom);
            add(DepartureKind::Moved, line, std::min(line, belongs), belongs, Texts(m_expected, expectedFrom, expectedTo),
                Texts(m_found, foundFrom, foundTo));
            break;
        }
    }

    for (std::size_t i = 0; i < hunks.size(); ++i) {
        if (paired[i])
            continue;
        const Hunk& h = hunks[i];
        const auto expected = Texts(m_expected, h.ea, h.eb);
        const auto found = Texts(m_found, h.fa, h.fb);
        if (h.OnlyExpected()) {
            const Index line = LineBefore(h.fa);
            add(DepartureKind::Missing, line, line, -1, expected, found);
        } else if (h.OnlyFound()) {
            const Index line = LineAt(h.fa);
            if (const std::optional<Index> copy = PresentCopy(h, hunks))
                add(DepartureKind::Twice, line, line, *copy, expected, found);
            else
                add(DepartureKind::Extra, line, line, -1, expected, found);
        } else {
            const Index line = LineAt(h.fa);
            add(DepartureKind::Changed, line, line, -1, expected, found);
        }
    }
    return departures;
}

ScriptFinding Comparison::Clamped(ScriptFinding finding) const {
    auto clamp = [&](Index line) { return std::clamp(line, Index{0}, m_editorLines - 1); };
    finding.line = clamp(finding.line);
    if (finding.otherLine >= 0)
        finding.otherLine = clamp(finding.otherLine);
    return finding;
}

// Where, among the first `pairs` lines of code, which match one for one,
// the editor's lines first stand lower or higher than the guide's: the
// lines without code (empty, or comment only) between two lines of code,
// or above the first, are more or fewer. The departure begins past as many
// of them as both sides have.
std::optional<ScriptFinding> Comparison::FirstShift(Index pairs) const {
    for (Index i = 0; i < pairs; ++i) {
        const Line &found = m_found[static_cast<std::size_t>(i)], &expected = m_expected[static_cast<std::size_t>(i)];
        const Index by = found.editorLine - expected.editorLine;
        if (by == 0)
            continue;
        const Index foundBefore = i > 0 ? m_found[static_cast<std::size_t>(i - 1)].editorLine : -1;
        const Index expectedBefore = i > 0 ? m_expected[static_cast<std::size_t>(i - 1)].editorLine : -1;
        ScriptFinding finding;
        finding.same = false;
        finding.kind = DepartureKind::Shifted;
        const Index foundGap = found.editorLine - foundBefore - 1, expectedGap = expected.editorLine - expectedBefore - 1;
        finding.line = foundBefore + 1 + std::min(foundGap, expectedGap);
        finding.by = by;
        return finding;
    }
    return std::nullopt;
}

ScriptFinding Comparison::FirstDifference(const std::vector<std::int32_t>& e, const std::vector<std::int32_t>& f, Index head) const {
    ScriptFinding finding;
    finding.same = false;
    const bool expectedLeft = head < static_cast<Index>(e.size()), foundLeft = head < static_cast<Index>(f.size());
    finding.kind = expectedLeft && foundLeft ? DepartureKind::Changed : expectedLeft ? DepartureKind::Missing : DepartureKind::Extra;
    finding.line = foundLeft ? LineAt(head) : LineBefore(head);
    finding.expected = Texts(m_expected, head, std::min<Index>(head + 3, static_cast<Index>(e.size())));
    finding.found = Texts(m_found, head, std::min<Index>(head + 3, static_cast<Index>(f.size())));
    return finding;
}

ScriptFinding Comparison::Run() {
    std::vector<std::int32_t> e, f;
    e.reserve(m_expected.size());
    f.reserve(m_found.size());
    for (const Line& line : m_expected)
        e.push_back(line.key);
    for (const Line& line : m_found)
        f.push_back(line.key);
    // The lines before the first departure match one for one; where they
    // stand decides whether the arrows are right down to it.
    const std::optional<std::vector<DiffStep>> steps = DiffLines(e, f, kMostChanges);
    if (!steps) {
        Index head = 0;
        while (head < static_cast<Index>(e.size()) && head < static_cast<Index>(f.size()) &&
               e[static_cast<std::size_t>(head)] == f[static_cast<std::size_t>(head)])
            ++head;
        return Clamped(FirstShift(head).value_or(FirstDifference(e, f, head)));
    }
    std::vector<Hunk> hunks = HunksOf(*steps);
    for (std::size_t h = 0; h < hunks.size(); ++h)
        Shift(hunks, h);
    if (const std::optional<ScriptFinding> shift = FirstShift(hunks.empty() ? static_cast<Index>(f.size()) : hunks.front().ea))
        return Clamped(*shift);
    if (hunks.empty())
        return {};
    std::vector<Departure> departures = Departures(hunks);
    const auto first = std::min_element(departures.begin(), departures.end(),
                                        [](const Departure& a, const Departure& b) { return a.order < b.order; });
    return Clamped(first->finding);
}

}  // namespace

const char* DepartureKindName(DepartureKind kind) {
    switch (kind) {
    case DepartureKind::Missing: return "missing";
    case DepartureKind::Extra: return "extra";
    case DepartureKind::Changed: return "changed";
    case DepartureKind::Moved: return "moved";
    case DepartureKind::Twice: return "twice";
    case DepartureKind::Shifted: return "shifted";
    }
    return "";
}

ScriptFinding CheckScript(std::string_view editorText, const ExpectedScript& expected) {
    return Comparison(editorText, expected).Run();
}
