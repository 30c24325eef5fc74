/*
 * Describes each camera page as a constant table whose entries are written from top to bottom. The
 * two switching pages contain a FragmentBlock, which brings in the code of their step; the
 * position and angle pages have none, because there the user edits a line that is already in the
 * script. No entry has a condition or a number, so a page's own text is the same in every guide
 * state.
 */
#pragma once

// The camera pages. The two that switch the camera type replace the camera
// block at the green arrow; the number of the followed object goes only into
// the step, never onto the page.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

// The heading has no line feed, so the instruction follows it on the same output line. The block
// is green to match the arrow named in that instruction.
inline constexpr BodyLine kChangeMoveCameraBody[] = {
    Line("<h1>カメラの種類を変更します。</h1>"),
    Line(kGreenReplaceInstruction),
    Line(kBlankLine),
    FragmentBlock(kGreenBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>カメラの種類を選択キャラについていくように変更しました。</p>\n"),
    Line("<p>「E3DGetPos p1,x,y,z」で形状データp1の位置(x,y,z)を取得します。</p>\n"),
    Line("<p>「E3DSetCameraPos x,y,z」でカメラの位置(x,y,z)を指定します。<br>ここでキャラクターの位置の座標に2000などの値を加算することで、カメラがそのキャラクターと一定の距離を保ちついてきます。</p>\n"),
    Line("<p>「E3DSetCameraDeg p1,p2」でカメラの向きを指定します。<br>[p1]カメラのXZ平面での角度を指定する。<br>[p2]カメラの仰ぎ角度を指定する。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// Has the same frame as kChangeMoveCameraBody, but only reports the switch and explains no
// commands.
inline constexpr BodyLine kChangeNormalCameraBody[] = {
    Line("<h1>カメラの種類を変更します。</h1>"),
    Line(kGreenReplaceInstruction),
    Line(kBlankLine),
    FragmentBlock(kGreenBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>カメラの種類を固定カメラに変更しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The explanation stands before the run prompt because the user needs it to make the edit.
inline constexpr BodyLine kModifyCameraPosBody[] = {
    Line("<h1>カメラの位置を変更します。</h1>"),
    Line(kGreenRewriteInstruction),
    Line(kBlankLine),
    Line("<p>右のプログラミング画面で「E3DSetCameraPos x,y,z」でカメラ位置を指定します。<br>(x,y,z)を任意の値に変更してください。</p>\n"),
    Line(kRunPrompt),
    Line("<p>カメラの位置を変更しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// Differs from the position page in the command to edit: two angles instead of three coordinates.
inline constexpr BodyLine kModifyCameraDegBody[] = {
    Line("<h1>カメラの向きを変更します。</h1>"),
    Line(kGreenRewriteInstruction),
    Line(kBlankLine),
    Line("<p>右のプログラミング画面で「E3DSetCameraDeg p1, p2」でカメラ向きを指定します。<br>[p1]がカメラのXZ平面での角度を表わす。<br>[p2]がカメラの仰ぎ角度を表す。<br>p1,p2を任意の値に変更してください。</p>\n"),
    Line(kRunPrompt),
    Line("<p>カメラの向きを変更しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};
