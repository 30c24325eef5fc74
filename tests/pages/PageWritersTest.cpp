// Every page that shows a fragment or a fixed text, byte for byte, for
// objects 0 and 12 in a script that holds thirteen objects.
#include <gtest/gtest.h>

#include "PageTestSupport.h"

using namespace pagetest;

namespace {

// Names for the newest column of kCases, so that a row reads as a choice and not as a bare true.
// With kNewest the step is recorded for -1, which leaves the object to the state; with kPage it is
// recorded for the page's own number, 0 or 12.
constexpr bool kNewest = true;
// Camera and sound rows carry this too, although their text has no place for a number: the step is
// still recorded for the number of the page.
constexpr bool kPage = false;

// One row drives two tests, one for page 0 and one for page 12. The middle columns are arguments
// of RecordStep, writer picks the page to write, and body is the text that must come out between
// the opening and closing lines of the frame. The members are filled by position, so a new one has
// to go in the same place in each row of kCases.
struct PageCase {
    // Serves twice: followed by the number it is the file name, and in CaseName it is the start of
    // the test's name. The second use limits it to letters, digits and underscores, and no two
    // rows may share it, because GoogleTest does not accept duplicate test names.
    const char* page;
    // The step type as a plain number, cast to StepType when the step is recorded. It has to stand
    // for the same step as writer in the row, such as 2 beside StepType::add_character; otherwise
    // one step is recorded and the page of another is written.
    std::int32_t type;
    // Follows the arrow colour the page speaks of: 0 with a red arrow, where code is pasted in, 1
    // with a green arrow, where lines are changed, and 2 with a blue arrow, where they are
    // deleted. modify_movable_range has 2 in spite of its name, since its page tells the reader to
    // delete.
    std::int32_t mode;
    // Goes to RecordStep as its last argument. The test does not count the fragment's lines
    // against it, since the expected fragment is built from the same state.
    std::int32_t lines;
    // Set for adding and showing an object and for the ground and movable range pages; the bodies
    // of those rows have no {N} in them.
    bool newest;  // the step goes to the newest object, not to the page's number
    StepType writer;
    // "{N}" stands for the page's number, "{fragment}" for the fragment of
    // the step just recorded.
    const char* body;
};

// A raw string keeps the text as it stands: quotes need no escapes, and each line break in the
// source is a line feed in the expected body. The text starts right after the opening parenthesis,
// and the empty line before the closing delimiter belongs to it, so a body ends with two line
// feeds. Spacing differs from page to page and counts: delete_operate has no blank line under its
// heading where delete_character has one. Tidying a row therefore breaks its tests, and a change
// in a page's wording has to be made here too.
const PageCase kCases[] = {
    {"add_character", 2, 0, 8, kNewest, StepType::add_character,
     R"PAGE(<h1>オブジェクトを追加します。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<p>「E3DSigLoad」でオブジェクトを読み込み、「E3DSetPos」で(0,0,0)の位置に配置し、「E3DRotateY」で回転させました。</p>

<h3><a href="disp_character.html">次は</a>オブジェクトを表示します。</h3>

)PAGE"},
    {"disp_character", 3, 0, 4, kNewest, StepType::disp_character,
     R"PAGE(<h1>オブジェクトを表示します。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>「E3DChkInView」でオブジェクトが視野内にあるかどうかを判定し、「E3DRender」でオブジェクトを表示しました。</p>

<h3>うまくキャラが表示されたら<a href="index.html">ホーム</a>へ戻ってください。</h3>

)PAGE"},
    {"modify_character_pos", 8, 1, 3, kPage, StepType::modify_character_pos,
     R"PAGE(<h1>オブジェクト{N}の位置と回転角度を変更します。</h1><h3>右プログラミング画面で緑矢印の行を書き換えます。</h3>

<p>右のプログラミング画面で「E3DSetPos hsid{N}, p1, p2, p3」でオブジェクト{N}で、後ろの「p1, p2, p3」の部分が座標(x,y,z)を表わしているので、任意の座標に変更してください。</p>
<p>右のプログラミング画面で「E3DRotateY hsid{N}, rotate」でオブジェクト{N}で、rotateを任意の回転角度に変更してください。</p>
<h3>実行ボタンを押してください。</h3>
<p>オブジェクトの初期化位置を変更しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"modify_character_file", 11, 1, 1, kPage, StepType::modify_character_file,
     R"PAGE(<h1>オブジェクト{N}のファイルを変更します。</h1><h3>右プログラミング画面で緑矢印の行を書き換えます。</h3>

<p>矢印から2行下に「E3DSigLoad p1,p2,p3,p4」で、形状データ（*.sig）を読み込んで、hsidを得ます。<br>
[p1]*.sig のパス文字列。<br>[p2]読み込んだ形状データを識別するhsid<br>[p3]ＵＶ値を正規化するかどうかのフラグ<br>[p4]読み込み倍率を指定してください。</p>
<p>右のプログラミング画面で[p1]に使われる「pathbuf.0」で、存在するsigファイル名に変更してください。</p>
<h3>実行ボタンを押してください。</h3>
<p>オブジェクトのファイルを変更しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"modify_qua_file", 12, 1, 1, kPage, StepType::modify_qua_file,
     R"PAGE(<h1>オブジェクト{N}のファイルを変更します。</h1><h3>右プログラミング画面で緑矢印の行を書き換えます。</h3>

<p>矢印から2行下に「E3DAddMotion p1,p2,p3,p4,p5」で、モーションデータ（*.qua）を読み込みます。<br>
[p1]どのモデルデータに対するモーションかを指定する。<br>[p2]*.quaのパス文字列。<br>[p3]読み込んだモーションを識別する番号<br>[p4]読み込んだモーションの最大フレーム番号<br>[p5]モーションの移動成分に掛ける倍率</p>
<p>右のプログラミング画面で[p2]に使われる「pathbuf.0」で、存在するquaファイル名に変更してください。</p>
<h3>実行ボタンを押してください。</h3>
<p>モーションのファイルを変更しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"change_move_camera", 24, 1, 6, kPage, StepType::change_move_camera,
     R"PAGE(<h1>カメラの種類を変更します。</h1><h3>右プログラミング画面で緑矢印の行を置換(選択して貼り付け)します。</h3>

<pre class="green">{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>カメラの種類を選択キャラについていくように変更しました。</p>
<p>「E3DGetPos p1,x,y,z」で形状データp1の位置(x,y,z)を取得します。</p>
<p>「E3DSetCameraPos x,y,z」でカメラの位置(x,y,z)を指定します。<br>ここでキャラクターの位置の座標に2000などの値を加算することで、カメラがそのキャラクターと一定の距離を保ちついてきます。</p>
<p>「E3DSetCameraDeg p1,p2」でカメラの向きを指定します。<br>[p1]カメラのXZ平面での角度を指定する。<br>[p2]カメラの仰ぎ角度を指定する。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"change_normal_camera", 22, 1, 4, kPage, StepType::change_normal_camera,
     R"PAGE(<h1>カメラの種類を変更します。</h1><h3>右プログラミング画面で緑矢印の行を置換(選択して貼り付け)します。</h3>

<pre class="green">{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>カメラの種類を固定カメラに変更しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"modify_camera_pos", 9, 1, 1, kPage, StepType::modify_camera_pos,
     R"PAGE(<h1>カメラの位置を変更します。</h1><h3>右プログラミング画面で緑矢印の行を書き換えます。</h3>

<p>右のプログラミング画面で「E3DSetCameraPos x,y,z」でカメラ位置を指定します。<br>(x,y,z)を任意の値に変更してください。</p>
<h3>実行ボタンを押してください。</h3>
<p>カメラの位置を変更しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"modify_camera_deg", 10, 1, 1, kPage, StepType::modify_camera_deg,
     R"PAGE(<h1>カメラの向きを変更します。</h1><h3>右プログラミング画面で緑矢印の行を書き換えます。</h3>

<p>右のプログラミング画面で「E3DSetCameraDeg p1, p2」でカメラ向きを指定します。<br>[p1]がカメラのXZ平面での角度を表わす。<br>[p2]がカメラの仰ぎ角度を表す。<br>p1,p2を任意の値に変更してください。</p>
<h3>実行ボタンを押してください。</h3>
<p>カメラの向きを変更しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"delete_character", 4, 2, 8, kPage, StepType::delete_character,
     R"PAGE(<h1>オブジェクト{N}を削除します。</h1><h3>右プログラミング画面で青矢印の行を削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>オブジェクトを一つ削除しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"erase_character", 5, 2, 4, kPage, StepType::erase_character,
     R"PAGE(<h1>オブジェクト{N}を非表示にします。</h1><h3>右プログラミング画面で青矢印の行を削除してください。</h3>

<h3><a href="delete_character{N}.html">次のページ</a>でオブジェクト{N}を削除します。</h3>

)PAGE"},
    {"delete_animation", 6, 2, 6, kPage, StepType::delete_animation,
     R"PAGE(<h1>オブジェクト{N}のアニメーション1を削除します。</h1><h3>右プログラミング画面で青矢印の行を削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>オブジェクト{N}のアニメーションを削除しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"delete_pose", 7, 2, 2, kPage, StepType::delete_pose,
     R"PAGE(<h1>オブジェクト{N}のポーズを削除します。</h1><h3>右プログラミング画面で青矢印の行を削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>オブジェクト{N}のポーズを削除しました。</p>

<h3><a href="delete_animation{N}.html">次のページ</a>でオブジェクト{N}のポーズを削除します。</h3>

)PAGE"},
    {"animation_character", 13, 0, 6, kPage, StepType::animation_character,
     R"PAGE(<h1>オブジェクト{N}をアニメーションさせるためにデータを読み込みます。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<p>オブジェクト{N}にアニメーションデータを読み込みました。</p>
<p>「E3DAddMotion p1,p2,p3,p4,p5」でアニメーションを追加します。<br>[p1]オブジェクト{N}<br>[p2]アニメーションのquaファイルのパス文字列<br>[p3]は読み込んだモーションを識別する番号<br>[p4]は読み込んだモーションの最大フレーム番号<br>[p5]はモーションの移動成分に掛ける倍率です。</p>
<p>「E3DSetMotionKind p1,p2」で、モーションの種類を決めます。<br>[p1]形状データを識別するidのオブジェクト{N}<br>[p2]モーションを識別する番号です。</p>

<h3><a href="pose_character{N}.html">次へ</a>進んでポーズをセットします。</h3>

)PAGE"},
    {"pose_character", 14, 0, 2, kPage, StepType::pose_character,
     R"PAGE(<h1>オブジェクト{N}のポーズをとります。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<p>オブジェクト{N}のポーズを設定しました。</p>
<p>「E3DSetNewPose p1,p2」で、カレントのモーションを進めます。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]は次に再生されるフレーム番号が代入されます。</p>

<h3><a href="progress_character{N}.html">次へ</a>進んでアニメーションを進行させます。</h3>

)PAGE"},
    {"progress_character", 15, 1, 1, kPage, StepType::progress_character,
     R"PAGE(<h1>オブジェクト{N}をアニメーションさせます。</h1><h3>この左画面でクリックすれば以下の緑字のスクリプトがコピーされるので、右プログラミング画面で緑矢印の右側を置換(選択して貼り付け)してください。</h3>
<pre class="green">{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>オブジェクト{N}のポーズを進める設定にしました。</p>
<p>「E3DRender p1,p2,p3,p4,p5,p6,p7,p8」で、レンダリングして描画します。<br>[p1]E3DInitやE3DCreateSwapChainで取得したＩＤ<br>[p2]はオブジェクト{N}である形状データを識別するid<br>[p3]は０を指定すると不透明パーツのみレンダリングし１を指定すると半透明パーツのみレンダリングする。<br>[p4]E3DSetNewPose実行後のnextframeの値を指定する。<br>[p5]プロジェクションの、モードを指定する。<br>[p6]変更が生じた一番親のボーンの番号を指定します。<br>[p7]sigのライティング計算を有効にしたいときは１を、無効にしたいときは０を指定してください。<br>[p8]transskipに１をセットすると、頂点変換処理がスキップされます。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"conflict_character", 43, 0, 1, kPage, StepType::conflict_character,
     R"PAGE(<h1>オブジェクト{N}とそれ以外のオブジェクトの当たり判定を。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>
<p>「if ( hsid(cnt) == null || hsid({N}) == hsid(cnt) ) : continue」で、hsid配列の要素がない場合と自分自身の場合は、foreach～loop間のループをやり直します。</p>
<p>「E3DChkConflict2 p1,p2,p3,p4,p5,p6」で、２つの形状データの指定したパーツ同士が、衝突しているかどうを判定します。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]p1のモデル中のパーツの番号<br>[p3]形状データを識別するid<br>[p4]p3のモデル中のパーツの番号<br>[p5]p1, p3で識別される形状同士が、衝突している場合は１が、衝突していない場合は０がセットされる。<br>[p6]p1が視野外にある場合は、inviewflagに１を、p2が視野外にある場合は、inviewflagに２を、両方とも視野外の場合は、inviewflagに３を、両方とも視野内の場合は、inviewflagに０を代入します。</p>
<p>もしp5が0でない、つまり重なっている場合。</p>
<p>「mmload "filename",p1,p2」で、サウンドファイル読み込み。<br>[p1]割り当てるバッファの番号<br>[p2]割り当てるモード。</p>
<p>「mmplay p1」で、サウンド再生します。<br>[p1]再生するバッファの番号</p>
<p>「E3DSetPos hsid({N}),x,y,z」で、形状データを(x,y,z)に移動します。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"operate_character", 16, 0, 8, kPage, StepType::operate_character,
     R"PAGE(<h1>オブジェクト{N}をキーボードで操作できるようにします。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>オブジェクト{N}のキーボード操作を追加しました。<br>[↑]前進、[↓]後退、[←]左旋回、[→]右旋回します。</p>
<p>keybuf は、GetKeyboardState 命令で、セットされます。</p>
<p>もし「↑」キーが押されたら、「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]移動距離を指定する。</p>
<p>もし「↓」キーが押されたら、「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2(マイナスの値)だけ後退する。</p>
<p>もし「←」キーが押されたら、「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]回転角度。</p>
<p>もし「→」キーが押されたら、「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"delete_operate", 17, 2, 8, kPage, StepType::delete_operate,
     R"PAGE(<h1>キャラ{N}のキーボード操作を削除します。</h1><h3>右プログラミング画面で青矢印の行を削除してください。</h3>
<h3>実行ボタンを押してください。</h3>
<p>オブジェクト{N}のキーボード操作を削除しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"delete_conflict", 44, 2, 18, kPage, StepType::delete_conflict,
     R"PAGE(<h1>オブジェクト{N}の当たり判定を削除します。</h1><h3>右プログラミング画面で青矢印の行を削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>オブジェクト{N}の当たり判定を削除しました。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"random_move", 25, 0, 4, kPage, StepType::random_move,
     R"PAGE(<h1>オブジェクト{N}をランダムに前進させます。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>オブジェクト{N}をランダムに左右に向かせながら前進移動を追加しました。<br></p>
<p>「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]移動距離を指定する。</p>
<p>「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]回転角度。<br>ここではrnd関数でランダムな-9～9までの値を生成し回転角にします。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"delete_random_move", 26, 2, 4, kPage, StepType::delete_random_move,
     R"PAGE(<h1>オブジェクト{N}をランダムに前進を削除します。</h1><h3>右プログラミング画面で青矢印の行を削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>オブジェクト{N}をランダムに左右に向かせながら前進移動を削除しました。<br></p>
