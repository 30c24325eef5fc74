#pragma once

// The pages that have the user delete what earlier steps put into the script
// for one object. Taking out the object itself, or its animation, takes two
// pages in a row; the first links only to the second.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

inline constexpr BodyLine kEraseCharacterBody[] = {
    Line("<h1>オブジェクト%dを非表示にします。</h1>"),
    Line(kBlueDeleteInstruction),
    Line(kBlankLine),
    Line("<h3><a href=\"delete_character%d.html\">次のページ</a>でオブジェクト%dを削除します。</h3>\n"),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteCharacterBody[] = {
    Line("<h1>オブジェクト%dを削除します。</h1>"),
    Line(kBlueDeleteInstruction),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>オブジェクトを一つ削除しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeletePoseBody[] = {
    Line("<h1>オブジェクト%dのポーズを削除します。</h1>"),
    Line(kBlueDeleteInstruction),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>オブジェクト%dのポーズを削除しました。</p>\n"),
    Line(kBlankLine),
    Line("<h3><a href=\"delete_animation%d.html\">次のページ</a>でオブジェクト%dのポーズを削除します。</h3>\n"),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteAnimationBody[] = {
    // The script holds one motion per object, always number 1.
    Line("<h1>オブジェクト%dのアニメーション1を削除します。</h1>"),
    Line(kBlueDeleteInstruction),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>オブジェクト%dのアニメーションを削除しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteOperateBody[] = {
    Line("<h1>キャラ%dのキーボード操作を削除します。</h1>"),
    Line(kBlueDeleteInstruction),
    Line(kRunPrompt),
    Line("<p>オブジェクト%dのキーボード操作を削除しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteConflictBody[] = {
    Line("<h1>オブジェクト%dの当たり判定を削除します。</h1>"),
    Line(kBlueDeleteInstruction),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>オブジェクト%dの当たり判定を削除しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteRandomMoveBody[] = {
    Line("<h1>オブジェクト%dをランダムに前進を削除します。</h1>"),
    Line(kBlueDeleteInstruction),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>オブジェクト%dをランダムに左右に向かせながら前進移動を削除しました。<br></p>\n"),
    Line(kForwardExplanation),
    Line("<p>「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]回転角度。<br>ここではrnd関数でランダムな-9～9までの値を生成し回転角にします。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};
