#include "RoutingTable.h"

#include "EditMode.h"
#include "ObjectNumber.h"

namespace {

using O = StepObject;
using T = StepType;
using W = PageWriterId;
using P = PageOpener;
constexpr bool N = true;   // the writer is given the page's number
constexpr bool _ = false;

}  // namespace

const RouteRow kRoutingTable[46] = {
    {"index",                   O::Newest, T::index,                   EditInsert,  0,  W::Index,                 P::Writer, _},
    {"template",                O::Newest, T::template_,               EditInsert,  45, W::None,                  P::None,   _},
    {"add_character",           O::Newest, T::add_character,           EditInsert,  8,  W::AddCharacter,          P::Writer, _},
    {"disp_character",          O::Newest, T::disp_character,          EditInsert,  4,  W::Display,               P::Writer, _},
    {"addition",                O::Page,   T::addition,                EditInsert,  0,  W::Addition,              P::Writer, N},
    {"deletion",                O::Page,   T::deletion,                EditInsert,  0,  W::Deletion,              P::Writer, N},
    {"modification",            O::Page,   T::modification,            EditInsert,  0,  W::Modification,          P::Writer, N},
    {"sound",                   O::Page,   T::sound,                   EditInsert,  0,  W::Sound,                 P::Router, _},
    {"change_camera",           O::Newest, T::change_camera,           EditInsert,  0,  W::ChangeCamera,          P::Writer, _},
    {"modify_character_pos",    O::Page,   T::modify_character_pos,    EditReplace, 3,  W::ModifyCharacterPos,    P::Router, N},
    {"modify_character_file",   O::Page,   T::modify_character_file,   EditReplace, 1,  W::ModifyCharacterFile,   P::Router, N},
    {"modify_qua_file",         O::Page,   T::modify_qua_file,         EditReplace, 1,  W::ModifyQuaFile,         P::Router, N},
    {"change_move_camera",      O::Page,   T::change_move_camera,      EditReplace, 6,  W::ChangeMoveCamera,      P::Router, _},
    {"change_normal_camera",    O::Page,   T::change_normal_camera,    EditReplace, 4,  W::ChangeNormalCamera,    P::Writer, _},
    {"modify_camera_pos",       O::Page,   T::modify_camera_pos,       EditReplace, 1,  W::ModifyCameraPos,       P::Router, _},
    {"modify_camera_deg",       O::Page,   T::modify_camera_deg,       EditReplace, 1,  W::ModifyCameraDeg,       P::Router, _},
    {"delete_character",        O::Page,   T::delete_character,        EditDelete,  8,  W::DeleteCharacter,       P::Router, N},
    {"erase_character",         O::Page,   T::erase_character,         EditDelete,  4,  W::EraseCharacter,        P::Writer, N},
    {"delete_animation",        O::Page,   T::delete_animation,        EditDelete,  6,  W::DeleteAnimation,       P::Router, N},
    {"delete_pose",             O::Page,   T::delete_pose,             EditDelete,  2,  W::DeletePose,            P::Router, N},
    {"animation_character",     O::Page,   T::animation_character,     EditInsert,  6,  W::AnimationCharacter,    P::Writer, N},
    {"pose_character",          O::Page,   T::pose_character,          EditInsert,  2,  W::PoseCharacter,         P::Writer, N},
    {"progress_character",      O::Page,   T::progress_character,      EditReplace, 1,  W::ProgressCharacter,     P::Writer, N},
    {"conflict_character",      O::Page,   T::conflict_character,      EditInsert,  1,  W::ConflictCharacter,     P::Writer, N},
    {"operate_character",       O::Page,   T::operate_character,       EditInsert,  8,  W::OperateCharacter,      P::Writer, N},
    {"delete_operate",          O::Page,   T::delete_operate,          EditDelete,  8,  W::DeleteOperate,         P::Writer, N},
    {"delete_conflict",         O::Page,   T::delete_conflict,         EditDelete,  18, W::DeleteConflict,        P::Writer, N},
    {"random_move",             O::Page,   T::random_move,             EditInsert,  4,  W::RandomMove,            P::Writer, N},
    {"delete_random_move",      O::Page,   T::delete_random_move,      EditDelete,  4,  W::DeleteRandomMove,      P::Writer, N},
    {"play_sound_file",         O::Page,   T::play_sound_file,         EditInsert,  4,  W::PlaySoundFile,         P::Writer, _},
    {"modify_sound_file",       O::Page,   T::modify_sound_file,       EditReplace, 4,  W::ModifySoundFile,       P::Writer, _},
    {"delete_sound_file",       O::Page,   T::delete_sound_file,       EditDelete,  4,  W::DeleteSoundFile,       P::Writer, _},
    {"modify_operate",          O::Page,   T::modify_operate,          EditReplace, 8,  W::ModifyOperate,         P::Writer, N},
    {"ground",                  O::Newest, T::ground,                  EditInsert,  0,  W::Ground,                P::Writer, _},
    {"add_ground",              O::Newest, T::add_ground,              EditInsert,  2,  W::AddGround,             P::Writer, _},
    {"disp_ground",             O::Newest, T::disp_ground,             EditInsert,  4,  W::Display,               P::Writer, _},
    {"intersect_ground",        O::Newest, T::intersect_ground,        EditInsert,  10, W::IntersectGround,       P::Writer, _},
    {"modify_ground_file",      O::Newest, T::modify_ground_file,      EditReplace, 1,  W::ModifyGroundFile,      P::Writer, _},
    {"delete_disp_ground",      O::Newest, T::delete_disp_ground,      EditDelete,  4,  W::DeleteDispGround,      P::Writer, _},
    {"delete_ground",           O::Newest, T::delete_ground,           EditDelete,  2,  W::DeleteGround,          P::Writer, _},
    {"delete_intersect_ground", O::Newest, T::delete_intersect_ground, EditDelete,  10, W::DeleteIntersectGround, P::Writer, _},
    {"movable_range",           O::Newest, T::movable_range,           EditInsert,  18, W::MovableRange,          P::Writer, _},
    {"delete_movable_range",    O::Newest, T::delete_movable_range,    EditDelete,  18, W::DeleteMovableRange,    P::Writer, _},
    {"modify_movable_range",    O::Newest, T::modify_movable_range,    EditDelete,  18, W::DeleteMovableRange,    P::Writer, _},
    {"modify_conflict",         O::Page,   T::modify_conflict,         EditReplace, 18, W::ModifyConflict,        P::Writer, N},
    {"modify_random_move",      O::Page,   T::modify_random_move,      EditReplace, 4,  W::ModifyRandomMove,      P::Writer, N},
};

std::optional<RouteMatch> MatchRoute(std::string_view pageName) {
    for (const RouteRow& row : kRoutingTable)
        if (pageName.substr(0, row.keyword.size()) == row.keyword)
            return RouteMatch{&row, ParseObjectNumber(pageName.substr(row.keyword.size()))};
    return std::nullopt;
}