<p>「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]移動距離を指定する。</p>
<p>「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]回転角度。<br>ここではrnd関数でランダムな-9～9までの値を生成し回転角にします。</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"play_sound_file", 28, 0, 4, kPage, StepType::play_sound_file,
     R"PAGE(<h1>BGMを追加します。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>BGMの曲を追加しました。</p>
<p>「mmload "filename",p1,p2」で、サウンドファイル読み込み。<br>[p1]割り当てるバッファの番号<br>[p2]割り当てるモード。</p>
<p>「mmplay p1」で、サウンド再生します。<br>[p1]再生するバッファの番号</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"modify_sound_file", 29, 1, 4, kPage, StepType::modify_sound_file,
     R"PAGE(<h1>BGMを変更します。</h1><h3>右プログラミング画面で緑矢印の右側を変更してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>BGMの曲を変更しました。</p>
<p>「mmload "filename",p1,p2」で、サウンドファイル読み込み。<br>[p1]割り当てるバッファの番号<br>[p2]割り当てるモード。</p>
<p>「mmplay p1」で、サウンド再生します。<br>[p1]再生するバッファの番号</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"delete_sound_file", 30, 2, 4, kPage, StepType::delete_sound_file,
     R"PAGE(<h1>BGMを削除します。</h1><h3>右プログラミング画面で青矢印の右側を選択して削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>BGM再生を辞めました。</p>
