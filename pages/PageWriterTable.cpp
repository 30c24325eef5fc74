/*
 * Finds the page content for a step and writes it to an open file. Write looks the step up with
 * ContentOf, lets BodyFor settle which body applies to the current state, and passes that to
 * WritePageFile. A step without a row has no page, which HasPage reports and Write answers with
 * false. The table is constant and the writer object holds no data, so calls share no changing
 * state.
 */
#include "PageWriterTable.h"

#include "CameraPages.h"
#include "DeletionPages.h"
#include "FeaturePages.h"
#include "GroundPages.h"
#include "HomePage.h"
#include "ModificationPages.h"
#include "ObjectMenus.h"
#include "PageFile.h"
#include "RangePages.h"
#include "SceneMenus.h"
#include "SoundPages.h"

namespace {

// What a step's page shows: one body, or for the home page the form that
// fits the guide state.
class PageContent {
public:
    // Not explicit, so that a table row can simply name the array; its length is deduced.
    template <std::size_t N>
    constexpr PageContent(const BodyLine (&body)[N]) : m_body(body) {}
    // Leaves m_body in its default state, which is never read because BodyFor looks at m_form
    // first.
    constexpr PageContent(PageBody (*form)(const GuideState&)) : m_form(form) {}

    // The form function runs at each call, so the home page follows the state, while a fixed body
    // ignores it.
    PageBody BodyFor(const GuideState& state) const { return m_form ? m_form(state) : m_body; }

private:
    PageBody m_body;
    // Null marks a fixed body, and the array constructor relies on this default.
    PageBody (*m_form)(const GuideState&) = nullptr;
};

struct StepPage {
    StepType step;
    PageContent content;
};

using T = StepType;

// Every page the guide writes, by the step that shows it. Two steps show the
// page of another: disp_ground the display page, modify_movable_range the
// range removal page. The template step has none: the supplied page is shown.
constexpr StepPage kStepPages[] = {
    {T::index,                   HomeForm},
    {T::addition,                kAdditionBody},
    {T::deletion,                kDeletionBody},
    {T::modification,            kModificationBody},
    {T::change_camera,           kChangeCameraBody},
    {T::sound,                   kSoundBody},
    {T::ground,                  kGroundBody},
    {T::add_character,           kAddCharacterBody},
    {T::disp_character,          kDisplayBody},
    {T::disp_ground,             kDisplayBody},
    {T::animation_character,     kAnimationCharacterBody},
    {T::pose_character,          kPoseCharacterBody},
    {T::progress_character,      kProgressCharacterBody},
    {T::operate_character,       kOperateCharacterBody},
    {T::conflict_character,      kConflictCharacterBody},
    {T::random_move,             kRandomMoveBody},
    {T::erase_character,         kEraseCharacterBody},
    {T::delete_character,        kDeleteCharacterBody},
    {T::delete_pose,             kDeletePoseBody},
    {T::delete_animation,        kDeleteAnimationBody},
    {T::delete_operate,          kDeleteOperateBody},
    {T::delete_conflict,         kDeleteConflictBody},
    {T::delete_random_move,      kDeleteRandomMoveBody},
    {T::modify_character_pos,    kModifyCharacterPosBody},
    {T::modify_character_file,   kModifyCharacterFileBody},
    {T::modify_qua_file,         kModifyQuaFileBody},
    {T::modify_operate,          kModifyOperateBody},
    {T::modify_conflict,         kModifyConflictBody},
    {T::modify_random_move,      kModifyRandomMoveBody},
    {T::change_move_camera,      kChangeMoveCameraBody},
    {T::change_normal_camera,    kChangeNormalCameraBody},
    {T::modify_camera_pos,       kModifyCameraPosBody},
    {T::modify_camera_deg,       kModifyCameraDegBody},
    {T::add_ground,              kAddGroundBody},
    {T::intersect_ground,        kIntersectGroundBody},
    {T::modify_ground_file,      kModifyGroundFileBody},
    {T::delete_disp_ground,      kDeleteDispGroundBody},
    {T::delete_ground,           kDeleteGroundBody},
    {T::delete_intersect_ground, kDeleteIntersectGroundBody},
    {T::movable_range,           kMovableRangeBody},
    {T::delete_movable_range,    kDeleteMovableRangeBody},
    {T::modify_movable_range,    kDeleteMovableRangeBody},
    {T::play_sound_file,         kPlaySoundFileBody},
    {T::modify_sound_file,       kModifySoundFileBody},
    {T::delete_sound_file,       kDeleteSoundFileBody},
};

// The first matching row wins, so a second row for the same step would never be reached. The
// pointer refers into the constant table and stays valid for the whole run.
const PageContent* ContentOf(StepType step) {
    for (const StepPage& page : kStepPages)
        if (page.step == step)
            return &page.content;
    return nullptr;
}

class GuidePages final : public PageWriters {
public:
    bool HasPage(StepType step) const override { return ContentOf(step) != nullptr; }

    bool Write(StepType step, std::FILE* file, std::int32_t n, const GuideState& state) const override {
        const PageContent* content = ContentOf(step);
        // For the template step the pointer is null, and && returns false before it is used or the
        // file is touched.
        return content && WritePageFile(file, content->BodyFor(state), n, state);
    }
};

}  // namespace

// One shared object serves all callers and lives until the program ends.
const PageWriters& GuidePageWriters() {
    static const GuidePages writers;
    return writers;
}
