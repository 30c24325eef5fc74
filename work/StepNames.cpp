/*
 * Turns a guided step's type into a short Japanese label by searching a constant table. The table
 * is all the data there is: a type without a row gives null, so a caller must test the result
 * before using it as text.
 */
#include "StepNames.h"

namespace {

// One row of the table. `name` points at a string literal, so what StepName returns stays valid
// for the whole run and is never freed.
struct Named {
    StepType type;
    const char* name;
};

using S = StepType;

// In the words of the steps' own pages.
constexpr Named kNames[] = {
    {S::template_, "テンプレート"},
    {S::add_character, "オブジェクトを追加"},
    {S::disp_character, "オブジェクトを表示"},
    {S::delete_character, "オブジェクトを削除"},
    {S::erase_character, "オブジェクトを非表示"},
    {S::delete_animation, "アニメーションを削除"},
    {S::delete_pose, "ポーズを削除"},
    {S::modify_character_pos, "オブジェクトの位置と回転角度を変更"},
    {S::modify_camera_pos, "カメラの位置を変更"},
    {S::modify_camera_deg, "カメラの向きを変更"},
    {S::modify_character_file, "オブジェクトのファイルを変更"},
    {S::modify_qua_file, "アニメーションのファイルを変更"},
    {S::animation_character, "アニメーションのデータを読み込み"},
    {S::pose_character, "ポーズをとる"},
    {S::progress_character, "アニメーションさせる"},
    {S::operate_character, "キーボードで操作"},
    {S::delete_operate, "キーボード操作を削除"},
    {S::change_normal_camera, "カメラの種類を変更"},
    {S::change_move_camera, "カメラの種類を変更"},
    {S::random_move, "ランダムに前進"},
    {S::delete_random_move, "ランダムな前進を削除"},
    {S::play_sound_file, "BGMを追加"},
    {S::modify_sound_file, "BGMを変更"},
    {S::delete_sound_file, "BGMを削除"},
    {S::modify_operate, "キーボード操作を変更"},
    {S::add_ground, "地形オブジェクトを追加"},
    {S::disp_ground, "地形オブジェクトを表示"},
    {S::intersect_ground, "オブジェクトを地面に立たせる"},
    {S::modify_ground_file, "地面の背景オブジェクトを修正"},
    {S::delete_ground, "背景オブジェクトを削除"},
    {S::delete_disp_ground, "背景オブジェクトを非表示"},
    {S::delete_intersect_ground, "背景オブジェクトとの当たり判定を削除"},
    {S::movable_range, "移動できる範囲を追加"},
    {S::delete_movable_range, "移動できる範囲の制限を解除"},
    {S::modify_movable_range, "移動できる範囲を変更"},
    {S::conflict_character, "当たり判定を追加"},
    {S::delete_conflict, "当たり判定を削除"},
    {S::modify_conflict, "接した時の移動とサウンドを変更"},
    {S::modify_random_move, "ランダムな前進を変更"},
};

}  // namespace

const char* StepName(StepType type) {
    // The first matching row wins. Two types may share a text, as change_normal_camera and
    // change_move_camera do, so a label does not lead back to one type.
    for (const Named& named : kNames)
        if (named.type == type) return named.name;
    // A step type added without a row still compiles and ends here.
    return nullptr;
}
