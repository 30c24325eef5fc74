#pragma once

// The home page, in the form that fits how far the guide has come.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

// Right after a start or a reset: the welcome, leading to the template.
inline constexpr BodyLine kWelcomeForm[] = {
    Line("<h1>プログラミング入門ツール「Lumo Studio」へようこそ！</h1>\n"),
    Line("<p>あなたが作りたいゲームを、選択肢から追加したい機能を選んでスクリプトをコピーアンドペーストしていくだけで、思い通りのゲームが作れます。</p>\n"),
    Line("<p>左のこの画面に選択肢が現れ、選択して進んで行けば、右のプログラミング画面に追加すべきスクリプトが、左画面に色付きで表示されるので選択してコピーし、その色の矢印のところに貼り付けてください。</p>\n"),
    Line("<p>わからないことがあったらヘルプファイルを見てください。</p>\n"),
    Line("<p>では初期化コードなどを含んだスクリプトの型となるテンプレートから始めましょう。</p>\n"),
    Line("<h3><a href=\"template.html\">テンプレートを書く</a></h3>\n"),
    Line(kBlankLine),
};

// The template is in, no object yet: the only sensible next step.
inline constexpr BodyLine kFirstObjectForm[] = {
    Line("<h1>どの機能を追加しますか？</h1>\n"),
    Line("<h3><a href=\"add_character.html\">新規オブジェクトを追加</a></h3>\n"),
    Line(kBlankLine),
};

// The three passes over the objects are kept apart so that a beginner finds
// all additions together, then all changes, then all deletions.
inline constexpr BodyLine kMainForm[] = {
    Line("<h1>どのオブジェクトの機能を追加・変更・削除しますか？</h1>\n"),
    Line("<h3><a href=\"add_character.html\">新規オブジェクトを追加</a></h3>\n"),
    EachObjectInUse("<h3><a href=\"addition%d.html\">既存のオブジェクト%dの機能を追加</a></h3>\n"),
    EachObjectInUse("<h3><a href=\"modification%d.html\">既存のオブジェクト%dの機能を修正</a></h3>\n"),
    EachObjectInUse("<h3><a href=\"deletion%d.html\">既存のオブジェクト%dの機能を削除</a></h3>\n"),
    Line("<h3><a href=\"ground.html\">地面背景オブジェクトの機能</a></h3>\n"),
    Line("<h3><a href=\"change_camera.html\">カメラの機能</a></h3>\n"),
    Line("<h3><a href=\"sound.html\">サウンドの機能</a></h3>\n"),
    Line(kBlankLine),
};

// The home step itself is already recorded: one step means a fresh guide.
// A deleted object keeps its slot, so the first-object form never returns
// once an object was added.
inline PageBody HomeForm(const GuideState& state) {
    if (state.Flags().ObjectCount() == 0 && state.HistorySize() > 2)
        return kFirstObjectForm;
    if (state.HistorySize() == 1)
        return kWelcomeForm;
    return kMainForm;
}
