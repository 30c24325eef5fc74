/*
 * Ties each guide page's keyword to the step it records, the editor mode, the number of lines its
 * arrow covers and the function that writes the page. The rows are plain data: Row fills them in,
 * and GuidePageTable hands them out as one shared table. Fixed and Home adapt the page bodies to
 * the common writer signature, so a row needs only a function pointer. The template's row is the
 * only one with a null writer, so whoever calls a writer has to test for that first. A new page
 * needs a row here, a StepType code of its own and a body.
 */
#include "GuidePageTable.h"

#include "CameraPages.h"
#include "DeletionPages.h"
#include "EditMode.h"
#include "FeaturePages.h"
#include "GroundPages.h"
#include "HomePage.h"
#include "ModificationPages.h"
#include "ObjectMenus.h"
#include "PageFile.h"
#include "RangePages.h"
#include "SceneMenus.h"
#include "ScriptBlocks.h"
#include "SoundPages.h"

namespace {

// A page whose body is the same in every state.
template <const auto& body>
std::optional<std::string> Fixed(std::int32_t n, const GuideState& state) {
    // The body is a template argument, so each body yields a function of its own that fits
    // PageWriter without carrying any data. This requires bodies with static storage, as the
    // inline constexpr arrays have. Rows that name the same body share one function:
    // disp_character and disp_ground both use Fixed<kDisplayBody>. The body's lines are fixed, but
    // their numbers are not: with n = 2 the link in kEraseCharacterBody reads
    // delete_character2.html.
    return PageFileBytes(body, n, state);
}

// The home page, in the form that fits the state.
std::optional<std::string> Home(std::int32_t n, const GuideState& state) {
    // The form is chosen anew on each call, from the state passed in, which is why the home page
    // cannot go through Fixed: a template argument is settled when the program is built.
    return PageFileBytes(HomeForm(state), n, state);
}

// The template's page is supplied with the program and shown as it is.
constexpr PageWriter kSupplied = nullptr;

using O = StepObject;
using T = StepType;
// Whether the writer is given the page's number.
constexpr bool Numbered = true;
// This is a separate choice from the StepObject column. The sound and camera rows combine O::Page
// with Unnumbered, so the object column does not tell whether the writer gets a number. Check both
// columns when adding a row.
constexpr bool Unnumbered = false;

// A row whose arrow covers the lines the block table gives its step.
constexpr PageRow Row(std::string_view keyword, O object, T type, std::int32_t mode, bool number,
                      PageWriter writer) {
    // The count comes from the step's type, so when a block in the table gains or loses lines, the
    // rows built here follow without an edit. Mode and number are neighbouring parameters whose
    // types convert to each other, so swapping them in a row would still compile; keep to the
    // column order of the table below.
    return {keyword, object, type, mode, LinesOfStep(type), number, writer};
}

// A row with a line count of its own, which its step records as it is. The
// template's row counts 45 lines, though the template it pastes (kTemplate)
// has 49: its arrow is an insert's, which marks one line whatever the
// count. The collision block's row counts the one line its arrow marks.
constexpr PageRow Row(std::string_view keyword, O object, T type, std::int32_t mode, bool number,
                      std::int32_t lineCount, PageWriter writer) {
    // Chosen over the other Row by the extra number in front of the writer: seven arguments
    // instead of six. Such a count does not follow the block table and has to be kept up by hand.
    // The template's row passes 45 and the conflict_character row passes 1; all other rows take
    // the derived count.
    return {keyword, object, type, mode, lineCount, number, writer};
}

// In the order in which the rows are tried. Two pages show the page of
// another: disp_ground the display page, modify_movable_range the range
// removal page, each recording its own step.
const PageRow kGuidePages[] = {
    Row("index",                   O::Newest, T::index,                   EditInsert,  Unnumbered, Home),
    Row("template",                O::Newest, T::template_,               EditInsert,  Unnumbered, 45, kSupplied),
    Row("add_character",           O::Newest, T::add_character,           EditInsert,  Unnumbered, Fixed<kAddCharacterBody>),
    Row("disp_character",          O::Newest, T::disp_character,          EditInsert,  Unnumbered, Fixed<kDisplayBody>),
    Row("addition",                O::Page,   T::addition,                EditInsert,  Numbered,   Fixed<kAdditionBody>),
    Row("deletion",                O::Page,   T::deletion,                EditInsert,  Numbered,   Fixed<kDeletionBody>),
    Row("modification",            O::Page,   T::modification,            EditInsert,  Numbered,   Fixed<kModificationBody>),
    Row("sound",                   O::Page,   T::sound,                   EditInsert,  Unnumbered, Fixed<kSoundBody>),
    Row("change_camera",           O::Newest, T::change_camera,           EditInsert,  Unnumbered, Fixed<kChangeCameraBody>),
    Row("modify_character_pos",    O::Page,   T::modify_character_pos,    EditReplace, Numbered,   Fixed<kModifyCharacterPosBody>),
    Row("modify_character_file",   O::Page,   T::modify_character_file,   EditReplace, Numbered,   Fixed<kModifyCharacterFileBody>),
    Row("modify_qua_file",         O::Page,   T::modify_qua_file,         EditReplace, Numbered,   Fixed<kModifyQuaFileBody>),
    Row("change_move_camera",      O::Page,   T::change_move_camera,      EditReplace, Unnumbered, Fixed<kChangeMoveCameraBody>),
    Row("change_normal_camera",    O::Page,   T::change_normal_camera,    EditReplace, Unnumbered, Fixed<kChangeNormalCameraBody>),
    Row("modify_camera_pos",       O::Page,   T::modify_camera_pos,       EditReplace, Unnumbered, Fixed<kModifyCameraPosBody>),
    Row("modify_camera_deg",       O::Page,   T::modify_camera_deg,       EditReplace, Unnumbered, Fixed<kModifyCameraDegBody>),
    Row("delete_character",        O::Page,   T::delete_character,        EditDelete,  Numbered,   Fixed<kDeleteCharacterBody>),
    Row("erase_character",         O::Page,   T::erase_character,         EditDelete,  Numbered,   Fixed<kEraseCharacterBody>),
    Row("delete_animation",        O::Page,   T::delete_animation,        EditDelete,  Numbered,   Fixed<kDeleteAnimationBody>),
    Row("delete_pose",             O::Page,   T::delete_pose,             EditDelete,  Numbered,   Fixed<kDeletePoseBody>),
    Row("animation_character",     O::Page,   T::animation_character,     EditInsert,  Numbered,   Fixed<kAnimationCharacterBody>),
    Row("pose_character",          O::Page,   T::pose_character,          EditInsert,  Numbered,   Fixed<kPoseCharacterBody>),
    Row("progress_character",      O::Page,   T::progress_character,      EditReplace, Numbered,   Fixed<kProgressCharacterBody>),
    Row("conflict_character",      O::Page,   T::conflict_character,      EditInsert,  Numbered,   1, Fixed<kConflictCharacterBody>),
    Row("operate_character",       O::Page,   T::operate_character,       EditInsert,  Numbered,   Fixed<kOperateCharacterBody>),
    Row("delete_operate",          O::Page,   T::delete_operate,          EditDelete,  Numbered,   Fixed<kDeleteOperateBody>),
    Row("delete_conflict",         O::Page,   T::delete_conflict,         EditDelete,  Numbered,   Fixed<kDeleteConflictBody>),
    Row("random_move",             O::Page,   T::random_move,             EditInsert,  Numbered,   Fixed<kRandomMoveBody>),
    Row("delete_random_move",      O::Page,   T::delete_random_move,      EditDelete,  Numbered,   Fixed<kDeleteRandomMoveBody>),
    Row("play_sound_file",         O::Page,   T::play_sound_file,         EditInsert,  Unnumbered, Fixed<kPlaySoundFileBody>),
    Row("modify_sound_file",       O::Page,   T::modify_sound_file,       EditReplace, Unnumbered, Fixed<kModifySoundFileBody>),
    Row("delete_sound_file",       O::Page,   T::delete_sound_file,       EditDelete,  Unnumbered, Fixed<kDeleteSoundFileBody>),
    Row("modify_operate",          O::Page,   T::modify_operate,          EditReplace, Numbered,   Fixed<kModifyOperateBody>),
    Row("ground",                  O::Newest, T::ground,                  EditInsert,  Unnumbered, Fixed<kGroundBody>),
    Row("add_ground",              O::Newest, T::add_ground,              EditInsert,  Unnumbered, Fixed<kAddGroundBody>),
    Row("disp_ground",             O::Newest, T::disp_ground,             EditInsert,  Unnumbered, Fixed<kDisplayBody>),
    Row("intersect_ground",        O::Newest, T::intersect_ground,        EditInsert,  Unnumbered, Fixed<kIntersectGroundBody>),
    Row("modify_ground_file",      O::Newest, T::modify_ground_file,      EditReplace, Unnumbered, Fixed<kModifyGroundFileBody>),
    Row("delete_disp_ground",      O::Newest, T::delete_disp_ground,      EditDelete,  Unnumbered, Fixed<kDeleteDispGroundBody>),
    Row("delete_ground",           O::Newest, T::delete_ground,           EditDelete,  Unnumbered, Fixed<kDeleteGroundBody>),
    Row("delete_intersect_ground", O::Newest, T::delete_intersect_ground, EditDelete,  Unnumbered, Fixed<kDeleteIntersectGroundBody>),
    Row("movable_range",           O::Newest, T::movable_range,           EditInsert,  Unnumbered, Fixed<kMovableRangeBody>),
    Row("delete_movable_range",    O::Newest, T::delete_movable_range,    EditDelete,  Unnumbered, Fixed<kDeleteMovableRangeBody>),
    Row("modify_movable_range",    O::Newest, T::modify_movable_range,    EditDelete,  Unnumbered, Fixed<kDeleteMovableRangeBody>),
    Row("modify_conflict",         O::Page,   T::modify_conflict,         EditReplace, Numbered,   Fixed<kModifyConflictBody>),
    Row("modify_random_move",      O::Page,   T::modify_random_move,      EditReplace, Numbered,   Fixed<kModifyRandomMoveBody>),
};

}  // namespace

// The one way to reach the rows from outside, since kGuidePages is local to this file. Callers get
// a const reference to a single table that lives until the program ends, so they may keep it and
// need not copy it.
const PageTable& GuidePageTable() {
    // Built on the first call and not at program start; later calls skip the construction. The
    // language makes threads that arrive during the first call wait until the table is complete.
    static const PageTable table(kGuidePages);
    return table;
}
