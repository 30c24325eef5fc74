// The home page and the six menus: which links each state offers, byte for
// byte, including numbers that name no object.
#include <gtest/gtest.h>

#include <climits>

#include "PageTestSupport.h"

using namespace pagetest;

namespace {

// A plain char array, so it cannot be joined to a string literal with +; a std::string has to
// stand on its left. That is why some cases below wrap a heading or kHome itself in std::string.
constexpr char kHome[] = "<h3><a href=\"index.html\">ホーム</a>へ戻ります。</h3>\n";

// The states before the menu's own step, which the test records.
GuideState JustStarted() { return GuideState(); }

// The home step is recorded here once, and the test records it a second time. The page then
// changes from the welcome text to the main menu, although no template was written and no object
// exists.
GuideState HomeOnceAfterStart() {
    GuideState s;
    Record(s, StepType::index);
    return s;
}

// Home, then template; the test's own home step follows. This order gives the short page that
// offers only a first object. The camera and ground cases reuse it as a state with neither an
// object nor a ground.
GuideState TemplateWritten() {
    GuideState s = HomeOnceAfterStart();
    Record(s, StepType::template_);
    return s;
}

// Objects 0 and 2 in use, object 1 taken out again.
GuideState ObjectsZeroAndTwo() {
    // Objects 0, 1 and 2 are added, then 1 is erased and deleted. The numbers do not close up
    // afterwards: the expected menus link 0 and 2 and skip 1.
    GuideState s = StateWithObjects(3);
    Record(s, StepType::erase_character, 1);
    Record(s, StepType::delete_character, 1);
    Record(s, StepType::index);
    return s;
}

// Nothing is in use here, yet the expected home page is the main menu without object links, not
// the first-object page that follows the template. An empty set of objects alone does not bring
// that page back.
GuideState OnlyObjectDeleted() {
    GuideState s = StateWithObjects(1);
    Record(s, StepType::erase_character, 0);
    Record(s, StepType::delete_character, 0);
    Record(s, StepType::index);
    return s;
}

// Each feature recorded here takes its link out of the addition menu and puts links into the
// deletion and modification menus. With features still in, the deletion menu no longer offers to
// erase the object itself.
GuideState ObjectWithAllFeatures() {
    GuideState s = StateWithObjects(1);
    Record(s, StepType::animation_character, 0);
    Record(s, StepType::pose_character, 0);
    Record(s, StepType::progress_character, 0);
    Record(s, StepType::operate_character, 0);
    Record(s, StepType::conflict_character, 0);
    Record(s, StepType::random_move, 0);
    return s;
}

// One feature is enough to hide the erase link in the deletion menu, while the addition menu loses
// only the keyboard link and keeps the other three.
GuideState ObjectWithKeyboardOnly() {
    GuideState s = StateWithObjects(1);
    Record(s, StepType::operate_character, 0);
    return s;
}

// Taking out an object whose animation is still in: the deletion menu still
// offers to take out the pose, the only link that does not ask for an
// object in use.
GuideState DeletedButAnimated() {
    // The delete step is recorded without the erase step before it and without taking out the
    // pose, so the object is out of use while its animation remains. The modification menu, unlike
    // the deletion menu, then offers no link for it.
    GuideState s = StateWithObjects(1);
    Record(s, StepType::animation_character, 0);
    Record(s, StepType::delete_character, 0);
    return s;
}

// The three music states build on each other, so each removal or change is recorded after the
// steps that lead to it. A change to this function also alters MusicChanged and MusicTakenOut.
GuideState MusicPlayed() {
    GuideState s = StateWithObjects(1);
    Record(s, StepType::play_sound_file);
    return s;
}

GuideState MusicChanged() {
    GuideState s = MusicPlayed();
    Record(s, StepType::modify_sound_file);
    return s;
}

GuideState MusicTakenOut() {
    GuideState s = MusicChanged();
    Record(s, StepType::delete_sound_file);
    return s;
}

// The ground takes two steps, add and display, as an object does in StateWithObjects. The other
// ground states start from this one.
GuideState GroundOnly() {
    GuideState s = StateWithObjects(1);
    Record(s, StepType::add_ground);
    Record(s, StepType::disp_ground);
    return s;
}

// With the collision in, the menu offers its removal and withholds the removal of the ground
// itself.
GuideState GroundWithCollisionAndRange() {
    GuideState s = GroundOnly();
    Record(s, StepType::intersect_ground);
    Record(s, StepType::movable_range);
    return s;
}

// Paired with the state above to separate the two features: with the range but no collision, the
// link that deletes the ground is still offered. So the collision withholds that link and the
// range does not.
GuideState GroundWithRangeOnly() {
    GuideState s = GroundOnly();
    Record(s, StepType::movable_range);
    return s;
}

// The removals run in the reverse order of GroundOnly, display first and then the ground. The menu
// must end up the same as if no ground had ever been added.
GuideState GroundTakenOut() {
    GuideState s = GroundOnly();
    Record(s, StepType::delete_disp_ground);
    Record(s, StepType::delete_ground);
    return s;
}

// One row of the table. `state` is a plain function pointer, so a lambda given for it must capture
// nothing; it is called inside the test, which gives each case its own state. `n` is the number
// handed to the page writer and need not name an object. `body` is what stands between the body
// tags, in UTF-8 with plain line feeds.
struct MenuCase {
    const char* name;
    GuideState (*state)();
    StepType menuStep;  // recorded before the page is written, as the router does
    std::int32_t n;
    std::string body;
};

// This page has no link back home. The lone line feed at its end is the blank line before the
// closing body tag, which each expected body in the table has.
const std::string kWelcome =
    "<h1>プログラミング入門ツール「Lumo Studio」へようこそ！</h1>\n"
    "<p>あなたが作りたいゲームを、選択肢から追加したい機能を選んでスクリプトをコピーアンドペーストしていくだけで、思い通りのゲームが作れます。</p>\n"
    "<p>左のこの画面に選択肢が現れ、選択して進んで行けば、右のプログラミング画面に追加すべきスクリプトが、左画面に色付きで表示されるので選択してコピーし、その色の矢印のところに貼り付けてください。</p>\n"
    "<p>わからないことがあったらヘルプファイルを見てください。</p>\n"
    "<p>では初期化コードなどを含んだスクリプトの型となるテンプレートから始めましょう。</p>\n"
    "<h3><a href=\"template.html\">テンプレートを書く</a></h3>\n"
    "\n";

// The home page once the template is written and no object was added yet: no ground, camera or
// sound links at this point.
const std::string kFirstObject =
    "<h1>どの機能を追加しますか？</h1>\n"
    "<h3><a href=\"add_character.html\">新規オブジェクトを追加</a></h3>\n"
    "\n";

// The main menu is cut in two so that the object links can go between the halves. Joined directly,
// the halves are the page for a state with no object in use.
const std::string kMainTop =
    "<h1>どのオブジェクトの機能を追加・変更・削除しますか？</h1>\n"
    "<h3><a href=\"add_character.html\">新規オブジェクトを追加</a></h3>\n";
const std::string kMainBottom =
    "<h3><a href=\"ground.html\">地面背景オブジェクトの機能</a></h3>\n"
    "<h3><a href=\"change_camera.html\">カメラの機能</a></h3>\n"
    "<h3><a href=\"sound.html\">サウンドの機能</a></h3>\n"
    "\n";

// Expected in each deletion menu of the table, even when the number names no object and no
// deletion link is offered.
const std::string kDeletionRule =
    "<h3>オブジェクトを削除するにはそのオブジェクトが使ってる機能をすべて削除する必要があります。</h3>\n";

// These links do not depend on any object: the case with no object expects them too, followed
// directly by the home link.
const std::string kCameraTop =
    "<h1>カメラのどの機能を追加・変更・修正しますか？</h1>\n"
    "<h3><a href=\"modify_camera_pos.html\">カメラの位置を変更</a></h3>\n"
    "<h3><a href=\"modify_camera_deg.html\">カメラの向きを変更</a></h3>\n"
    "<h3><a href=\"change_normal_camera.html\">固定カメラ</a></h3>\n";

const std::string kSoundTop = "<h1>サウンドの機能を追加・変更しますか？</h1>\n";
// Shown exactly when the two links below are not: the sound menu offers either to add music, or to
// change and delete it.
const std::string kPlayLink = "<h3><a href=\"play_sound_file.html\">サウンドのBGM曲を追加</a></h3>\n";
const std::string kChangeAndDeleteLinks =
    "<h3><a href=\"modify_sound_file.html\">サウンドのBGM曲を変える</a></h3>\n"
    "<h3><a href=\"delete_sound_file.html\">サウンドのBGM曲を削除</a></h3>\n";

const std::string kGroundTop = "<h1>地面オブジェクトのどの機能を追加・削除・修正しますか？</h1>\n";
const std::string kAddGround = "<h3><a href=\"add_ground.html\">地面オブジェクトを追加</a></h3>\n";
// Expected in each case where the ground is in place, whatever its collision and range, and absent
// when there is none.
const std::string kGroundFile = "<h3><a href=\"modify_ground_file.html\">地面オブジェクトのファイル変更</a></h3>\n";

// The digit 0 may stand here only where the object number goes. The AdditionObjectTwelve case
// turns each "0" into "12" by ReplaceAll, so "addition_character0" style names become ones ending
// in 12; any other 0 in this text would be rewritten as well and spoil that case.
const std::string kAllFeatureLinks0 =
    "<h3><a href=\"animation_character0.html\">オブジェクト0のアニメーションを追加</a></h3>\n"
    "<h3><a href=\"operate_character0.html\">オブジェクト0をキーボード操作</a></h3>\n"
    "<h3><a href=\"conflict_character0.html\">オブジェクト0が他のオブジェクトと衝突したら</a></h3>\n"
    "<h3><a href=\"random_move0.html\">オブジェクト0をランダムに進める</a></h3>\n";

// The bodies are joined from the string constants above while the program starts, in the order of
// definition, so those constants must stay above this table. Cases whose number names no object,
// such as -1, INT32_MIN, 7 and INT32_MAX, expect the number as given in the heading and no feature
// links.
const MenuCase kCases[] = {
    // Home page: its three forms and the order of the object links.
    {"HomeRightAfterStart", JustStarted, StepType::index, 0, kWelcome},
    {"HomeTwiceAfterStart", HomeOnceAfterStart, StepType::index, 0, kMainTop + kMainBottom},
    {"HomeAfterTemplate", TemplateWritten, StepType::index, 0, kFirstObject},
    {"HomeObjectsZeroAndTwo", ObjectsZeroAndTwo, StepType::index, 0,
     kMainTop +
         "<h3><a href=\"addition0.html\">既存のオブジェクト0の機能を追加</a></h3>\n"
         "<h3><a href=\"addition2.html\">既存のオブジェクト2の機能を追加</a></h3>\n"
         "<h3><a href=\"modification0.html\">既存のオブジェクト0の機能を修正</a></h3>\n"
         "<h3><a href=\"modification2.html\">既存のオブジェクト2の機能を修正</a></h3>\n"
         "<h3><a href=\"deletion0.html\">既存のオブジェクト0の機能を削除</a></h3>\n"
         "<h3><a href=\"deletion2.html\">既存のオブジェクト2の機能を削除</a></h3>\n" +
         kMainBottom},
    {"HomeOnlyObjectDeleted", OnlyObjectDeleted, StepType::index, 0, kMainTop + kMainBottom},
    {"HomeObjectTwelve", [] { return StateWithObjects(13); }, StepType::index, 0,
     [] {
         // One string per group, because the page lists all additions first, then all
         // modifications, then all deletions, rather than the three links of one object together.
         std::string links[3];
         // The limit must equal the count given to StateWithObjects in this case. It gives 13
         // links in each group, 39 in all, in numeric order: object 10 comes after 9, not after 1.
         for (int i = 0; i < 13; ++i) {
             const std::string n = std::to_string(i);
             links[0] += "<h3><a href=\"addition" + n + ".html\">既存のオブジェクト" + n + "の機能を追加</a></h3>\n";
             links[1] += "<h3><a href=\"modification" + n + ".html\">既存のオブジェクト" + n + "の機能を修正</a></h3>\n";
             links[2] += "<h3><a href=\"deletion" + n + ".html\">既存のオブジェクト" + n + "の機能を削除</a></h3>\n";
         }
         // The lambda is called on the spot, so the table holds the finished text and not a
         // function.
         return kMainTop + links[0] + links[1] + links[2] + kMainBottom;
     }()},

    // Addition menu.
    {"AdditionFresh", [] { return StateWithObjects(1); }, StepType::addition, 0,
     "<h1>オブジェクト0のどの機能を追加しますか？</h1>\n" + kAllFeatureLinks0 + kHome + "\n"},
    {"AdditionAllFeatures", ObjectWithAllFeatures, StepType::addition, 0,
     std::string("<h1>オブジェクト0のどの機能を追加しますか？</h1>\n") + kHome + "\n"},
    {"AdditionKeyboardOnly", ObjectWithKeyboardOnly, StepType::addition, 0,
     std::string("<h1>オブジェクト0のどの機能を追加しますか？</h1>\n") +
         "<h3><a href=\"animation_character0.html\">オブジェクト0のアニメーションを追加</a></h3>\n"
         "<h3><a href=\"conflict_character0.html\">オブジェクト0が他のオブジェクトと衝突したら</a></h3>\n"
         "<h3><a href=\"random_move0.html\">オブジェクト0をランダムに進める</a></h3>\n" +
         kHome + "\n"},
    {"AdditionDeletedObject", ObjectsZeroAndTwo, StepType::addition, 1,
     std::string("<h1>オブジェクト1のどの機能を追加しますか？</h1>\n") + kHome + "\n"},
    {"AdditionObjectTwelve", [] { return StateWithObjects(13); }, StepType::addition, 12,
     ReplaceAll("<h1>オブジェクト0のどの機能を追加しますか？</h1>\n" + kAllFeatureLinks0, "0", "12") + kHome + "\n"},
    {"AdditionNoSuchObject", [] { return StateWithObjects(1); }, StepType::addition, 1,
     std::string("<h1>オブジェクト1のどの機能を追加しますか？</h1>\n") + kHome + "\n"},
    {"AdditionNegative", [] { return StateWithObjects(1); }, StepType::addition, -1,
     std::string("<h1>オブジェクト-1のどの機能を追加しますか？</h1>\n") + kHome + "\n"},
    {"AdditionLowestNumber", [] { return StateWithObjects(1); }, StepType::addition, INT32_MIN,
     std::string("<h1>オブジェクト-2147483648のどの機能を追加しますか？</h1>\n") + kHome + "\n"},

    // Deletion menu.
    {"DeletionFresh", [] { return StateWithObjects(1); }, StepType::deletion, 0,
     "<h1>オブジェクト0のどの機能を削除しますか？</h1>\n"
     "<h3><a href=\"erase_character0.html\">オブジェクト0を削除</a></h3>\n" +
         kDeletionRule + kHome + "\n"},
    {"DeletionAllFeatures", ObjectWithAllFeatures, StepType::deletion, 0,
     "<h1>オブジェクト0のどの機能を削除しますか？</h1>\n"
     "<h3><a href=\"delete_operate0.html\">オブジェクト0のキーボード操作削除</a></h3>\n"
     "<h3><a href=\"delete_pose0.html\">オブジェクト0のアニメーションのポーズを削除します。</a></h3>\n"
     "<h3><a href=\"delete_conflict0.html\">オブジェクト0の当たり判定を削除</a></h3>\n"
     "<h3><a href=\"delete_random_move0.html\">オブジェクト0をランダムに前進を削除</a></h3>\n" +
         kDeletionRule + kHome + "\n"},
    {"DeletionKeyboardOnly", ObjectWithKeyboardOnly, StepType::deletion, 0,
     "<h1>オブジェクト0のどの機能を削除しますか？</h1>\n"
     "<h3><a href=\"delete_operate0.html\">オブジェクト0のキーボード操作削除</a></h3>\n" +
         kDeletionRule + kHome + "\n"},
    {"DeletionDeletedObject", ObjectsZeroAndTwo, StepType::deletion, 1,
     "<h1>オブジェクト1のどの機能を削除しますか？</h1>\n" + kDeletionRule + kHome + "\n"},
    {"DeletionDeletedButAnimated", DeletedButAnimated, StepType::deletion, 0,
     "<h1>オブジェクト0のどの機能を削除しますか？</h1>\n"
     "<h3><a href=\"delete_pose0.html\">オブジェクト0のアニメーションのポーズを削除します。</a></h3>\n" +
         kDeletionRule + kHome + "\n"},
    {"DeletionNoSuchObject", [] { return StateWithObjects(1); }, StepType::deletion, 7,
     "<h1>オブジェクト7のどの機能を削除しますか？</h1>\n" + kDeletionRule + kHome + "\n"},

    // Modification menu.
    {"ModificationFresh", [] { return StateWithObjects(1); }, StepType::modification, 0,
     "<h1>オブジェクト0の機能を変更しますか？</h1>\n"
     "<h3><a href=\"modify_character_pos0.html\">オブジェクト0の位置と回転角度を変更</a></h3>\n"
     "<h3><a href=\"modify_character_file0.html\">オブジェクト0のファイルを変更</a></h3>\n" +
         std::string(kHome) + "\n"},
    {"ModificationAllFeatures", ObjectWithAllFeatures, StepType::modification, 0,
     "<h1>オブジェクト0の機能を変更しますか？</h1>\n"
     "<h3><a href=\"modify_character_pos0.html\">オブジェクト0の位置と回転角度を変更</a></h3>\n"
     "<h3><a href=\"modify_character_file0.html\">オブジェクト0のファイルを変更</a></h3>\n"
     "<h3><a href=\"modify_qua_file0.html\">オブジェクト0のアニメーションを変更</a></h3>\n"
     "<h3><a href=\"modify_operate0.html\">オブジェクト0のキーボード操作を変更</a></h3>\n"
     "<h3><a href=\"modify_conflict0.html\">オブジェクト0と他のオブジェクトとの衝突時のイベントの変更</a></h3>\n"
     "<h3><a href=\"modify_random_move0.html\">オブジェクト0がランダム前進する際の速度や回転の変更</a></h3>\n" +
         std::string(kHome) + "\n"},
    {"ModificationDeletedButAnimated", DeletedButAnimated, StepType::modification, 0,
     std::string("<h1>オブジェクト0の機能を変更しますか？</h1>\n") + kHome + "\n"},
    {"ModificationNoSuchObject", [] { return StateWithObjects(1); }, StepType::modification,
     INT32_MAX, std::string("<h1>オブジェクト2147483647の機能を変更しますか？</h1>\n") + kHome + "\n"},

    // Camera menu: one follow link per object in use, whatever the camera now.
    {"CameraNoObject", TemplateWritten, StepType::change_camera, 0, kCameraTop + kHome + "\n"},
    {"CameraObjectsZeroAndTwo", ObjectsZeroAndTwo, StepType::change_camera, 0,
     kCameraTop +
         "<h3><a href=\"change_move_camera0.html\">カメラで既存のキャラクター0を追尾</a></h3>\n"
         "<h3><a href=\"change_move_camera2.html\">カメラで既存のキャラクター2を追尾</a></h3>\n" +
         kHome + "\n"},

    // Sound menu: 30 after a reset and after a removal, 28 and 29 with music.
    {"SoundAfterReset", JustStarted, StepType::sound, 0, kSoundTop + kPlayLink + kHome + "\n"},
    {"SoundPlayed", MusicPlayed, StepType::sound, 0, kSoundTop + kChangeAndDeleteLinks + kHome + "\n"},
    {"SoundChanged", MusicChanged, StepType::sound, 0, kSoundTop + kChangeAndDeleteLinks + kHome + "\n"},
    {"SoundTakenOut", MusicTakenOut, StepType::sound, 0, kSoundTop + kPlayLink + kHome + "\n"},

    // Ground menu.
    {"GroundNone", TemplateWritten, StepType::ground, 0, kGroundTop + kAddGround + kHome + "\n"},
    {"GroundOnly", GroundOnly, StepType::ground, 0,
     kGroundTop +
         "<h3><a href=\"intersect_ground.html\">地面オブジェクトとキャラクターオブジェクトとの当たり判定で地面にぴったり立たせる</a></h3>\n"
         "<h3><a href=\"delete_disp_ground.html\">地面オブジェクトを削除</a></h3>\n" +
         kGroundFile + "<h3><a href=\"movable_range.html\">キャラクターの移動範囲</a></h3>\n" + kHome + "\n"},
    {"GroundWithCollisionAndRange", GroundWithCollisionAndRange, StepType::ground, 0,
     kGroundTop +
         "<h3><a href=\"delete_intersect_ground.html\">地面オブジェクトとキャラクターオブジェクトとの当たり判定削除</a></h3>\n" +
         kGroundFile +
         "<h3><a href=\"modify_movable_range.html\">キャラクターの移動範囲変更</a></h3>\n"
         "<h3><a href=\"delete_movable_range.html\">キャラクターの移動範囲制限解除</a></h3>\n" +
         kHome + "\n"},
    {"GroundWithRangeOnly", GroundWithRangeOnly, StepType::ground, 0,
     kGroundTop +
         "<h3><a href=\"intersect_ground.html\">地面オブジェクトとキャラクターオブジェクトとの当たり判定で地面にぴったり立たせる</a></h3>\n"
         "<h3><a href=\"delete_disp_ground.html\">地面オブジェクトを削除</a></h3>\n" +
         kGroundFile +
         "<h3><a href=\"modify_movable_range.html\">キャラクターの移動範囲変更</a></h3>\n"
         "<h3><a href=\"delete_movable_range.html\">キャラクターの移動範囲制限解除</a></h3>\n" +
         kHome + "\n"},
    {"GroundTakenOut", GroundTakenOut, StepType::ground, 0, kGroundTop + kAddGround + kHome + "\n"},
};

// Empty on purpose: it only ties the parameter type to the tests, and each test makes its own
// state and folder.
class MenuPage : public ::testing::TestWithParam<MenuCase> {};

// Builds the state, records the menu's own step as the last one, writes the page into a fresh
// folder and compares the whole file. A missing, extra or misplaced link fails it, and so does a
// wrong line ending or encoding.
TEST_P(MenuPage, OffersExactlyTheLinksOfTheState) {
    const MenuCase& c = GetParam();
    GuideState state = c.state();
    // Sound counts as a per-object step here although its menu has no number in its links, so its
    // step is recorded with object 0. Home, camera and ground are recorded with -1, which stands
    // for the newest object.
    const bool perObject = c.menuStep == StepType::addition || c.menuStep == StepType::deletion ||
                           c.menuStep == StepType::modification || c.menuStep == StepType::sound;
    // Menus carry no fragment, so mode and line count are given as 0 directly instead of being
    // looked up through Record. This must come before the write: the home page differs by the
    // steps that precede it, this one included.
    state.RecordStep(perObject ? c.n : -1, c.menuStep, 0, 0);

    TempDir dir;
    const std::string path = dir.File("menu.html");
    // An assertion that stops the test, since there would be no page to compare after a failed
    // write.
    ASSERT_TRUE(CallWriter(c.menuStep, path, c.n, state));
    EXPECT_EQ(ReadFile(path), ExpectedPageBytes(c.body));
}

// The case name becomes the end of the test's name, so it must be unique in the table and made of
// letters, digits and underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Menus, MenuPage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

}  // namespace
