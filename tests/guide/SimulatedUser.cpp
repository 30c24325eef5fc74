/*
 * Plays a user who follows the guide: every page visit is recorded in the guide's state, and the
 * edit its arrow asks for is made on a script held as lines. Beside that script stands a list of
 * blocks, from which the whole script can be laid out afresh, so the arrow's line and the edited
 * script are both checked against a second reckoning. The two must change together, and the
 * template has to be visited before blocks can be placed. A wrong visit makes the right one first,
 * then spoils the script alone and tells what the check should find. The menu choices offer walks
 * that fit the current state.
 */
#include "SimulatedUser.h"

#include <algorithm>
#include <iterator>
#include <regex>

#include "GuideStepTable.h"
#include "LineShape.h"
#include "Snippets.h"

namespace {

using S = StepType;

// The rows of blocks from the top of the script. The camera row stands for
// whichever camera code is in the script.
constexpr S kRows[] = {
    S::add_character, S::animation_character, S::add_ground, S::play_sound_file,  // set-up
    S::change_normal_camera,                                                      // camera
    S::pose_character, S::conflict_character, S::random_move, S::movable_range, S::operate_character,  // update
    S::disp_character, S::disp_ground,                                            // scene
    S::intersect_ground,                                                          // after present
};

// Kinds that can be in the script once for each object. The other kinds of block are there once at
// most, and their object number is kept at 0.
constexpr S kPerObjectRows[] = {
    S::add_character, S::animation_character, S::pose_character, S::conflict_character,
    S::random_move, S::operate_character, S::disp_character,
};

bool IsPerObject(S kind) {
    return std::find(std::begin(kPerObjectRows), std::end(kPerObjectRows), kind) != std::end(kPerObjectRows);
}

// The position in kRows, used as the sort key for blocks: add_character has rank 0 and the camera
// row rank 4. A kind that is not in kRows gets 13, one past the last row, so it falls into no
// section.
std::size_t RankOf(S kind) {
    return static_cast<std::size_t>(std::find(std::begin(kRows), std::end(kRows), kind) - std::begin(kRows));
}

// Where each section's blocks go in the template: in front of these
// template lines. The camera code is template lines 29 to 32.
constexpr std::size_t kSetUpAt = 23, kCameraFrom = 29, kCameraTo = 33, kUpdateAt = 33, kSceneAt = 35, kAfterPresentAt = 39;

enum class Act { Menu, Template, Paste, Remove, ReplaceCamera, AnimateDisplay, Rewrite };

// Ties a step to the kind of block it touches, which need not be its own kind: change_move_camera
// works on the change_normal_camera row, because one camera block stands for both.
struct StepAction {
    S type;
    Act act;
    S block;
    std::int32_t offset = 0;  // Rewrite: first marked line within the block
    // Needed for the camera, whose code is 4 lines in the template but 6 when it follows an
    // object, while the lines to rewrite keep their distance from the end.
    bool fromEnd = false;     // Rewrite: offset counts back from the block's end
};

// The first entry for a type is the one used. Note that modify_movable_range takes its block out
// just as delete_movable_range does; a new block comes in only with another movable_range step.
const StepAction kActions[] = {
    {S::index, Act::Menu, S::index},
    {S::addition, Act::Menu, S::index},
    {S::modification, Act::Menu, S::index},
    {S::deletion, Act::Menu, S::index},
    {S::change_camera, Act::Menu, S::index},
    {S::sound, Act::Menu, S::index},
    {S::ground, Act::Menu, S::index},
    {S::template_, Act::Template, S::template_},
    {S::add_character, Act::Paste, S::add_character},
    {S::disp_character, Act::Paste, S::disp_character},
    {S::animation_character, Act::Paste, S::animation_character},
    {S::pose_character, Act::Paste, S::pose_character},
    {S::operate_character, Act::Paste, S::operate_character},
    {S::conflict_character, Act::Paste, S::conflict_character},
    {S::random_move, Act::Paste, S::random_move},
    {S::play_sound_file, Act::Paste, S::play_sound_file},
    {S::add_ground, Act::Paste, S::add_ground},
    {S::disp_ground, Act::Paste, S::disp_ground},
    {S::intersect_ground, Act::Paste, S::intersect_ground},
    {S::movable_range, Act::Paste, S::movable_range},
    {S::change_normal_camera, Act::ReplaceCamera, S::change_normal_camera},
    {S::change_move_camera, Act::ReplaceCamera, S::change_normal_camera},
    {S::progress_character, Act::AnimateDisplay, S::disp_character, 3},
    {S::delete_character, Act::Remove, S::add_character},
    {S::erase_character, Act::Remove, S::disp_character},
    {S::delete_animation, Act::Remove, S::animation_character},
    {S::delete_pose, Act::Remove, S::pose_character},
    {S::delete_operate, Act::Remove, S::operate_character},
    {S::delete_conflict, Act::Remove, S::conflict_character},
    {S::delete_random_move, Act::Remove, S::random_move},
    {S::delete_sound_file, Act::Remove, S::play_sound_file},
    {S::delete_ground, Act::Remove, S::add_ground},
    {S::delete_disp_ground, Act::Remove, S::disp_ground},
    {S::delete_intersect_ground, Act::Remove, S::intersect_ground},
    {S::delete_movable_range, Act::Remove, S::movable_range},
    {S::modify_movable_range, Act::Remove, S::movable_range},
    {S::modify_character_pos, Act::Rewrite, S::add_character, 5},
    {S::modify_character_file, Act::Rewrite, S::add_character, 1},
    {S::modify_qua_file, Act::Rewrite, S::animation_character, 1},
    {S::modify_camera_pos, Act::Rewrite, S::change_normal_camera, 3, true},
    {S::modify_camera_deg, Act::Rewrite, S::change_normal_camera, 1, true},
    {S::modify_operate, Act::Rewrite, S::operate_character},
    {S::modify_conflict, Act::Rewrite, S::conflict_character},
    {S::modify_random_move, Act::Rewrite, S::random_move},
    {S::modify_sound_file, Act::Rewrite, S::play_sound_file},
    {S::modify_ground_file, Act::Rewrite, S::add_ground, 1},
};

// A type without an entry is treated as a menu page, which must leave the script alone. The
// fallback is static because a reference to it is returned.
const StepAction& ActionOf(S type) {
    for (const StepAction& a : kActions)
        if (a.type == type)
            return a;
    static const StepAction none{S::index, Act::Menu, S::index};
    return none;
}

std::vector<std::string> TemplateLines() { return SplitLines(FindSnippet(S::template_)->text); }

// What a user types over on a modify page: other file names, and other
// plain numbers for the arguments, not the object numbers inside hsid(...).
std::string EditValues(const std::string& line, std::mt19937& random) {
    // Only the first hit in a line is replaced, and none of the new names is itself looked for, so
    // a name changes once and then stays.
    static const std::pair<const char*, const char*> kFiles[] = {
        {"Jersey.sig", "Robot.sig"}, {"Walk.qua", "Run.qua"}, {"Ground.mqo", "Field.mqo"}, {"Bgm.mp3", "Song.mp3"}};
    std::string edited = line;
    for (const auto& [from, to] : kFiles)
        if (const std::size_t at = edited.find(from); at != std::string::npos)
            edited.replace(at, std::string(from).size(), to);
    // A number counts only behind a space or a comma, which passes over hsid(1) and scid1. What
    // follows it is only looked at, not consumed, so that in "0,0,0" the comma is still there to
    // open the next match.
    static const std::regex number("([ ,])(-?)[0-9]+(\\.[0-9]+)?(?=,|$| )");
    std::string out;
    std::size_t last = 0;
    for (std::sregex_iterator it(edited.begin(), edited.end(), number), end; it != end; ++it) {
        out.append(edited, last, static_cast<std::size_t>(it->position()) - last);
        // Keeps the separator and the fraction, drops the old sign and draws a new sign and a
        // whole part from 0 to 4999: " -35.5" can become " 1200.5". The line keeps its shape, as
        // the check ignores values.
        out += (*it)[1].str() + (random() % 2 ? "-" : "") + std::to_string(random() % 5000) + (*it)[3].str();
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    return out + edited.substr(last);
}

std::string Describe(const char* what, std::int32_t expected, std::int32_t actual) {
    return std::string(what) + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual);
}

}  // namespace