<p>「mmload "filename",p1,p2」で、サウンドファイル読み込み。<br>[p1]割り当てるバッファの番号<br>[p2]割り当てるモード。</p>
<p>「mmplay p1」で、サウンド再生します。<br>[p1]再生するバッファの番号</p>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"modify_operate", 31, 1, 8, kPage, StepType::modify_operate,
     R"PAGE(<h1>オブジェクト{N}のキーボード操作を変更します。</h1><h3>右プログラミング画面で緑矢印の行を書き換えます。</h3>

<p>オブジェクト{N}の移動距離、回転角度を変更してください。</p>
<p>keybuf は、GetKeyboardState 命令で、セットされます。</p>
<p>もし「↑」キーが押されたら、「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]移動距離を指定する。</p>
<p>もし「↓」キーが押されたら、「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2(マイナスの値)だけ後退する。</p>
<p>もし「←」キーが押されたら、「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]回転角度。</p>
<p>もし「→」キーが押されたら、「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。</p>
<h3>実行ボタンを押してください。</h3>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"add_ground", 33, 0, 2, kNewest, StepType::add_ground,
     R"PAGE(<h1>地面の背景である地形オブジェクトを追加します。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<p>「E3DLoadMQOFileAsGround p1,p2,p3,p4,p5」でmqoファイルを地面データとして、読み込みます。<br>[p1]読み込む、mqoファイル名。<br>[p2]形状データの座標に掛ける数値。<br>[p3]作成した地面を識別するhsidが代入されます。<br>[p4]UV座標を正規化したいときは１を、そうでないときは、０を指定してください。<br>[p5]mqoにボーンが含まれている場合はボーンのタイプを指定します。</p>

