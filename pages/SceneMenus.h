#pragma once

// The menus of what the script holds besides its objects: camera, background
// music and ground.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

// Every camera choice is offered whatever camera the script has now.
inline constexpr BodyLine kChangeCameraBody[] = {
    Line("<h1>カメラのどの機能を追加・変更・修正しますか？</h1>\n"),
    Line("<h3><a href=\"modify_camera_pos.html\">カメラの位置を変更</a></h3>\n"),
    Line("<h3><a href=\"modify_camera_deg.html\">カメラの向きを変更</a></h3>\n"),
    Line("<h3><a href=\"change_normal_camera.html\">固定カメラ</a></h3>\n"),
    EachObjectInUse("<h3><a href=\"change_move_camera%d.html\">カメラで既存のキャラクター%dを追尾</a></h3>\n"),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The music state is the code of the last music step; a state that is none
// of them offers neither link.
inline bool MusicPresent(const GuideState& s, std::int32_t) {
    return s.Flags().soundState == GuideFlags::kMusicAdded || s.Flags().soundState == GuideFlags::kMusicChanged;
}
inline bool MusicAbsent(const GuideState& s, std::int32_t) {
    return s.Flags().soundState == GuideFlags::kNoSound;
}

inline constexpr BodyLine kSoundBody[] = {
    Line("<h1>サウンドの機能を追加・変更しますか？</h1>\n"),
    LineIf(MusicPresent, "<h3><a href=\"modify_sound_file.html\">サウンドのBGM曲を変える</a></h3>\n"),
    LineIf(MusicPresent, "<h3><a href=\"delete_sound_file.html\">サウンドのBGM曲を削除</a></h3>\n"),
    LineIf(MusicAbsent, "<h3><a href=\"play_sound_file.html\">サウンドのBGM曲を追加</a></h3>\n"),
    Line(kHomeLink),
    Line(kBlankLine),
};

inline bool NoGround(const GuideState& s, std::int32_t) { return !s.Flags().hasGround; }
inline bool Ground(const GuideState& s, std::int32_t) { return s.Flags().hasGround; }
inline bool GroundWithoutCollision(const GuideState& s, std::int32_t) { return s.Flags().hasGround && !s.Flags().groundCollision; }
inline bool GroundWithCollision(const GuideState& s, std::int32_t) { return s.Flags().hasGround && s.Flags().groundCollision; }
inline bool GroundWithoutRange(const GuideState& s, std::int32_t) { return s.Flags().hasGround && !s.Flags().hasMovableRange; }
inline bool GroundWithRange(const GuideState& s, std::int32_t) { return s.Flags().hasGround && s.Flags().hasMovableRange; }

// The ground can only be taken out while its collision is not in the script:
// with the collision present, the collision has to go first.
inline constexpr BodyLine kGroundBody[] = {
    Line("<h1>地面オブジェクトのどの機能を追加・削除・修正しますか？</h1>\n"),
    LineIf(NoGround, "<h3><a href=\"add_ground.html\">地面オブジェクトを追加</a></h3>\n"),
    LineIf(GroundWithoutCollision, "<h3><a href=\"intersect_ground.html\">地面オブジェクトとキャラクターオブジェクトとの当たり判定で地面にぴったり立たせる</a></h3>\n"),
    LineIf(GroundWithoutCollision, "<h3><a href=\"delete_disp_ground.html\">地面オブジェクトを削除</a></h3>\n"),
    LineIf(GroundWithCollision, "<h3><a href=\"delete_intersect_ground.html\">地面オブジェクトとキャラクターオブジェクトとの当たり判定削除</a></h3>\n"),
    LineIf(Ground, "<h3><a href=\"modify_ground_file.html\">地面オブジェクトのファイル変更</a></h3>\n"),
    LineIf(GroundWithoutRange, "<h3><a href=\"movable_range.html\">キャラクターの移動範囲</a></h3>\n"),
    LineIf(GroundWithRange, "<h3><a href=\"modify_movable_range.html\">キャラクターの移動範囲変更</a></h3>\n"),
    LineIf(GroundWithRange, "<h3><a href=\"delete_movable_range.html\">キャラクターの移動範囲制限解除</a></h3>\n"),
    Line(kHomeLink),
    Line(kBlankLine),
};