// Only a line that ends in CRLF is returned; text behind the last CRLF is dropped.
// "a\r\n\r\nb\r\n" gives "a", "" and "b", with no empty line at the end.
std::vector<std::string> SplitLines(const std::string& crlfText) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t end; (end = crlfText.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(crlfText.substr(pos, end - pos));
    return lines;
}

// The template brings its own camera code, so that is a block from the start. Without it a camera
// step would have nothing to replace, and Layout would leave the camera lines out. Its paste
// number 0 comes before every pasted block.
SimulatedUser::SimulatedUser() {
    const auto t = TemplateLines();
    m_blocks.push_back({S::change_normal_camera, 0, 0, {t.begin() + kCameraFrom, t.begin() + kCameraTo}});
}

// Builds the script that the template and m_blocks call for, empty before the template is in. If
// wanted is given, its first line and height go to placed; it is compared by address, so it must
// point into m_blocks. When it is not met, placed is left as it was.
std::vector<std::string> SimulatedUser::Layout(const Block* wanted, Placed* placed) const {
    if (!m_hasTemplate)
        return {};
    std::vector<const Block*> ordered;
    for (const Block& b : m_blocks)
        ordered.push_back(&b);
    // Sorts by row, then by paste order within a row, so a second object's load block comes below
    // the first one's. Pointers are sorted, so m_blocks keeps its own order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Block* a, const Block* b) {
        return RankOf(a->kind) != RankOf(b->kind) ? RankOf(a->kind) < RankOf(b->kind) : a->pasted < b->pasted;
    });

    const auto t = TemplateLines();
    std::vector<std::string> script;
    auto templateLines = [&](std::size_t from, std::size_t to) { script.insert(script.end(), t.begin() + from, t.begin() + to); };
    auto blocks = [&](S firstRow, S lastRow) {
        for (const Block* b : ordered)
            if (RankOf(b->kind) >= RankOf(firstRow) && RankOf(b->kind) <= RankOf(lastRow)) {
                // Taken before the block's lines are appended, while the size of the script is
                // still the block's first line.
                if (b == wanted)
                    *placed = {static_cast<std::int32_t>(script.size()), static_cast<std::int32_t>(b->lines.size())};
                script.insert(script.end(), b->lines.begin(), b->lines.end());
            }
    };
    // With one object loaded and displayed, the 8 load lines stand at 23 to 30, six template lines
    // at 31 to 36, the camera at 37 to 40, two template lines at 41 and 42, and the display block
    // from 43 on.
    templateLines(0, kSetUpAt);
    blocks(S::add_character, S::play_sound_file);
    templateLines(kSetUpAt, kCameraFrom);
    blocks(S::change_normal_camera, S::change_normal_camera);
    blocks(S::pose_character, S::operate_character);
    templateLines(kCameraTo, kSceneAt);
    blocks(S::disp_character, S::disp_ground);
    templateLines(kSceneAt, kAfterPresentAt);
    blocks(S::intersect_ground, S::intersect_ground);
    templateLines(kAfterPresentAt, t.size());
    static_assert(kUpdateAt == kCameraTo, "update blocks follow the camera code");
    return script;
}

