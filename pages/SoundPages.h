/*
 * Lists the body lines of the pages for adding, changing and removing the music. They share the
 * run prompt, both sound explanations and the home link, and differ in heading, instruction and
 * result line.
 */
#pragma once

// The background music pages.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

// The one table here with a fragment block, as only adding gives the user code to paste; the other
// two point at arrows in the script.
inline constexpr BodyLine kPlaySoundFileBody[] = {
    Line("<h1>BGMを追加します。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>BGMの曲を追加しました。</p>\n"),
    Line(kSoundLoadExplanation),
    Line(kSoundPlayExplanation),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

inline constexpr BodyLine kModifySoundFileBody[] = {
    Line("<h1>BGMを変更します。</h1>"),
    Line("<h3>右プログラミング画面で緑矢印の右側を変更してください。</h3>\n"),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>BGMの曲を変更しました。</p>\n"),
    Line(kSoundLoadExplanation),
    Line(kSoundPlayExplanation),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

inline constexpr BodyLine kDeleteSoundFileBody[] = {
    Line("<h1>BGMを削除します。</h1>"),
    Line("<h3>右プログラミング画面で青矢印の右側を選択して削除してください。</h3>\n"),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>BGM再生を辞めました。</p>\n"),
    Line(kSoundLoadExplanation),
    Line(kSoundPlayExplanation),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};