<h3><a href="disp_ground.html">次は</a>オブジェクトを表示します。</h3>

)PAGE"},
    {"disp_ground", 34, 0, 4, kNewest, StepType::disp_ground,
     R"PAGE(<h1>オブジェクトを表示します。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>「E3DChkInView」でオブジェクトが視野内にあるかどうかを判定し、「E3DRender」でオブジェクトを表示しました。</p>

<h3>うまくキャラが表示されたら<a href="index.html">ホーム</a>へ戻ってください。</h3>

)PAGE"},
    {"intersect_ground", 35, 0, 10, kNewest, StepType::intersect_ground,
     R"PAGE(<h1>背景オブジェクトをキャラクターオブジェクトにちょうど立たせます。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>
<p>「if ( hsid(cnt) == null )」でオブジェクトの配列の要素が存在しない場合「continue」で次の要素にループします。</p>
<p>「E3DChkConfGround p1,p2,p3,p4,p5,p6,p7,p8,p9,p10,p11,p12」でオブジェクトと地面の当たり判定を調べしました。<br>[p1]移動する形状データを識別するid<br>[p2]E3DLoadGroundBMP、または、E3DLoadMQOFileAsGroundで作成した形状データを識別するid<br>[p3]０を指定すると、飛ぶモード１を指定すると、地面を這うモード<br>[p4]一度の移動で登ることが出来る高さの最大値を指定してください。<br>[p5]groundhsidで識別されるデータの一番低いＹ座標の値<br>[p6]あたり判定の結果が代入されます。<br>[p7][p8][p9]result != 0 のときに、mode == 0のときは、ぶつかった座標mode == 1のときは、地面の座標が(adjustx, adjusty, adjustz)に代入されます。<br>[p10][p11][p12]result != 0 のときに、mode == 0のときは、ぶつかったポリゴン。mode == 1のときは、地面のポリゴンの法線ベクトルが、(nx ny, nz)に代入されます。</p>
<p>「if ( result1 != 0 )」で衝突していた場合「E3DSetPos hsid(cnt), adjustx1, adjusty1, adjustz1」でオブジェクトをちょうどいい位置に移動します。</p>

<h3><a href="index.html">ホーム</a>へ戻ってください。</h3>

)PAGE"},
    {"modify_ground_file", 36, 1, 1, kNewest, StepType::modify_ground_file,
     R"PAGE(<h1>地面の背景オブジェクトを修正します。</h1><h3>右プログラミング画面で緑矢印の右側を書き換えてください。この際行数が変わらないように修正してください</h3>

<p>「E3DLoadMQOFileAsGround p1,p2,p3,p4,p5」でmqoファイルを地面データとして、読み込みます。<br>[p1]読み込む、mqoファイル名。<br>[p2]形状データの座標に掛ける数値。<br>[p3]作成した地面を識別するhsidが代入されます。<br>[p4]UV座標を正規化したいときは１を、そうでないときは、０を指定してください。<br>[p5]mqoにボーンが含まれている場合はボーンのタイプを指定します。</p>
<p>p1のmqoファイル名を変更してください。</p><h3>実行ボタンを押してください。</h3>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"delete_disp_ground", 38, 2, 4, kNewest, StepType::delete_disp_ground,
     R"PAGE(<h1>背景オブジェクトを非表示しています。</h1><h3>右プログラミング画面で青矢印の右側を削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>「E3DChkInView」でオブジェクトが視野内にあるかどうかを判定し、「E3DRender」でオブジェクトを表示。</p>

<h3><a href="delete_ground.html">背景を削除</a>へ戻ってください。</h3>

)PAGE"},
    {"delete_ground", 37, 2, 2, kNewest, StepType::delete_ground,
     R"PAGE(<h1>背景オブジェクトを削除しています。</h1><h3>右プログラミング画面で青矢印の右側を削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>「E3DChkInView」でオブジェクトが視野内にあるかどうかを判定し、「E3DRender」でオブジェクトを表示。</p>

<h3><a href="index.html">ホーム</a>へ戻ってください。</h3>

)PAGE"},
    {"delete_intersect_ground", 39, 2, 10, kNewest, StepType::delete_intersect_ground,
     R"PAGE(<h1>背景オブジェクトとの当たり判定を削除します。</h1><h3>右プログラミング画面で青矢印の行を削除してください。</h3>

<h3>実行ボタンを押してください。</h3>
<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>
<p>「E3DChkConfGround p1,p2,p3,p4,p5,p6,p7,p8,p9,p10,p11,p12」でオブジェクトと地面の当たり判定を調べしました。<br>[p1]移動する形状データを識別するid<br>[p2]E3DLoadGroundBMP、または、E3DLoadMQOFileAsGroundで作成した形状データを識別するid<br>[p3]０を指定すると、飛ぶモード１を指定すると、地面を這うモード<br>[p4]一度の移動で登ることが出来る高さの最大値を指定してください。<br>[p5]groundhsidで識別されるデータの一番低いＹ座標の値<br>[p6]あたり判定の結果が代入されます。<br>[p7][p8][p9]result != 0 のときに、mode == 0のときは、ぶつかった座標mode == 1のときは、地面の座標が(adjustx, adjusty, adjustz)に代入されます。<br>[p10][p11][p12]result != 0 のときに、mode == 0のときは、ぶつかったポリゴン。mode == 1のときは、地面のポリゴンの法線ベクトルが、(nx ny, nz)に代入されます。</p>

<h3><a href="index.html">ホーム</a>へ戻ってください。</h3>

)PAGE"},
    {"movable_range", 40, 0, 18, kNewest, StepType::movable_range,
     R"PAGE(<h1>キャラクターが地面の移動できる範囲を追加します。</h1><h3>この左画面でクリックすれば以下の赤字のスクリプトがコピーされるので、右プログラミング画面で赤矢印の右側へ貼り付けてください。</h3>
<pre>{fragment}</pre>

<h3>実行ボタンを押してください。</h3>
<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>
<p>「E3DGetPos hsid(cnt),x,y,z」で変数「hsid(cnt)」のポジション(x,y,z)を取得します。</p>
<p>if ( posX < -5000 ) : posX = -4900 : E3DRotateY hsid(cnt), 180<br>もし範囲外(-5000)にキャラが出そうになったら、posXを少し内側に戻しキャラを回転させます。</p>
<p>同様にposXが5000を超えた時や、posYが-5000より小さくなったり、posYが5000より大きくなった場合もよく似ているのでわかりますね？</p>
<p>「E3DSetPos hsid(cnt),x,y,z」で変数配列「hsid(cnt)」の位置を(x,y,z)座標にします。</p>
<h3><a href="index.html">ホームへ</a>戻ります。</h3>

)PAGE"},
    {"delete_movable_range", 41, 2, 18, kNewest, StepType::delete_movable_range,
     R"PAGE(<h1>キャラクターが地面の移動できる範囲を制限解除します。</h1><h3>右プログラミング画面の青矢印の部分のプログラムを削除してください。</h3>

<h3>「実行ボタン」を押して範囲解除されていることを確認してください。</h3>

<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>
<p>「E3DGetPos hsid(cnt),x,y,z」で変数「hsid(cnt)」のポジション(x,y,z)を取得します。</p>
<p>if ( posX < -5000 ) : posX = -4900 : E3DRotateY hsid(cnt), 180<br>もし範囲外(-5000)にキャラが出そうになったら、posXを少し内側に戻しキャラを回転させます。</p>
<p>同様にposXが5000を超えた時や、posYが-5000より小さくなったり、posYが5000より大きくなった場合もよく似ているのでわかりますね？</p>
<p>「E3DSetPos hsid(cnt),x,y,z」で変数配列「hsid(cnt)」の位置を(x,y,z)座標にします。</p>
<h3><a href="index.html">ホームへ</a>戻ります。</h3>

)PAGE"},
    {"modify_movable_range", 42, 2, 18, kNewest, StepType::modify_movable_range,
     R"PAGE(<h1>キャラクターが地面の移動できる範囲を制限解除します。</h1><h3>右プログラミング画面の青矢印の部分のプログラムを削除してください。</h3>

<h3>「実行ボタン」を押して範囲解除されていることを確認してください。</h3>

<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>
<p>「E3DGetPos hsid(cnt),x,y,z」で変数「hsid(cnt)」のポジション(x,y,z)を取得します。</p>
<p>if ( posX < -5000 ) : posX = -4900 : E3DRotateY hsid(cnt), 180<br>もし範囲外(-5000)にキャラが出そうになったら、posXを少し内側に戻しキャラを回転させます。</p>
<p>同様にposXが5000を超えた時や、posYが-5000より小さくなったり、posYが5000より大きくなった場合もよく似ているのでわかりますね？</p>
<p>「E3DSetPos hsid(cnt),x,y,z」で変数配列「hsid(cnt)」の位置を(x,y,z)座標にします。</p>
<h3><a href="index.html">ホームへ</a>戻ります。</h3>

)PAGE"},
    {"modify_conflict", 45, 1, 18, kPage, StepType::modify_conflict,
     R"PAGE(<h1>オブジェクト{N}が他オブジェクトに接した時の移動とサウンドを変更します。</h1><h3>右プログラミング画面で緑矢印の行を書き換えます。</h3>

<p>「foreach hsid」～「loop」の間を、hsid配列の要素があるだけ繰り返します。</p>
<p>「if ( hsid(cnt) == null || hsid({N}) == hsid(cnt) ) : continue」で、hsid配列の要素がない場合と自分自身の場合は、foreach～loop間のループをやり直します。</p>
<p>「E3DChkConflict2 p1,p2,p3,p4,p5,p6」で、２つの形状データの指定したパーツ同士が、衝突しているかどうを判定します。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]p1のモデル中のパーツの番号<br>[p3]形状データを識別するid<br>[p4]p3のモデル中のパーツの番号<br>[p5]p1, p3で識別される形状同士が、衝突している場合は１が、衝突していない場合は０がセットされる。<br>[p6]p1が視野外にある場合は、inviewflagに１を、p2が視野外にある場合は、inviewflagに２を、両方とも視野外の場合は、inviewflagに３を、両方とも視野内の場合は、inviewflagに０を代入します。</p>
<p>もしp5が0でない、つまり重なっている場合。</p>
<p>「mmload "filename",p1,p2」で、サウンドファイル読み込み。<br>[p1]割り当てるバッファの番号<br>[p2]割り当てるモード。</p>
<p>「mmplay p1」で、サウンド再生します。<br>[p1]再生するバッファの番号</p>
<p>「E3DSetPos hsid({N}),x,y,z」で、形状データを(x,y,z)に移動します。</p>
<h3>変更できたら実行ボタンを押してください。</h3>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
    {"modify_random_move", 46, 1, 4, kPage, StepType::modify_random_move,
     R"PAGE(<h1>オブジェクト{N}をランダムに前進させます。</h1><h3>右プログラミング画面で緑矢印のプログラムを修正してください。</h3>

<p>オブジェクト{N}をランダムに左右に向かせながら前進移動を追加しました。<br></p>
<p>「E3DPosForward p1,p2」で、形状データを、現在向いている方向に、p2だけ移動する。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]移動距離を指定する。</p>
<p>「E3DRotateY p1,p2」で、形状データを、Ｙ軸に関して、p2度だけ回転します。<br>[p1]オブジェクト{N}である形状データを識別するid<br>[p2]回転角度。</p>
<h3>前進速度と回転角度を変更したら実行ボタンを押してください。</h3>

