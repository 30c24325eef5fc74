/*
 * Holds the page bodies of the ground steps as constant arrays of lines, which the page tables tie
 * to their steps and ComposePage turns into text from top to bottom. Only the two bodies that add
 * script carry a fragment block, so the others are composed without building a snippet. The links
 * in the bodies chain the steps: loading leads on to disp_ground, and delete_disp_ground leads to
 * delete_ground.
 */
#pragma once

// The ground pages: adding the ground (load, then display), standing the
// characters on it, changing its file, and taking it out again in reverse.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

// The link goes to disp_ground, which has no body here because the page tables give it the shared
// kDisplayBody.
inline constexpr BodyLine kAddGroundBody[] = {
    Line("<h1>地面の背景である地形オブジェクトを追加します。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line(kGroundLoadExplanation),
    Line(kBlankLine),
    Line("<h3><a href=\"disp_ground.html\">次は</a>オブジェクトを表示します。</h3>\n"),
    Line(kBlankLine),
};

inline constexpr BodyLine kIntersectGroundBody[] = {
    Line("<h1>背景オブジェクトをキャラクターオブジェクトにちょうど立たせます。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line(kLoopExplanation),
    Line("<p>「if ( hsid(cnt) == null )」でオブジェクトの配列の要素が存在しない場合「continue」で次の要素にループします。</p>\n"),
    Line(kGroundCollisionExplanation),
    Line("<p>「if ( result1 != 0 )」で衝突していた場合「E3DSetPos hsid(cnt), adjustx1, adjusty1, adjustz1」でオブジェクトをちょうどいい位置に移動します。</p>\n"),
    Line(kBlankLine),
    Line(kHomeRequestLink),
    Line(kBlankLine),
};

// Asks the user to keep the number of lines, since an arrow's line count comes from the step and
// not from the edited script.
inline constexpr BodyLine kModifyGroundFileBody[] = {
    Line("<h1>地面の背景オブジェクトを修正します。</h1>"),
    Line("<h3>右プログラミング画面で緑矢印の右側を書き換えてください。この際行数が変わらないように修正してください</h3>\n"),
    Line(kBlankLine),
    Line(kGroundLoadExplanation),
    Line("<p>p1のmqoファイル名を変更してください。</p>"),
    Line(kRunPrompt),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteDispGroundBody[] = {
    Line("<h1>背景オブジェクトを非表示しています。</h1>"),
    Line(kBlueRightSideInstruction),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line(kDisplayExplanation),
    Line(kBlankLine),
    Line("<h3><a href=\"delete_ground.html\">背景を削除</a>へ戻ってください。</h3>\n"),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteGroundBody[] = {
    Line("<h1>背景オブジェクトを削除しています。</h1>"),
    Line(kBlueRightSideInstruction),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line(kDisplayExplanation),
    Line(kBlankLine),
    Line(kHomeRequestLink),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteIntersectGroundBody[] = {
    Line("<h1>背景オブジェクトとの当たり判定を削除します。</h1>"),
    Line(kBlueDeleteInstruction),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line(kLoopExplanation),
    Line(kGroundCollisionExplanation),
    Line(kBlankLine),
    Line(kHomeRequestLink),
    Line(kBlankLine),
};