// For kinds that are not per object the object number is ignored. Returns null if there is no such
// block; the pointer holds only until m_blocks is next changed.
const SimulatedUser::Block* SimulatedUser::Find(S kind, std::int32_t object) const {
    for (const Block& b : m_blocks)
        if (b.kind == kind && (!IsPerObject(kind) || b.object == object))
            return &b;
    return nullptr;
}

// The cast is allowed because this overload runs on a non-const user, whose blocks are not const
// either.
SimulatedUser::Block* SimulatedUser::Find(S kind, std::int32_t object) {
    return const_cast<Block*>(static_cast<const SimulatedUser*>(this)->Find(kind, object));
}

// Lays out the whole script to find one block. If the block is not there the default Placed comes
// back, which Visit recognises by its negative line.
SimulatedUser::Placed SimulatedUser::Where(S kind, std::int32_t object) const {
    Placed placed;
    if (const Block* wanted = Find(kind, object))
        Layout(wanted, &placed);
    return placed;
}

// Returns an empty string if the arrow and the resulting script are as expected, else what
// differs. After an error the blocks and the script may disagree, since a paste lists its block
// before the arrow is checked, so the user should not be led further.
std::string SimulatedUser::Visit(PageVisit visit) {
    const StepArguments args = ArgumentsOf(visit.type);
    // The step is recorded first, because the arrow and the snippet read below are those of the
    // latest step. For a step on the newest object -1 is passed, and the number really used is
    // read back from the recorded step.
    m_state.RecordStep(args.newest ? -1 : visit.object, visit.type, args.mode, args.lineCount);
    const RecordedStep& step = m_state.LatestStep();
    const StepAction& action = ActionOf(visit.type);
    const std::int32_t object = IsPerObject(action.block) ? step.m_object : 0;
    const auto fragment = SplitLines(m_state.BuildSnippet(false));
    const auto scriptSize = static_cast<std::int32_t>(m_script.size());
    std::string error;

    switch (action.act) {
    case Act::Menu:
        if (!m_state.LatestStepHasNoArrow())
            error = "a menu page shows an arrow";
        break;

    case Act::Template:
        if (step.m_line != 0 || step.m_mode != EditInsert || !m_script.empty())
            return "the template goes into the empty editor at the first line";
        m_script = fragment;
        m_hasTemplate = true;
        break;

    case Act::Paste: {
        m_blocks.push_back({action.block, object, ++m_pasteCount, fragment});
        const Placed where = Where(action.block, object);
        if (step.m_mode != EditInsert)
            return "a new block is pasted, not " + std::to_string(step.m_mode);
        if (step.m_line != where.line)
            return Describe("line to paste at", where.line, step.m_line);
        m_script.insert(m_script.begin() + step.m_line, fragment.begin(), fragment.end());
        break;
    }

    case Act::Remove: {
        const Placed where = Where(action.block, object);
        if (where.line < 0)
            return "nothing to delete";
        // The block's place and height are reckoned from m_blocks, so an arrow that marks one line
        // too many or too few is caught before anything is erased.
        if (step.m_mode != EditDelete || step.m_line != where.line || step.m_lineCount != where.height)
            return Describe("first line to delete", where.line, step.m_line) + "; " + Describe("lines to delete", where.height, step.m_lineCount);
        if (step.m_line + step.m_lineCount > scriptSize)
            return "the marked lines run past the script";
        m_script.erase(m_script.begin() + step.m_line, m_script.begin() + step.m_line + step.m_lineCount);
        // Find gives a pointer, and its distance from the start of the vector's storage turns it
        // into the iterator that erase needs.
        m_blocks.erase(m_blocks.begin() + (Find(action.block, object) - m_blocks.data()));
        break;
    }

    case Act::ReplaceCamera: {
        const Placed where = Where(action.block, object);
        if (step.m_mode != EditReplace || step.m_line != where.line || step.m_lineCount != where.height)
            return Describe("camera line", where.line, step.m_line) + "; " + Describe("camera lines", where.height, step.m_lineCount);
        // Erases and inserts rather than overwriting, since the new camera code may have another
        // number of lines, such as 6 in place of 4. The block stays listed and only its lines
        // change, so it keeps its row.
        m_script.erase(m_script.begin() + step.m_line, m_script.begin() + step.m_line + step.m_lineCount);
        m_script.insert(m_script.begin() + step.m_line, fragment.begin(), fragment.end());
        Find(action.block, object)->lines = fragment;
        break;
    }

    case Act::AnimateDisplay: {
        const Placed where = Where(action.block, object);
        if (where.line < 0)
            return "no display block to animate";
        // Exactly one line is swapped for one line, which keeps the lines below in place. A
        // display block at 61 has its render line at 64.
        if (step.m_mode != EditReplace || step.m_line != where.line + action.offset || step.m_lineCount != 1 || fragment.size() != 1)
            return Describe("render line", where.line + action.offset, step.m_line);
        m_script[static_cast<std::size_t>(step.m_line)] = fragment[0];
        Find(action.block, object)->lines[static_cast<std::size_t>(action.offset)] = fragment[0];
        break;
    }

    case Act::Rewrite: {
        const Placed where = Where(action.block, object);
        if (where.line < 0)
            return "no block to rewrite";
        // From the end: a 4-line camera at 29 has its position line at 29 + 4 - 3 = 30, and a
        // 6-line one at 51 has it at 54.
        const std::int32_t expected = action.fromEnd ? where.line + where.height - action.offset : where.line + action.offset;
        if (step.m_mode != EditReplace || step.m_line != expected)
            return Describe("line to rewrite", expected, step.m_line);
        if (step.m_line + step.m_lineCount > where.line + where.height)
            return "the marked lines run out of the block";
        Block& block = *Find(action.block, object);
        for (std::int32_t line = step.m_line; line < step.m_line + step.m_lineCount; ++line) {
            std::string& typed = m_script[static_cast<std::size_t>(line)];
            typed = EditValues(typed, m_random);
            // The typed values are random, so the block must take over the very same line;
            // otherwise the comparison with Layout below would fail. Subtracting where.line turns
            // a script line into an index within the block.
            block.lines[static_cast<std::size_t>(line - where.line)] = typed;
        }
        break;
    }
    }

    // Runs for menu pages too, where it shows that the script still matches. Before the template
    // both sides are empty.
    if (error.empty() && m_script != Layout())
        error = "the script no longer has the blocks where they belong";
    return error;
}

