/*
 * Ties the beginning of a page name to the step its visit records, together with the edit mode and
 * the number of lines the step covers. The Row helpers build the table's entries, taking the line
 * count from the block table unless a row gives its own. MatchRoute then scans the table from the
 * top and reads the object number from what follows the keyword.
 */
#include "RoutingTable.h"

#include "EditMode.h"
#include "ObjectNumber.h"
#include "ScriptBlocks.h"

namespace {

using O = StepObject;
using T = StepType;
// Rows for the newest object all use `_`. Some O::Page rows do as well, such as "sound": their
// number belongs to the recorded step but is not meant for the writer.
constexpr bool N = true;   // the writer is given the page's number
constexpr bool _ = false;

// A row whose arrow covers the lines the block table gives its step.
constexpr RouteRow Row(std::string_view keyword, O object, T type, std::int32_t mode, bool number) {
    // The line count is not repeated in the table, so a change to the step's block in LinesOfStep
    // carries over to its row.
    return {keyword, object, type, mode, LinesOfStep(type), number};
}

// A row with a line count of its own: the template's lines (it fills the
// empty editor), and the collision block, whose insert arrow marks one line.
constexpr RouteRow Row(std::string_view keyword, O object, T type, std::int32_t mode, bool number,
                       std::int32_t lineCount) {
    // The sixth argument selects this overload; "template" passes 45 and "conflict_character"
    // passes 1.
    return {keyword, object, type, mode, lineCount, number};
}

}  // namespace

// The first keyword that begins the name wins, so a keyword that extends another must stand above
// it: a "ground_file" row placed below "ground" would never be reached, and its page would match
// "ground" with number 0. At present no keyword begins another. The size must agree with the
// declaration in the header and with the rows listed. With fewer rows than the size, the rest
// would be zero-filled, and their empty keywords would match every name that got that far.
const RouteRow kRoutingTable[46] = {
    Row("index",                   O::Newest, T::index,                   EditInsert,  _),
    Row("template",                O::Newest, T::template_,               EditInsert,  _, 45),
    Row("add_character",           O::Newest, T::add_character,           EditInsert,  _),
    Row("disp_character",          O::Newest, T::disp_character,          EditInsert,  _),
    Row("addition",                O::Page,   T::addition,                EditInsert,  N),
    Row("deletion",                O::Page,   T::deletion,                EditInsert,  N),
    Row("modification",            O::Page,   T::modification,            EditInsert,  N),
    Row("sound",                   O::Page,   T::sound,                   EditInsert,  _),
    Row("change_camera",           O::Newest, T::change_camera,           EditInsert,  _),
    Row("modify_character_pos",    O::Page,   T::modify_character_pos,    EditReplace, N),
    Row("modify_character_file",   O::Page,   T::modify_character_file,   EditReplace, N),
    Row("modify_qua_file",         O::Page,   T::modify_qua_file,         EditReplace, N),
    Row("change_move_camera",      O::Page,   T::change_move_camera,      EditReplace, _),
    Row("change_normal_camera",    O::Page,   T::change_normal_camera,    EditReplace, _),
    Row("modify_camera_pos",       O::Page,   T::modify_camera_pos,       EditReplace, _),
    Row("modify_camera_deg",       O::Page,   T::modify_camera_deg,       EditReplace, _),
    Row("delete_character",        O::Page,   T::delete_character,        EditDelete,  N),
    Row("erase_character",         O::Page,   T::erase_character,         EditDelete,  N),
    Row("delete_animation",        O::Page,   T::delete_animation,        EditDelete,  N),
    Row("delete_pose",             O::Page,   T::delete_pose,             EditDelete,  N),
    Row("animation_character",     O::Page,   T::animation_character,     EditInsert,  N),
    Row("pose_character",          O::Page,   T::pose_character,          EditInsert,  N),
    Row("progress_character",      O::Page,   T::progress_character,      EditReplace, N),
    Row("conflict_character",      O::Page,   T::conflict_character,      EditInsert,  N, 1),
    Row("operate_character",       O::Page,   T::operate_character,       EditInsert,  N),
    Row("delete_operate",          O::Page,   T::delete_operate,          EditDelete,  N),
    Row("delete_conflict",         O::Page,   T::delete_conflict,         EditDelete,  N),
    Row("random_move",             O::Page,   T::random_move,             EditInsert,  N),
    Row("delete_random_move",      O::Page,   T::delete_random_move,      EditDelete,  N),
    Row("play_sound_file",         O::Page,   T::play_sound_file,         EditInsert,  _),
    Row("modify_sound_file",       O::Page,   T::modify_sound_file,       EditReplace, _),
    Row("delete_sound_file",       O::Page,   T::delete_sound_file,       EditDelete,  _),
    Row("modify_operate",          O::Page,   T::modify_operate,          EditReplace, N),
    Row("ground",                  O::Newest, T::ground,                  EditInsert,  _),
    Row("add_ground",              O::Newest, T::add_ground,              EditInsert,  _),
    Row("disp_ground",             O::Newest, T::disp_ground,             EditInsert,  _),
    Row("intersect_ground",        O::Newest, T::intersect_ground,        EditInsert,  _),
    Row("modify_ground_file",      O::Newest, T::modify_ground_file,      EditReplace, _),
    Row("delete_disp_ground",      O::Newest, T::delete_disp_ground,      EditDelete,  _),
    Row("delete_ground",           O::Newest, T::delete_ground,           EditDelete,  _),
    Row("delete_intersect_ground", O::Newest, T::delete_intersect_ground, EditDelete,  _),
    Row("movable_range",           O::Newest, T::movable_range,           EditInsert,  _),
    Row("delete_movable_range",    O::Newest, T::delete_movable_range,    EditDelete,  _),
    Row("modify_movable_range",    O::Newest, T::modify_movable_range,    EditDelete,  _),
    Row("modify_conflict",         O::Page,   T::modify_conflict,         EditReplace, N),
    Row("modify_random_move",      O::Page,   T::modify_random_move,      EditReplace, N),
};

std::optional<RouteMatch> MatchRoute(std::string_view pageName) {
    // For "addition12" the row "addition" matches and the rest, "12", gives number 12; for plain
    // "addition" the rest is empty and the number is 0. The second substr cannot start past the
    // end, since a matching name is at least as long as the keyword. The pointer in the result
    // refers to the table itself, so it stays valid as long as the table does.
    for (const RouteRow& row : kRoutingTable)
        if (pageName.substr(0, row.keyword.size()) == row.keyword)
            return RouteMatch{&row, ParseObjectNumber(pageName.substr(row.keyword.size()))};
    // An empty name ends up here because no row has an empty keyword.
    return std::nullopt;
}
