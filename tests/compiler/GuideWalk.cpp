/*
 * Plays a user who follows the guide, keeping the editor's lines in step with the guide's state.
 * Open finds a page's arguments in kPages, records the step in the state, and CarryOut then
 * inserts, replaces or deletes lines where that step points. Choices reads the same state and
 * lists the page sequences that make sense next. The pages of a sequence have to be opened in
 * their order, since each step works on the state and lines left by the ones before it.
 */
#include "GuideWalk.h"

#include <regex>

namespace {

// The router's arguments for each page: whether the object comes from the
// page's name, the arrow's edit mode and the lines it covers.
struct PageArguments {
    StepType type;
    bool objectFromPage;
    std::int32_t mode;
    std::int32_t lines;
};

// Searched from the top by type, so the order matters for the first row alone: it also serves
// types that have no row.
constexpr PageArguments kPages[] = {
    {StepType::index, false, 0, 0},
    {StepType::template_, false, 0, 45},
    {StepType::add_character, false, 0, 8},
    {StepType::disp_character, false, 0, 4},
    {StepType::delete_character, true, 2, 8},
    {StepType::erase_character, true, 2, 4},
    {StepType::delete_animation, true, 2, 6},
    {StepType::delete_pose, true, 2, 2},
    {StepType::modify_character_pos, true, 1, 3},
    {StepType::modify_camera_pos, true, 1, 1},
    {StepType::modify_camera_deg, true, 1, 1},
    {StepType::modify_character_file, true, 1, 1},
    {StepType::modify_qua_file, true, 1, 1},
    {StepType::animation_character, true, 0, 6},
    {StepType::pose_character, true, 0, 2},
    {StepType::progress_character, true, 1, 1},
    {StepType::operate_character, true, 0, 8},
    {StepType::delete_operate, true, 2, 8},
    {StepType::addition, true, 0, 0},
    {StepType::modification, true, 0, 0},
    {StepType::deletion, true, 0, 0},
    {StepType::change_camera, false, 0, 0},
    {StepType::change_normal_camera, true, 1, 4},
    {StepType::change_move_camera, true, 1, 6},
    {StepType::random_move, true, 0, 4},
    {StepType::delete_random_move, true, 2, 4},
    {StepType::sound, true, 0, 0},
    {StepType::play_sound_file, true, 0, 4},
    {StepType::modify_sound_file, true, 1, 4},
    {StepType::delete_sound_file, true, 2, 4},
    {StepType::modify_operate, true, 1, 8},
    {StepType::ground, false, 0, 0},
    {StepType::add_ground, false, 0, 2},
    {StepType::disp_ground, false, 0, 4},
    {StepType::intersect_ground, false, 0, 10},
    {StepType::modify_ground_file, false, 1, 1},
    {StepType::delete_ground, false, 2, 2},
    {StepType::delete_disp_ground, false, 2, 4},
    {StepType::delete_intersect_ground, false, 2, 10},
    {StepType::movable_range, false, 0, 18},
    {StepType::delete_movable_range, false, 2, 18},
    {StepType::modify_movable_range, false, 2, 18},
    {StepType::conflict_character, true, 0, 1},
    {StepType::delete_conflict, true, 2, 18},
    {StepType::modify_conflict, true, 1, 18},
    {StepType::modify_random_move, true, 1, 4},
};

const PageArguments& ArgumentsOf(StepType type) {
    for (const PageArguments& page : kPages)
        if (page.type == type)
            return page;
    // A type without a row is recorded like the index page: no object, mode 0 and no lines.
    return kPages[0];
}

// Text after the last CR LF is dropped: "a\r\nb" gives just "a". An empty text gives an empty
// list, which CarryOut relies on to tell a page without a fragment.
std::vector<std::string> SplitLines(const std::string& crlfText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = crlfText.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(crlfText.substr(start, end - start));
    return lines;
}

// What a user types over on a modify page: the file names and the plain
// numbers of the arguments, not the object numbers inside hsid(...).
std::string EditValues(const std::string& line, std::mt19937& random) {
    // The swap goes one way, so a line edited a second time keeps its new file name while its
    // numbers change again.
    static const std::pair<const char*, const char*> kFiles[] = {
        {"Jersey.sig", "Robot.sig"}, {"Walk.qua", "Run.qua"}, {"Ground.mqo", "Field.mqo"}, {"Bgm.mp3", "Song.mp3"}};
    std::string edited = line;
    for (const auto& [from, to] : kFiles)
        if (const std::size_t at = edited.find(from); at != std::string::npos)
            edited.replace(at, std::string(from).size(), to);
    // A number counts if a space or comma stands before it and a comma, a space or the end
    // follows. In "hsid(0),10,-2.5" that matches ",10" and ",-2.5" but not the 0 after the
    // bracket. The lookahead leaves the following comma unread, so it can open the next match.
    static const std::regex number("([ ,])(-?)[0-9]+(\\.[0-9]+)?(?=,|$| )");
    std::string out;
    std::sregex_iterator it(edited.begin(), edited.end(), number), end;
    std::size_t last = 0;
    for (; it != end; ++it) {
        // Copies the text between the previous match and this one unchanged.
        out.append(edited, last, static_cast<std::size_t>(it->position()) - last);
        // The separator and any decimals stay, the old sign is dropped, and the whole part becomes
        // 0 to 4999: ",-2.5" may turn into ",731.5".
        out += (*it)[1].str() + (random() % 2 ? "-" : "") + std::to_string(random() % 5000) + (*it)[3].str();
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    // The rest after the last match, or the whole line if nothing matched.
    return out + edited.substr(last);
}

}  // namespace

// The walk begins with the template page opened from the home page and a return to it, so later
// pages find the template's step already carried out.
GuideWalk::GuideWalk() { Open({{StepType::index}, {StepType::template_}, {StepType::index}}); }

void GuideWalk::Open(Visit visit) {
    const PageArguments& page = ArgumentsOf(visit.type);
    // Pages that don't take an object from their name get -1, whatever the visit holds. The step
    // must be recorded before CarryOut, which works on the latest one.
    m_state.RecordStep(page.objectFromPage ? visit.object : -1, visit.type, page.mode, page.lines);
    CarryOut();
}

void GuideWalk::Open(const std::vector<Visit>& visits) {
    for (const Visit& visit : visits)
        Open(visit);
}

void GuideWalk::CarryOut() {
    if (m_state.LatestStepHasNoArrow())
        return;
    const CHistory& step = m_state.LatestStep();
    const auto at = static_cast<std::size_t>(step.m_line);
    const std::vector<std::string> fragment = SplitLines(m_state.BuildSnippet(false));
    // The marked lines may reach past the end of the text, so the count is cut to what is left:
    // with 14 lines, an arrow at 10 and 8 marked lines, 4 remain. The inner min keeps the unsigned
    // subtraction from wrapping when the arrow lies beyond the last line, and the count is then 0.
    const std::size_t count = std::min(static_cast<std::size_t>(step.m_lineCount), m_lines.size() - std::min(at, m_lines.size()));
    switch (step.m_mode) {
    case EditInsert: m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), fragment.begin(), fragment.end()); break;
    case EditReplace:
        // No fragment to paste means that the user edits the marked lines where they are, so their
        // number stays the same.
        if (fragment.empty()) {
            for (std::size_t i = at; i < at + count; ++i)
                m_lines[i] = EditValues(m_lines[i], m_random);
        } else {
            // The old lines go first. Inserting before erasing would push them down, and the erase
            // would hit the new fragment instead.
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at), m_lines.begin() + static_cast<std::ptrdiff_t>(at + count));
            m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), fragment.begin(), fragment.end());
        }
        break;
    case EditDelete:
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at), m_lines.begin() + static_cast<std::ptrdiff_t>(at + count));
        break;
    }
}