// Lines at the edges of the sections that kind does not belong to, where a block could be pasted
// by mistake. The landmarks are looked up in m_script as it stands, so their text must be
// unchanged; a missing one would count as the end of the script. At least five points are left for
// any kind.
std::vector<std::int32_t> SimulatedUser::OtherSectionsPastePoints(S kind) const {
    auto lineOf = [&](const char* text) {
        return static_cast<std::int32_t>(std::find(m_script.begin(), m_script.end(), text) - m_script.begin());
    };
    struct SectionPoints {
        S firstRow, lastRow;
        std::vector<std::int32_t> points;
    };
    const SectionPoints sections[] = {
        {S::add_character, S::play_sound_file, {lineOf("\tE3DInit 0, -1, 0, 16, 0, scid1") + 1, lineOf("\tchkfps1 = 0") - 1}},
        {S::pose_character, S::operate_character, {lineOf("\tE3DBeginScene scid1") - 1}},
        {S::disp_character, S::disp_ground, {lineOf("\tE3DBeginScene scid1") + 1, lineOf("\tE3DEndScene") - 1}},
        {S::intersect_ground, S::intersect_ground, {lineOf("\tE3DPresent scid1") + 1, lineOf("\twaitbyfps 60, chkfps1") - 1}},
    };
    std::vector<std::int32_t> points;
    // Skips the section whose rows include kind, because a block pasted there could be in its
    // right place.
    for (const SectionPoints& section : sections)
        if (RankOf(kind) < RankOf(section.firstRow) || RankOf(kind) > RankOf(section.lastRow))
            points.insert(points.end(), section.points.begin(), section.points.end());
    return points;
}

