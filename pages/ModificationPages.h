/*
 * Supplies the bodies for rewriting an object's position, files, key control, collision reaction
 * and random walk. FillNumber replaces each "%d" in them with the same object number, while p1, p2
 * and so on stay as written, because they name command arguments. With no fragment block in the
 * bodies, PageFileBytes composes them with an empty fragment. The table lists their steps as
 * EditReplace rows with the number flag set.
 */
#pragma once

// The pages that have the user rewrite what earlier steps put into the
// script for one object. They show no fragment: the lines are already there.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

// Both script commands are quoted with the number joined to the name: for object 2 the page reads
// "hsid2", and the sentence around it also names object 2.
inline constexpr BodyLine kModifyCharacterPosBody[] = {
    Line("<h1>オブジェクト%dの位置と回転角度を変更します。</h1>"),
    Line(kGreenRewriteInstruction),
    Line(kBlankLine),
    Line("<p>右のプログラミング画面で「E3DSetPos hsid%d, p1, p2, p3」でオブジェクト%dで、後ろの「p1, p2, p3」の部分が座標(x,y,z)を表わしているので、任意の座標に変更してください。</p>\n"),
    Line("<p>右のプログラミング画面で「E3DRotateY hsid%d, rotate」でオブジェクト%dで、rotateを任意の回転角度に変更してください。</p>\n"),
    Line(kRunPrompt),
    Line("<p>オブジェクトの初期化位置を変更しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The explanation of E3DSigLoad opens its paragraph in one Line and closes it in the next, so the
// two must stay together and in this order. It sends the user two lines below the arrow, which
// holds only while the inserted script keeps that layout.
inline constexpr BodyLine kModifyCharacterFileBody[] = {
    Line("<h1>オブジェクト%dのファイルを変更します。</h1>"),
    Line(kGreenRewriteInstruction),
    Line(kBlankLine),
    Line("<p>矢印から2行下に「E3DSigLoad p1,p2,p3,p4」で、形状データ（*.sig）を読み込んで、hsidを得ます。<br>\n"),
    Line("[p1]*.sig のパス文字列。<br>[p2]読み込んだ形状データを識別するhsid<br>[p3]ＵＶ値を正規化するかどうかのフラグ<br>[p4]読み込み倍率を指定してください。</p>\n"),
    Line("<p>右のプログラミング画面で[p1]に使われる「pathbuf.0」で、存在するsigファイル名に変更してください。</p>\n"),
    Line(kRunPrompt),
    Line("<p>オブジェクトのファイルを変更しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// Here the path is the second argument, because the first one names the model that receives the
// motion. This paragraph too is split over two Lines.
inline constexpr BodyLine kModifyQuaFileBody[] = {
    Line("<h1>オブジェクト%dのファイルを変更します。</h1>"),
    Line(kGreenRewriteInstruction),
    Line(kBlankLine),
    Line("<p>矢印から2行下に「E3DAddMotion p1,p2,p3,p4,p5」で、モーションデータ（*.qua）を読み込みます。<br>\n"),
    Line("[p1]どのモデルデータに対するモーションかを指定する。<br>[p2]*.quaのパス文字列。<br>[p3]読み込んだモーションを識別する番号<br>[p4]読み込んだモーションの最大フレーム番号<br>[p5]モーションの移動成分に掛ける倍率</p>\n"),
    Line("<p>右のプログラミング画面で[p2]に使われる「pathbuf.0」で、存在するquaファイル名に変更してください。</p>\n"),
    Line(kRunPrompt),
    Line("<p>モーションのファイルを変更しました。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// Forward and backward use the same command and differ in the sign of the distance, so the value
// for the down key has to stay negative.
inline constexpr BodyLine kModifyOperateBody[] = {
    Line("<h1>オブジェクト%dのキーボード操作を変更します。</h1>"),
    Line(kGreenRewriteInstruction),
    Line(kBlankLine),
    Line("<p>オブジェクト%dの移動距離、回転角度を変更してください。</p>\n"),
    Line("<p>keybuf は、GetKeyboardState 命令で、セットされます。</p>\n"),
    Line("<p>もし「↑」キーが押されたら、「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]移動距離を指定する。</p>\n"),
    Line("<p>もし「↓」キーが押されたら、「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2(マイナスの値)だけ後退する。</p>\n"),
    Line("<p>もし「←」キーが押されたら、「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]回転角度。</p>\n"),
    Line("<p>もし「→」キーが押されたら、「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。</p>\n"),
    Line(kRunPrompt),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The number stands in parentheses here, as an array index: for object 1 the quoted condition
// compares hsid(1) with hsid(cnt), which makes the loop skip the object itself.
inline constexpr BodyLine kModifyConflictBody[] = {
    Line("<h1>オブジェクト%dが他オブジェクトに接した時の移動とサウンドを変更します。</h1>"),
    Line(kGreenRewriteInstruction),
    Line(kBlankLine),
    Line("<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>\n"),
    Line("<p>「if ( hsid(cnt) == null || hsid(%d) == hsid(cnt) ) : continue」で、hsid配列の要素がない場合と自分自身の場合は、foreach～loop間のループをやり直します。</p>\n"),
    Line("<p>「E3DChkConflict2 p1,p2,p3,p4,p5,p6」で、２つの形状データの指定したパーツ同士が、衝突しているかどうを判定します。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]p1のモデル中のパーツの番号<br>[p3]形状データを識別するid<br>[p4]p3のモデル中のパーツの番号<br>[p5]p1, p3で識別される形状同士が、衝突している場合は１が、衝突していない場合は０がセットされる。<br>[p6]p1が視野外にある場合は、inviewflagに１を、p2が視野外にある場合は、inviewflagに２を、両方とも視野外の場合は、inviewflagに３を、両方とも視野内の場合は、inviewflagに０を代入します。</p>\n"),
    Line("<p>もしp5が0でない、つまり重なっている場合。</p>\n"),
    Line("<p>「mmload \"filename\",p1,p2」で、サウンドファイル読み込み。<br>[p1]割り当てるバッファの番号<br>[p2]割り当てるモード。</p>\n"),
    Line("<p>「mmplay p1」で、サウンド再生します。<br>[p1]再生するバッファの番号</p>\n"),
    Line("<p>「E3DSetPos hsid(%d),x,y,z」で、形状データを(x,y,z)に移動します。</p>\n"),
    Line("<h3>変更できたら実行ボタンを押してください。</h3>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The instruction and the closing prompt are written out here, so a change to
// kGreenRewriteInstruction or kRunPrompt does not reach this page.
inline constexpr BodyLine kModifyRandomMoveBody[] = {
    Line("<h1>オブジェクト%dをランダムに前進させます。</h1>"),
    Line("<h3>右プログラミング画面で緑矢印のプログラムを修正してください。</h3>\n"),
    Line(kBlankLine),
    Line("<p>オブジェクト%dをランダムに左右に向かせながら前進移動を追加しました。<br></p>\n"),
    Line(kForwardExplanation),
    Line("<p>「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]回転角度。</p>\n"),
    Line("<h3>前進速度と回転角度を変更したら実行ボタンを押してください。</h3>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};