<h3><a href="index.html">ホーム</a>へ戻ります。</h3>

)PAGE"},
};

// The fixture has no members of its own; it ties the parameter type to the test. The order in the
// tuple, row first and number second, is relied on by the structured binding in the test, by
// std::get in CaseName and by Combine below. Copying a row into a parameter copies pointers to
// literals and not the long texts.
class PageBytes : public ::testing::TestWithParam<std::tuple<PageCase, std::int32_t>> {};

// Records the step, has the writer make the page, then builds the expected bytes from the row and
// compares whole files. For delete_pose and 12, RecordStep gets object 12, type 7, mode 2 and 2
// lines, the page goes to delete_pose12.html, and the expected text has 12 in its heading and in
// its link, which leads to delete_animation12.html. A missing blank line, a wrong number or a
// stray CR anywhere in the file, frame included, fails the test.
TEST_P(PageBytes, AreExactlyTheFramedBodyInCodePage932WithCrLf) {
    const auto& [c, n] = GetParam();
    // Thirteen objects, numbered 0 to 12, make 12 the highest existing number, so a larger one in
    // the Values list below would need a larger state here. With page 0 the newest object is not
    // the page's own, which keeps the two kinds of row apart.
    GuideState state = StateWithObjects(13);
    // Must come before the writer is called and before the fragment is built, as both take the
    // step from the state. A kNewest row such as add_character passes -1, 2, 0 and 8 for page 0
    // and page 12 alike; a kPage row such as pose_character passes 0 or 12, then 14, 0 and 2.
    state.RecordStep(c.newest ? -1 : n, static_cast<StepType>(c.type), c.mode, c.lines);

    // Declared in the test body, so each combination makes its own instead of sharing one through
    // the fixture.
    TempDir dir;
    // The number is put on for kNewest rows too, giving add_character0.html and
    // add_character12.html, although links to such pages, like disp_character.html, have none. The
    // expected text takes nothing from this name. The sum works on a plain character pointer
    // because to_string returns a std::string.
    const std::string path = dir.File(c.page + std::to_string(n) + ".html");
    // Without a written page there is nothing to compare, so the test ends here rather than
    // reporting a mismatch as well.
    ASSERT_TRUE(CallWriter(c.writer, path, n, state));

    // The number goes in first and the fragment second, so the fragment is not searched for {N}
    // and stays as the state built it. Bodies without a number, such as that of add_ground, pass
    // through unchanged. The mark is {N} and not the %d that FillNumber looks for, which keeps the
    // expected text independent of that function.
    std::string body = ReplaceAll(c.body, "{N}", std::to_string(n));
    // The fragment comes from the same state the writer was given, so this test settles where it
    // stands in the page and that it arrives whole; its wording is compared with literals in the
    // FragmentPages test. The mark occurs in the rows with mode 0 and in three with mode 1:
    // change_move_camera, change_normal_camera and progress_character. In the other rows this call
    // changes nothing.
    body = ReplaceAll(body, "{fragment}", state.BuildSnippet(true));
    // The row gives only the body, in UTF-8 with bare line feeds. ExpectedPageBytes turns it into
    // what the file must hold, with the opening and closing lines round it, CR LF ends and code
    // page 932. Lengths differ on the way: ホ takes three bytes in the row and two in the file.
    EXPECT_EQ(ReadFile(path), ExpectedPageBytes(body));
}

// Without a name function GoogleTest would number the tests from 0, and a failure would not tell
// which page it is about. With it, the row pose_character and the number 12 give
// pose_character_12. The names stay unique as long as the page column does.
std::string CaseName(const ::testing::TestParamInfo<PageBytes::ParamType>& info) {
    // The first operand has to be a std::string, since page and the underscore literal are both
    // character pointers and cannot be added.
    return std::string(std::get<0>(info.param).page) + "_" + std::to_string(std::get<1>(info.param));
}

// Combine pairs each row with both numbers, so 38 rows give 76 tests. 0 and 12 are the first and
// last of the thirteen objects and cover numbers of one and of two digits. A new row in kCases is
// picked up here without further change.
INSTANTIATE_TEST_SUITE_P(AllPages, PageBytes,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(0, 12)), CaseName);

}  // namespace