// An empty line fewer above a line of code leaves the lines of code from it
// on one line higher than the guide's; an empty line or a comment line more
// leaves them one lower, and the check names the line past the empty lines
// the guide has there. Either way that is the next line of code as it
// stood before the slip, less one for a line taken away.
std::optional<SeededMistake> SimulatedUser::SlipInLines(Mistake mistake) {
    auto hasCode = [](const std::string& line) { return !TrimmedLine(line).empty(); };
    const auto lastCode = std::find_if(m_script.rbegin(), m_script.rend(), hasCode);
    if (lastCode == m_script.rend())
        return std::nullopt;
    // The reverse distance is the index of the last line of code plus one. Slips stay above this
    // point because empty lines below the last code are no departure.
    const auto codeEnd = static_cast<std::int32_t>(m_script.rend() - lastCode);  // past the last line of code
    // Finds a line of code for any start below codeEnd, as the last line of code is still ahead or
    // is the start itself.
    auto nextCode = [&](std::int32_t from) {
        return static_cast<std::int32_t>(std::find_if(m_script.begin() + from, m_script.end(), hasCode) - m_script.begin());
    };
    switch (mistake) {
    case Mistake::RemoveEmptyLine: {
        std::vector<std::int32_t> empty;
        for (std::int32_t i = 0; i < codeEnd; ++i)
            if (!hasCode(m_script[static_cast<std::size_t>(i)]))
                empty.push_back(i);
        if (empty.empty())
            return std::nullopt;
        const std::int32_t line = empty[m_random() % empty.size()];
        const std::int32_t next = nextCode(line);
        m_script.erase(m_script.begin() + line);
        return SeededMistake{"shifted", next - 1, -1, -1};
    }
    case Mistake::AddEmptyLine:
    case Mistake::AddCommentLine: {
        const auto at = static_cast<std::int32_t>(m_random() % static_cast<std::uint32_t>(codeEnd));
        const std::int32_t next = nextCode(at);
        m_script.insert(m_script.begin() + at, mistake == Mistake::AddEmptyLine ? "" : "\t; ここから自分で");
        // The line number from before the insertion is right here: with a line put in at 45 and
        // the next code on 46, that code moves to 47, but the shift is told at 46.
        return SeededMistake{"shifted", next, -1, 1};
    }
    case Mistake::CommentAtLineEnd: {
        const std::int32_t line = nextCode(static_cast<std::int32_t>(m_random() % static_cast<std::uint32_t>(codeEnd)));
        // Comments are not compared, so the check must still say the same. One of the two endings
        // holds a quoted value, which must not be taken for a string of the code.
        m_script[static_cast<std::size_t>(line)] += m_random() % 2 ? " ; 前の値: \"10\"" : "\t// 覚え書き";
        return SeededMistake{"same"};
    }
    default: return std::nullopt;
    }
}

