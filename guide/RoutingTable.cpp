#include "RoutingTable.h"

#include "EditMode.h"
#include "ObjectNumber.h"

namespace {

using O = StepObject;
using T = StepType;
constexpr bool N = true;   // the writer is given the page's number
constexpr bool _ = false;

}  // namespace

const RouteRow kRoutingTable[46] = {
    {"index",                   O::Newest, T::index,                   EditInsert,  0,  _},
    {"template",                O::Newest, T::template_,               EditInsert,  45, _},
    {"add_character",           O::Newest, T::add_character,           EditInsert,  8,  _},
    {"disp_character",          O::Newest, T::disp_character,          EditInsert,  4,  _},
    {"addition",                O::Page,   T::addition,                EditInsert,  0,  N},
    {"deletion",                O::Page,   T::deletion,                EditInsert,  0,  N},
    {"modification",            O::Page,   T::modification,            EditInsert,  0,  N},
    {"sound",                   O::Page,   T::sound,                   EditInsert,  0,  _},
    {"change_camera",           O::Newest, T::change_camera,           EditInsert,  0,  _},
    {"modify_character_pos",    O::Page,   T::modify_character_pos,    EditReplace, 3,  N},
    {"modify_character_file",   O::Page,   T::modify_character_file,   EditReplace, 1,  N},
    {"modify_qua_file",         O::Page,   T::modify_qua_file,         EditReplace, 1,  N},
    {"change_move_camera",      O::Page,   T::change_move_camera,      EditReplace, 6,  _},
    {"change_normal_camera",    O::Page,   T::change_normal_camera,    EditReplace, 4,  _},
    {"modify_camera_pos",       O::Page,   T::modify_camera_pos,       EditReplace, 1,  _},
    {"modify_camera_deg",       O::Page,   T::modify_camera_deg,       EditReplace, 1,  _},
    {"delete_character",        O::Page,   T::delete_character,        EditDelete,  8,  N},
    {"erase_character",         O::Page,   T::erase_character,         EditDelete,  4,  N},
    {"delete_animation",        O::Page,   T::delete_animation,        EditDelete,  6,  N},
    {"delete_pose",             O::Page,   T::delete_pose,             EditDelete,  2,  N},
    {"animation_character",     O::Page,   T::animation_character,     EditInsert,  6,  N},
    {"pose_character",          O::Page,   T::pose_character,          EditInsert,  2,  N},
    {"progress_character",      O::Page,   T::progress_character,      EditReplace, 1,  N},
    {"conflict_character",      O::Page,   T::conflict_character,      EditInsert,  1,  N},
    {"operate_character",       O::Page,   T::operate_character,       EditInsert,  8,  N},
    {"delete_operate",          O::Page,   T::delete_operate,          EditDelete,  8,  N},
    {"delete_conflict",         O::Page,   T::delete_conflict,         EditDelete,  18, N},
    {"random_move",             O::Page,   T::random_move,             EditInsert,  4,  N},
    {"delete_random_move",      O::Page,   T::delete_random_move,      EditDelete,  4,  N},
    {"play_sound_file",         O::Page,   T::play_sound_file,         EditInsert,  4,  _},
    {"modify_sound_file",       O::Page,   T::modify_sound_file,       EditReplace, 4,  _},
    {"delete_sound_file",       O::Page,   T::delete_sound_file,       EditDelete,  4,  _},
    {"modify_operate",          O::Page,   T::modify_operate,          EditReplace, 8,  N},
    {"ground",                  O::Newest, T::ground,                  EditInsert,  0,  _},
    {"add_ground",              O::Newest, T::add_ground,              EditInsert,  2,  _},
    {"disp_ground",             O::Newest, T::disp_ground,             EditInsert,  4,  _},
    {"intersect_ground",        O::Newest, T::intersect_ground,        EditInsert,  10, _},
    {"modify_ground_file",      O::Newest, T::modify_ground_file,      EditReplace, 1,  _},
    {"delete_disp_ground",      O::Newest, T::delete_disp_ground,      EditDelete,  4,  _},
    {"delete_ground",           O::Newest, T::delete_ground,           EditDelete,  2,  _},
    {"delete_intersect_ground", O::Newest, T::delete_intersect_ground, EditDelete,  10, _},
    {"movable_range",           O::Newest, T::movable_range,           EditInsert,  18, _},
    {"delete_movable_range",    O::Newest, T::delete_movable_range,    EditDelete,  18, _},
    {"modify_movable_range",    O::Newest, T::modify_movable_range,    EditDelete,  18, _},
    {"modify_conflict",         O::Page,   T::modify_conflict,         EditReplace, 18, N},
    {"modify_random_move",      O::Page,   T::modify_random_move,      EditReplace, 4,  N},
};

std::optional<RouteMatch> MatchRoute(std::string_view pageName) {
    for (const RouteRow& row : kRoutingTable)
        if (pageName.substr(0, row.keyword.size()) == row.keyword)
            return RouteMatch{&row, ParseObjectNumber(pageName.substr(row.keyword.size()))};
    return std::nullopt;
}