// Ends the last line with CR LF as well, so SplitLines would give back the same lines.
std::string GuideWalk::Script() const {
    std::string text;
    for (const std::string& line : m_lines)
        text += line + "\r\n";
    return text;
}

// What an object or the ground lacks can be added, and what it has can be changed or deleted. The
// answer holds for the present state and has to be asked for again after a sequence has been
// opened.
std::vector<std::vector<Visit>> GuideWalk::Choices() const {
    const GuideState& s = m_state;
    using T = StepType;
    std::vector<std::vector<Visit>> choices;
    auto offer = [&](std::vector<Visit> visits) {
        // Every sequence starts from the home page, so it is put in front here and left out of the
        // lists below.
        visits.insert(visits.begin(), Visit{T::index});
        choices.push_back(std::move(visits));
    };
    offer({{T::add_character}, {T::disp_character}});
    for (std::int32_t n = 0; n < s.ObjectCount(); ++n) {
        // The numbers run over gaps: one whose object is gone is passed over, and the others keep
        // theirs.
        if (!s.ObjectExists(n))
            continue;
        const bool animated = s.ObjectAnimated(n), operated = s.ObjectOperated(n);
        const bool collides = s.ObjectCollides(n), wanders = s.ObjectWanders(n);
        if (!animated)
            offer({{T::addition, n}, {T::animation_character, n}, {T::pose_character, n}, {T::progress_character, n}});
        if (!operated)
            offer({{T::addition, n}, {T::operate_character, n}});
        if (!collides)
            offer({{T::addition, n}, {T::conflict_character, n}});
        if (!wanders)
            offer({{T::addition, n}, {T::random_move, n}});
        // An object can go once nothing hangs on it. One that is animated and operated needs both
        // of those deletions first, in separate sequences.
        if (!animated && !operated && !collides && !wanders)
            offer({{T::deletion, n}, {T::erase_character, n}, {T::delete_character, n}});
        if (operated)
            offer({{T::deletion, n}, {T::delete_operate, n}});
        // Undone in the reverse order of adding: the pose goes before the animation it was added
        // after.
        if (animated)
            offer({{T::deletion, n}, {T::delete_pose, n}, {T::delete_animation, n}});
        if (collides)
            offer({{T::deletion, n}, {T::delete_conflict, n}});
        if (wanders)
            offer({{T::deletion, n}, {T::delete_random_move, n}});
        // Position and model file belong to any existing object, so these two need no further
        // condition.
        offer({{T::modification, n}, {T::modify_character_pos, n}});
        offer({{T::modification, n}, {T::modify_character_file, n}});
        if (animated)
            offer({{T::modification, n}, {T::modify_qua_file, n}});
        if (operated)
            offer({{T::modification, n}, {T::modify_operate, n}});
        if (collides)
            offer({{T::modification, n}, {T::modify_conflict, n}});
        if (wanders)
            offer({{T::modification, n}, {T::modify_random_move, n}});
        // This camera page carries an object's number, so it is offered once for each existing
        // object, unlike the camera pages below the loop.
        offer({{T::change_camera}, {T::change_move_camera, n}});
    }
    offer({{T::change_camera}, {T::modify_camera_pos}});
    offer({{T::change_camera}, {T::modify_camera_deg}});
    offer({{T::change_camera}, {T::change_normal_camera}});
    // One sound at a time: while there is one, it can be changed or deleted but no second one
    // added.
    if (s.SoundState() == GuideState::kNoSound) {
        offer({{T::sound}, {T::play_sound_file}});
    } else {
        offer({{T::sound}, {T::modify_sound_file}});
        offer({{T::sound}, {T::delete_sound_file}});
    }
    if (!s.HasGround()) {
        offer({{T::ground}, {T::add_ground}, {T::disp_ground}});
    } else {
        // The ground can't be deleted while its collision is in the script. That has to go first,
        // and the next call then offers the ground's own deletion.
        if (!s.GroundCollision()) {
            offer({{T::ground}, {T::intersect_ground}});
            offer({{T::ground}, {T::delete_disp_ground}, {T::delete_ground}});
        } else {
            offer({{T::ground}, {T::delete_intersect_ground}});
        }
        offer({{T::ground}, {T::modify_ground_file}});
        // A movable range is offered only with a ground present, and one at most.
        if (!s.HasMovableRange()) {
            offer({{T::ground}, {T::movable_range}});
        } else {
            offer({{T::ground}, {T::modify_movable_range}});
            offer({{T::ground}, {T::delete_movable_range}});
        }
    }
    return choices;
}