// Makes the visit correctly, then one slip in m_script, and returns the finding to expect. Gives
// nothing if the visit fails or offers no chance for this slip. The state and m_blocks go on as if
// no slip had been made, so a later Visit would compare against the wrong script; use a copy of
// the user.
std::optional<SeededMistake> SimulatedUser::VisitWrongly(PageVisit visit, Mistake mistake) {
    const StepAction& action = ActionOf(visit.type);
    if (mistake == Mistake::RemoveEmptyLine || mistake == Mistake::AddEmptyLine || mistake == Mistake::AddCommentLine ||
        mistake == Mistake::CommentAtLineEnd) {
        if (!Visit(visit).empty() || !m_hasTemplate)
            return std::nullopt;
        return SlipInLines(mistake);
    }
    if (mistake == Mistake::DeleteBlock) {
        if (!Visit(visit).empty() || !m_hasTemplate || m_blocks.empty())
            return std::nullopt;
        // Any block may be drawn, the camera code included. It stays in m_blocks, since only the
        // script is to lack it.
        const Block& block = m_blocks[m_random() % m_blocks.size()];
        const Placed where = Where(block.kind, block.object);
        m_script.erase(m_script.begin() + where.line, m_script.begin() + where.line + where.height);
        return SeededMistake{"missing", where.line};
    }

    const bool pastes = action.act == Act::Paste && m_hasTemplate;
    const bool replaces = action.act == Act::ReplaceCamera || action.act == Act::AnimateDisplay;
    // Skipping a replacement needs a step that replaces, and the remaining slips need a paste. On
    // any other step the visit is still made, so the user moves on, but without a slip.
    if (mistake == Mistake::SkipReplacement ? !replaces : !pastes) {
        Visit(visit);
        return std::nullopt;
    }

    const std::vector<std::string> before = m_script;
    if (!Visit(visit).empty())
        return std::nullopt;
    const RecordedStep& step = m_state.LatestStep();
    const auto fragment = SplitLines(m_state.BuildSnippet(false));
    const auto height = static_cast<std::int32_t>(fragment.size());
    switch (mistake) {
    case Mistake::ForgetPaste:
        // Puts back the script without the block, while the recorded state goes on expecting it.
        m_script = before;
        return SeededMistake{"missing", step.m_line};
    case Mistake::PasteTwice:
        m_script.insert(m_script.begin() + step.m_line + height, fragment.begin(), fragment.end());
        // The second copy goes right below the first. Both lines are one past the block's start
        // because the block opens with an empty line and the first line of code is what gets
        // named: 23 + 8 + 1 = 32 and 24 for a load block.
        return SeededMistake{"twice", step.m_line + height + 1, step.m_line + 1};
    case Mistake::PasteElsewhere: {
        // Must come before the points are looked up, as these are lines of the script without the
        // right paste.
        m_script = before;
        const std::vector<std::int32_t> points = OtherSectionsPastePoints(action.block);
        const std::int32_t point = points[m_random() % points.size()];
        m_script.insert(m_script.begin() + point, fragment.begin(), fragment.end());
        // The second number is the block's right place in the editor as it now is. A 4-line
        // display block meant for 43 but pasted at 23 pushes that place down to 47; pasted further
        // down, it leaves it at 43.
        return SeededMistake{"moved", point + 1, point < step.m_line ? step.m_line + height : step.m_line};
    }
    case Mistake::SkipReplacement: {
        // The first marked line that the replacement would have changed.
        const std::vector<std::string> after = m_script;
        m_script = before;
        for (std::int32_t i = 0;; ++i) {
            const auto line = static_cast<std::size_t>(step.m_line + i);
            // Ends at the shorter of the old and new code, which also keeps both lookups below
            // within the lines concerned. If one is longer, the first line past the common part is
            // the change.
            if (i >= height || i >= step.m_lineCount) {
                if (height == step.m_lineCount)
                    return std::nullopt;  // nothing to replace: the lines already read so
                return SeededMistake{"changed", step.m_line + i};
            }
            // Compares shapes, not text, because lines that differ only in their values are the
            // same to the check.
            if (LineShape(TrimmedLine(before[line])) != LineShape(TrimmedLine(after[line])))
                return SeededMistake{"changed", step.m_line + i};
        }
    }
    // These were dealt with before the switch and do not get this far.
    case Mistake::DeleteBlock:
    case Mistake::RemoveEmptyLine:
    case Mistake::AddEmptyLine:
    case Mistake::AddCommentLine:
    case Mistake::CommentAtLineEnd: break;
    }
    return std::nullopt;
}

