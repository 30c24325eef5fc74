#pragma once

// The limit of the area the characters may move in.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

inline constexpr BodyLine kMovableRangeBody[] = {
    Line("<h1>キャラクターが地面の移動できる範囲を追加します。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line(kLoopExplanation),
    Line(kRangeExplanation1),
    Line(kRangeExplanation2),
    Line(kRangeExplanation3),
    Line(kRangeExplanation4),
    Line(kBlankLine),
    Line(kRangeHomeLink),
    Line(kBlankLine),
};

// Also the page of modify_movable_range: the range is changed by taking its
// block out, and then adding it anew.
inline constexpr BodyLine kDeleteMovableRangeBody[] = {
    Line("<h1>キャラクターが地面の移動できる範囲を制限解除します。</h1>"),
    Line("<h3>右プログラミング画面の青矢印の部分のプログラムを削除してください。</h3>\n"),
    Line(kBlankLine),
    Line("<h3>「実行ボタン」を押して範囲解除されていることを確認してください。</h3>\n"),
    Line(kBlankLine),
    Line(kLoopExplanation),
    Line(kRangeExplanation1),
    Line(kRangeExplanation2),
    Line(kRangeExplanation3),
    Line(kRangeExplanation4),
    Line(kBlankLine),
    Line(kRangeHomeLink),
    Line(kBlankLine),
};
