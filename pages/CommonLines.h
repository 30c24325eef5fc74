/*
 * Supplies the strings that page tables point to through BodyLine, which stores only the pointer;
 * as constants at namespace scope they outlive each table. A change of wording here reaches every
 * page that uses the constant. A string with %d belongs only on pages that have an object number,
 * and the line feed at the end of a string decides whether the next entry starts a new output
 * line.
 */
#pragma once

// Lines that several guide pages share, as UTF-8 (see BodyLine.h).

inline constexpr char kBlankLine[] =
    "\n";
// Belongs on pages after which the script can be run; the opening pages of a chain leave it out
// and link onward instead.
inline constexpr char kRunPrompt[] =
    "<h3>実行ボタンを押してください。</h3>\n";

// Closes most pages.
inline constexpr char kHomeLink[] =
    "<h3><a href=\"index.html\">ホーム</a>へ戻ります。</h3>\n";
// Asks the user to go back to the home page, where kHomeLink merely says that the link leads
// there.
inline constexpr char kHomeRequestLink[] =
    "<h3><a href=\"index.html\">ホーム</a>へ戻ってください。</h3>\n";

// The range pages link only the word.
inline constexpr char kRangeHomeLink[] =
    "<h3><a href=\"index.html\">ホームへ</a>戻ります。</h3>\n";

// What to do at each arrow colour.
inline constexpr char kRedPasteInstruction[] =
    "<h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>\n";
// For pages that show a green fragment to paste over the marked lines.
inline constexpr char kGreenReplaceInstruction[] =
    "<h3>右プログラミング画面で緑矢印の行を置換(選択して貼り付け)します。</h3>\n";
// For pages without a fragment, where the user changes values in the marked line by hand.
inline constexpr char kGreenRewriteInstruction[] =
    "<h3>右プログラミング画面で緑矢印の行を書き換えます。</h3>\n";
// Whole lines go here; kBlueRightSideInstruction covers only what stands to the right of the
// arrow.
inline constexpr char kBlueDeleteInstruction[] =
    "<h3>右プログラミング画面で青矢印の行を削除してください。</h3>\n";
inline constexpr char kBlueRightSideInstruction[] =
    "<h3>右プログラミング画面で青矢印の右側を削除してください。</h3>\n";

// Explanations of the commands that several pages use.
inline constexpr char kForwardExplanation[] =
    "<p>「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]移動距離を指定する。</p>\n";
// kConflictCharacterBody spells out this same sentence, so a new wording has to go into both.
inline constexpr char kLoopExplanation[] =
    "<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>\n";
// kDisplayBody has its own version in the past tense, as its step has just added the display.
inline constexpr char kDisplayExplanation[] =
    "<p>「E3DChkInView」でオブジェクトが視野内にあるかどうかを判定し、「E3DRender」でオブジェクトを表示。</p>\n";
inline constexpr char kGroundLoadExplanation[] =
    "<p>「E3DLoadMQOFileAsGround p1,p2,p3,p4,p5」でmqoファイルを地面データとして、読み込みます。<br>[p1]読み込む、mqoファイル名。<br>[p2]形状データの座標に掛ける数値。<br>[p3]作成した地面を識別するhsidが代入されます。<br>[p4]UV座標を正規化したいときは１を、そうでないときは、０を指定してください。<br>[p5]mqoにボーンが含まれている場合はボーンのタイプを指定します。</p>\n";
inline constexpr char kGroundCollisionExplanation[] =
    "<p>「E3DChkConfGround p1,p2,p3,p4,p5,p6,p7,p8,p9,p10,p11,p12」でオブジェクトと地面の当たり判定を調べしました。<br>[p1]移動する形状データを識別するid<br>[p2]E3DLoadGroundBMP、または、E3DLoadMQOFileAsGroundで作成した形状データを識別するid<br>[p3]０を指定すると、飛ぶモード１を指定すると、地面を這うモード<br>[p4]一度の移動で登ることが出来る高さの最大値を指定してください。<br>[p5]groundhsidで識別されるデータの一番低いＹ座標の値<br>[p6]あたり判定の結果が代入されます。<br>[p7][p8][p9]result != 0 のときに、mode == 0のときは、ぶつかった座標mode == 1のときは、地面の座標が(adjustx, adjusty, adjustz)に代入されます。<br>[p10][p11][p12]result != 0 のときに、mode == 0のときは、ぶつかったポリゴン。mode == 1のときは、地面のポリゴンの法線ベクトルが、(nx ny, nz)に代入されます。</p>\n";
// This and kSoundPlayExplanation also stand word for word in kConflictCharacterBody; keep them in
// step.
inline constexpr char kSoundLoadExplanation[] =
    "<p>「mmload \"filename\",p1,p2」で、サウンドファイル読み込み。<br>[p1]割り当てるバッファの番号<br>[p2]割り当てるモード。</p>\n";
inline constexpr char kSoundPlayExplanation[] =
    "<p>「mmplay p1」で、サウンド再生します。<br>[p1]再生するバッファの番号</p>\n";

// The range explanation: always these four together, the last without a
// line feed of its own.
inline constexpr char kRangeExplanation1[] =
    "<p>「E3DGetPos hsid(cnt),x,y,z」で変数「hsid(cnt)」のポジション(x,y,z)を取得します。</p>\n";
// The example puts posX back to -4900, 100 inside the limit, and turns the object by 180 degrees
// so that it heads back in. The text names hsid(cnt), the loop's current object, and so needs no
// %d.
inline constexpr char kRangeExplanation2[] =
    "<p>if ( posX < -5000 ) : posX = -4900 : E3DRotateY hsid(cnt), 180<br>もし範囲外(-5000)にキャラが出そうになったら、posXを少し内側に戻しキャラを回転させます。</p>\n";
inline constexpr char kRangeExplanation3[] =
    "<p>同様にposXが5000を超えた時や、posYが-5000より小さくなったり、posYが5000より大きくなった場合もよく似ているのでわかりますね？</p>\n";
// If kBlankLine follows, its line feed ends this line and leaves no empty one.
inline constexpr char kRangeExplanation4[] =
    "<p>「E3DSetPos hsid(cnt),x,y,z」で変数配列「hsid(cnt)」の位置を(x,y,z)座標にします。</p>";