// Ends every line in CRLF, the last one too, so SplitLines gives the same lines back.
std::string SimulatedUser::ScriptText() const {
    std::string text;
    for (const std::string& line : m_script)
        text += line + "\r\n";
    return text;
}

// Each choice is a walk of pages to be visited in order. The flags decide what is offered, so that
// a walk does not add a part twice or act on one that is absent.
std::vector<std::vector<PageVisit>> MenuChoices(const GuideState& s) {
    std::vector<std::vector<PageVisit>> choices;
    // Ends each walk on the index page, from which the next one can start.
    auto offer = [&](std::vector<PageVisit> pages) {
        pages.push_back({S::index});
        choices.push_back(std::move(pages));
    };

    // Offered in any state, so the list is never empty and a random draw from it is possible.
    offer({{S::add_character}, {S::disp_character}});
    for (std::int32_t n = 0; n < s.Flags().ObjectCount(); ++n) {
        // Object numbers can have gaps, so a number below the count need not stand for an existing
        // object.
        if (!s.Flags().ObjectExists(n))
            continue;
        const bool animated = s.Flags().ObjectAnimated(n), operated = s.Flags().ObjectOperated(n), collides = s.Flags().ObjectCollides(n),
                   wanders = s.Flags().ObjectWanders(n);
        // One walk brings in the animation block, the pose block and the animated render line
        // together, so a later walk can remove or modify them on the strength of one flag.
        if (!animated)
            offer({{S::addition, n}, {S::animation_character, n}, {S::pose_character, n}, {S::progress_character, n}});
        if (!operated)
            offer({{S::addition, n}, {S::operate_character, n}});
        if (!collides)
            offer({{S::addition, n}, {S::conflict_character, n}});
        if (!wanders)
            offer({{S::addition, n}, {S::random_move, n}});

        offer({{S::modification, n}, {S::modify_character_pos, n}});
        offer({{S::modification, n}, {S::modify_character_file, n}});
        if (animated)
            offer({{S::modification, n}, {S::modify_qua_file, n}});
        if (operated)
            offer({{S::modification, n}, {S::modify_operate, n}});
        if (collides)
            offer({{S::modification, n}, {S::modify_conflict, n}});
        if (wanders)
            offer({{S::modification, n}, {S::modify_random_move, n}});

        // An object can go only once nothing else is attached to it; otherwise blocks that use its
        // handle would stay behind. The display block goes first, then the load block.
        if (!animated && !operated && !collides && !wanders)
            offer({{S::deletion, n}, {S::erase_character, n}, {S::delete_character, n}});
        if (operated)
            offer({{S::deletion, n}, {S::delete_operate, n}});
        if (animated)
            offer({{S::deletion, n}, {S::delete_pose, n}, {S::delete_animation, n}});
        if (collides)
            offer({{S::deletion, n}, {S::delete_conflict, n}});
        if (wanders)
            offer({{S::deletion, n}, {S::delete_random_move, n}});

        offer({{S::change_camera}, {S::change_move_camera, n}});
    }

    if (!s.Flags().hasGround) {
        offer({{S::ground}, {S::add_ground}, {S::disp_ground}});
    } else {
        if (!s.Flags().groundCollision) {
            offer({{S::ground}, {S::intersect_ground}});
            // Offered only without ground collision, so the intersect_ground block does not
            // outlive the ground it needs.
            offer({{S::ground}, {S::delete_disp_ground}, {S::delete_ground}});
        } else {
            offer({{S::ground}, {S::delete_intersect_ground}});
        }
        offer({{S::ground}, {S::modify_ground_file}});
        if (!s.Flags().hasMovableRange) {
            offer({{S::ground}, {S::movable_range}});
        } else {
            // This walk ends with the block removed, as its step is a Remove in kActions.
            offer({{S::ground}, {S::modify_movable_range}});
            offer({{S::ground}, {S::delete_movable_range}});
        }
    }

    // Need no condition, because some camera code is in the script from the template on.
    offer({{S::change_camera}, {S::modify_camera_pos}});
    offer({{S::change_camera}, {S::modify_camera_deg}});
    offer({{S::change_camera}, {S::change_normal_camera}});

    if (s.Flags().soundState == GuideFlags::kNoSound) {
        offer({{S::sound}, {S::play_sound_file}});
    } else {
        offer({{S::sound}, {S::modify_sound_file}});
        offer({{S::sound}, {S::delete_sound_file}});
    }
    return choices;
}
