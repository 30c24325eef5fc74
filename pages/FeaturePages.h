/*
 * Lays out the pages as constant tables, each with exactly one FragmentBlock at the place where
 * the step's code is shown. The pages form two chains: add_character leads to the display page,
 * and animation_character leads through pose_character to progress_character. The keyboard,
 * collision and random movement pages stand alone and link straight home. The chains are held
 * together only by the file names in the links, so renaming a page means changing the link before
 * it. Blocks are red for pasting new code, and green on the one page that replaces code.
 */
#pragma once

// The pages that add an object, its display and its features, each showing
// the fragment of its step.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

// There is no run prompt, because the object is loaded here but displayed only by the next page's
// fragment. Neither the heading nor the link carries an object number.
inline constexpr BodyLine kAddCharacterBody[] = {
    Line("<h1>オブジェクトを追加します。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line("<p>「E3DSigLoad」でオブジェクトを読み込み、「E3DSetPos」で(0,0,0)の位置に配置し、「E3DRotateY」で回転させました。</p>\n"),
    Line(kBlankLine),
    Line("<h3><a href=\"disp_character.html\">次は</a>オブジェクトを表示します。</h3>\n"),
    Line(kBlankLine),
};

// Shared by disp_character and disp_ground: only the fragment differs.
inline constexpr BodyLine kDisplayBody[] = {
    Line("<h1>オブジェクトを表示します。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>「E3DChkInView」でオブジェクトが視野内にあるかどうかを判定し、「E3DRender」でオブジェクトを表示しました。</p>\n"),
    Line(kBlankLine),
    Line("<h3>うまくキャラが表示されたら<a href=\"index.html\">ホーム</a>へ戻ってください。</h3>\n"),
    Line(kBlankLine),
};

// First page of the animation chain. For object 2 the link becomes pose_character2.html, so the
// number is handed on through the file name. StepEffects marks the object as animated at this step
// already, not at the end of the chain.
inline constexpr BodyLine kAnimationCharacterBody[] = {
    Line("<h1>オブジェクト%dをアニメーションさせるためにデータを読み込みます。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line("<p>オブジェクト%dにアニメーションデータを読み込みました。</p>\n"),
    Line("<p>「E3DAddMotion p1,p2,p3,p4,p5」でアニメーションを追加します。<br>[p1]オブジェクト%d<br>[p2]アニメーションのquaファイルのパス文字列<br>[p3]は読み込んだモーションを識別する番号<br>[p4]は読み込んだモーションの最大フレーム番号<br>[p5]はモーションの移動成分に掛ける倍率です。</p>\n"),
    Line("<p>「E3DSetMotionKind p1,p2」で、モーションの種類を決めます。<br>[p1]形状データを識別するidのオブジェクト%d<br>[p2]モーションを識別する番号です。</p>\n"),
    Line(kBlankLine),
    Line("<h3><a href=\"pose_character%d.html\">次へ</a>進んでポーズをセットします。</h3>\n"),
    Line(kBlankLine),
};

// Has to come before progress_character: E3DSetNewPose puts the next frame number into its p2, and
// the following page passes that value to E3DRender as p4. The run prompt waits until that page
// too.
inline constexpr BodyLine kPoseCharacterBody[] = {
    Line("<h1>オブジェクト%dのポーズをとります。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line("<p>オブジェクト%dのポーズを設定しました。</p>\n"),
    Line("<p>「E3DSetNewPose p1,p2」で、カレントのモーションを進めます。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]は次に再生されるフレーム番号が代入されます。</p>\n"),
    Line(kBlankLine),
    Line("<h3><a href=\"progress_character%d.html\">次へ</a>進んでアニメーションを進行させます。</h3>\n"),
    Line(kBlankLine),
};

// The instruction is written out because it differs from kGreenReplaceInstruction: the click
// copies the fragment, and only the part to the right of the arrow is replaced. The fragment
// rewrites one line of the display block, so that block must already be in the script. This is the
// first page of the chain that asks for a run.
inline constexpr BodyLine kProgressCharacterBody[] = {
    Line("<h1>オブジェクト%dをアニメーションさせます。</h1>"),
    Line("<h3>この左画面でクリックすれば以下の緑字のスクリプトがコピーされるので、右プログラミング画面で緑矢印の右側を置換(選択して貼り付け)してください。</h3>\n"),
    FragmentBlock(kGreenBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>オブジェクト%dのポーズを進める設定にしました。</p>\n"),
    Line("<p>「E3DRender p1,p2,p3,p4,p5,p6,p7,p8」で、レンダリングして描画します。<br>[p1]E3DInitやE3DCreateSwapChainで取得したＩＤ<br>[p2]はオブジェクト%dである形状データを識別するid<br>[p3]は０を指定すると不透明パーツのみレンダリングし１を指定すると半透明パーツのみレンダリングする。<br>[p4]E3DSetNewPose実行後のnextframeの値を指定する。<br>[p5]プロジェクションの、モードを指定する。<br>[p6]変更が生じた一番親のボーンの番号を指定します。<br>[p7]sigのライティング計算を有効にしたいときは１を、無効にしたいときは０を指定してください。<br>[p8]transskipに１をセットすると、頂点変換処理がスキップされます。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The key explanations come in pairs. Up and left describe the parameters and name the object;
// down and right rely on them and carry no number, so they must stay behind their partners. The
// text for the up key is kForwardExplanation with the key condition put in front.
inline constexpr BodyLine kOperateCharacterBody[] = {
    Line("<h1>オブジェクト%dをキーボードで操作できるようにします。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>オブジェクト%dのキーボード操作を追加しました。<br>[↑]前進、[↓]後退、[←]左旋回、[→]右旋回します。</p>\n"),
    Line("<p>keybuf は、GetKeyboardState 命令で、セットされます。</p>\n"),
    Line("<p>もし「↑」キーが押されたら、「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]移動距離を指定する。</p>\n"),
    Line("<p>もし「↓」キーが押されたら、「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2(マイナスの値)だけ後退する。</p>\n"),
    Line("<p>もし「←」キーが押されたら、「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]回転角度。</p>\n"),
    Line("<p>もし「→」キーが押されたら、「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The number also goes into the quoted code: for object 1 the page shows hsid(1) == hsid(cnt), the
// test that skips the object itself when cnt reaches 1. Without that test the object would be
// checked against itself. The loop, mmload and mmplay sentences repeat kLoopExplanation,
// kSoundLoadExplanation and kSoundPlayExplanation word for word.
inline constexpr BodyLine kConflictCharacterBody[] = {
    Line("<h1>オブジェクト%dとそれ以外のオブジェクトの当たり判定を。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>\n"),
    Line("<p>「if ( hsid(cnt) == null || hsid(%d) == hsid(cnt) ) : continue」で、hsid配列の要素がない場合と自分自身の場合は、foreach～loop間のループをやり直します。</p>\n"),
    Line("<p>「E3DChkConflict2 p1,p2,p3,p4,p5,p6」で、２つの形状データの指定したパーツ同士が、衝突しているかどうを判定します。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]p1のモデル中のパーツの番号<br>[p3]形状データを識別するid<br>[p4]p3のモデル中のパーツの番号<br>[p5]p1, p3で識別される形状同士が、衝突している場合は１が、衝突していない場合は０がセットされる。<br>[p6]p1が視野外にある場合は、inviewflagに１を、p2が視野外にある場合は、inviewflagに２を、両方とも視野外の場合は、inviewflagに３を、両方とも視野内の場合は、inviewflagに０を代入します。</p>\n"),
    Line("<p>もしp5が0でない、つまり重なっている場合。</p>\n"),
    Line("<p>「mmload \"filename\",p1,p2」で、サウンドファイル読み込み。<br>[p1]割り当てるバッファの番号<br>[p2]割り当てるモード。</p>\n"),
    Line("<p>「mmplay p1」で、サウンド再生します。<br>[p1]再生するバッファの番号</p>\n"),
    Line("<p>「E3DSetPos hsid(%d),x,y,z」で、形状データを(x,y,z)に移動します。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The forward sentence equals kForwardExplanation, and the rotation sentence stands again in
// kDeleteRandomMoveBody, so a new wording has to be carried over. The range of -9 to 9 is quoted
// from the fragment's rnd call and must change along with it.
inline constexpr BodyLine kRandomMoveBody[] = {
    Line("<h1>オブジェクト%dをランダムに前進させます。</h1>"),
    Line(kRedPasteInstruction),
    FragmentBlock(kRedBlock),
    Line(kBlankLine),
    Line(kRunPrompt),
    Line("<p>オブジェクト%dをランダムに左右に向かせながら前進移動を追加しました。<br></p>\n"),
    Line("<p>「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]移動距離を指定する。</p>\n"),
    Line("<p>「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト%dである形状データを識別するid<br>[p2]回転角度。<br>ここではrnd関数でランダムな-9～9までの値を生成し回転角にします。</p>\n"),
    Line(kBlankLine),
    Line(kHomeLink),
    Line(kBlankLine),
};
