/*
 * Compares the built-in menus, shortcut keys, toolbar, strings, dialog, sound and icons with
 * values written out here. The tests share no state and need no order: they look entries up by
 * resource number or call a function, then check the answer. Longer tables are first flattened
 * into one string or list, so that a single comparison covers order, numbers and text. The same
 * command numbers recur in several tests, so a renumbered command has to be changed wherever it
 * occurs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AboutDialog.h"
#include "Accelerators.h"
#include "Chime.h"
#include "EmbeddedResources.h"
#include "IconArt.h"
#include "Menus.h"
#include "PngFile.h"
#include "ResourceIds.h"
#include "StringTable.h"
#include "Toolbar.h"

namespace {

TEST(Menus, MainMenuHoldsExactlyTheItemsInOrder) {
    const std::vector<MenuPopup>& menu = FindMenu(res::kMainFrame);
    std::string flat;
    for (const MenuPopup& popup : menu) {
        flat += std::string("[") + popup.title + "]";
        // Command 0 is a separator and becomes "-;", so one that is missing or out of place fails
        // the comparison too.
        for (const MenuItem& item : popup.items)
            flat += item.command ? std::to_string(item.command) + "=" + item.text + ";" : std::string("-;");
    }
    // The shortcut after the tab is only text here. The key itself is checked in the accelerator
    // test, so a new shortcut has to be entered in both.
    EXPECT_EQ(flat,
              "[ファイル(&F)]57600=新規作成\tCtrl+N(&N);57601=開く...\tCtrl+O(&O);57603=上書き保存\tCtrl+S(&S);"
              "57604=名前を付けて保存...(&A);32810=HSPスクリプトとして保存;32811=復元できる作業…;-;57665=アプリケーションの終了(&X);"
              "[編集(&E)]57643=元に戻す\tCtrl+Z(&U);57644=やり直し\tCtrl+Y(&R);-;"
              "57635=切り取り\tCtrl+X(&T);57634=コピー\tCtrl+C(&C);57637=貼り付け\tCtrl+V(&P);-;"
              "57636=検索...\tCtrl+F(&F);57640=次を検索\tF3(&N);57641=置換...\tCtrl+H(&E);32820=行へ移動...\tCtrl+G(&G);"
              "[HSP(&S)]32779=コンパイル・実行\tF5;32780=実行ファイル自動作成;32800=スクリプトを確認\tF7;"
              "[表示(&V)]59392=ツール バー(&T);59393=ステータス バー(&S);"
              "[ヘルプ(&H)]32788=目次(&H)\tF1;-;57664=バージョン情報 LumoStudio(&A)...;");
}

TEST(Menus, GuideContextMenuHoldsOnlyCopy) {
    const std::vector<MenuPopup>& menu = FindMenu(res::kGuideContextMenu);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_STREQ(menu[0].title, "HTML");
    ASSERT_EQ(menu[0].items.size(), 1u);
    EXPECT_EQ(menu[0].items[0].command, 57634);
    EXPECT_STREQ(menu[0].items[0].text, "コピー");
    // A number without a menu yields an empty list.
    EXPECT_TRUE(FindMenu(999).empty());
}

TEST(Accelerators, MainTableMapsEachKeyToItsCommand) {
    std::vector<std::string> keys;
    for (const Accelerator& a : FindAccelerators(res::kMainFrame)) {
        std::string k = std::string(a.ctrl ? "Ctrl+" : "") + (a.shift ? "Shift+" : "") + (a.alt ? "Alt+" : "");
        // Indexed by the number behind each AccelKey value, so the names have to stay in the order
        // of that enum. Letter keys take their name from the entry itself.
        const char* names[] = {"", "Insert", "Delete", "F6", "F7", "Left", "Right", "F5", "F1", "F3"};
        k += a.key == AccelKey::Letter ? std::string(1, a.letter) : names[int(a.key)];
        keys.push_back(k + "=" + std::to_string(a.command));
    }
    // Copy, cut and paste have two keys each, such as Ctrl+C and Ctrl+Insert for 57634.
    EXPECT_EQ(keys, (std::vector<std::string>{"Ctrl+N=57600", "Ctrl+O=57601", "Ctrl+S=57603", "Ctrl+C=57634", "Ctrl+Insert=57634", "Ctrl+X=57635",
                                              "Shift+Delete=57635", "Ctrl+V=57637", "Shift+Insert=57637", "F6=57680",
                                              "F7=32800", "Shift+F6=57681", "Alt+Left=32789", "Alt+Right=32790", "F5=32779",
                                              "Ctrl+Z=57643", "Ctrl+Y=57644", "Ctrl+F=57636", "F3=57640", "Ctrl+H=57641",
                                              "Ctrl+G=32820", "F1=32788"}));
}

TEST(Toolbar, ButtonsLabelsAndImagesMatch) {
    std::string flat;
    int images = 0;
    for (const ToolbarButton& b : MainToolbar()) {
        flat += b.command ? std::to_string(b.command) + "=" + b.label + ";" : std::string("-;");
        // Separators carry no image, so the six entries count as five.
        images += b.command != 0;
    }
    EXPECT_EQ(flat, "57635=切取;57634=ｺﾋﾟｰ;57637=貼付;-;32779=実行;32780=書出;");
    const EmbeddedPng* strip = FindToolbarStrip(res::kMainFrame);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->size, kToolbarImageSize);
    EXPECT_EQ(images, 5);
}

TEST(StringTable, PromptsAndTooltipsSplitAtTheLineFeed) {
    struct Case {
        int command;
        const char* prompt;
        const char* tooltip;
    };
    // An empty string means that the part is absent: 32780 has a prompt but no tooltip, and 57600,
    // though a menu command, has neither.
    const Case cases[] = {
        {32775, "ホームへ移動して追加機能の選択を再開", "ホームへ移動"},
        {32779, "コンパイルして実行", "コンパイル・実行"},
        {32780, "現在のソースから実行ファイル作成", ""},
        {32788, "ヘルプファイルを開きます", "ヘルプファイル"},
        {57634, "選択範囲をコピーしてクリップボードに保存", "保存"},
        {57635, "選択範囲を切り取ってクリップボードに保存", "切り取り"},
        {57637, "クリップボードの内容を貼り付け", "貼り付け"},
        {57600, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusPromptOf(c.command), c.prompt) << c.command;
        EXPECT_EQ(TooltipOf(c.command), c.tooltip) << c.command;
    }
    EXPECT_STREQ(FindString(res::kStrIdleMessage), "レディ");
    EXPECT_STREQ(FindString(res::kStrBrowserInitFailed),
                 "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。");
}

TEST(StringTable, CaptionJoinsDocumentTitleAndWindowTitle) {
    EXPECT_EQ(MainWindowCaption(FindString(res::kStrUntitled)), "無題 - LumoStudio for HSP 0.4");
    // Fields 1 and 7 are empty but keep their places, so that the extension stays at index 4.
    const char* fields[] = {"LumoStudio for HSP 0.4", "", "LumoStudio", "LumoStudio Files (*.lmst)", ".lmst",
                            "LumoStudio.Document", "LumoStudio.Document", ""};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(DocTemplateField(i), fields[i]) << i;
}

TEST(AboutDialog, TemplateAndDialogUnits) {
    const DialogTemplate& about = AboutDialogTemplate();
    EXPECT_STREQ(about.caption, "バージョン情報 LumoStudio");
    EXPECT_EQ(about.width, 170);
    EXPECT_EQ(about.height, 62);
    ASSERT_EQ(about.controls.size(), 3u);
    EXPECT_STREQ(about.controls[1].text, "LumoStudio for HSP, Version 0.4");
    EXPECT_EQ(about.controls[2].id, 1);
    // With base units 6 x 12: x * 6 / 4 and y * 12 / 8, rounded.
    const DialogRect ok = DialogUnitsToPixels(about.controls[2].rect, {6, 12});
    // Both factors are 1.5 here. The size comes out exact, 50 by 14 units giving 75 by 21 pixels,
    // but x falls on a half like y: 113 * 1.5 = 169.5.
    EXPECT_EQ(ok.x, 170);
    EXPECT_EQ(ok.y, 62);  // 41 * 1.5 = 61.5 rounds up
    EXPECT_EQ(ok.width, 75);
    EXPECT_EQ(ok.height, 21);
}

TEST(CopySound, ChimeHasTheStatedFormatAndEndsQuietly) {
    const EmbeddedWave* wave = FindWave(res::kCopySound);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->channels, 1u);
    EXPECT_EQ(wave->sampleRate, 44100u);
    // 108736 bytes are 54368 samples of two bytes, about 1.23 seconds on one channel.
    EXPECT_EQ(wave->sampleCount * sizeof(std::int16_t), 108736u);
    const std::int16_t* s = wave->samples;
    int peak = 0;
    for (std::size_t i = 0; i < wave->sampleCount; ++i) peak = std::max(peak, std::abs(int(s[i])));
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 32000) << "no clipping";
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[wave->sampleCount - 1], 0) << "no click at the end";
    // The embedded samples must equal the computed ones one by one, so a change to the synthesis
    // needs the embedded data renewed with it.
    EXPECT_EQ(std::vector<std::int16_t>(s, s + wave->sampleCount), SynthesiseChime());
}

TEST(Icons, BothIconsInEverySizeAsPng) {
    for (int id : {res::kMainFrame, res::kDocumentIcon}) {
        std::vector<int> sizes;
        for (const EmbeddedPng& png : FindIcon(id)) {
            sizes.push_back(png.size);
            ASSERT_GT(png.length, 33u);
            // The length is given because image bytes have no terminator; the assertion above
            // keeps the read inside the data.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(png.bytes), 8), "\x89PNG\r\n\x1a\n");
        }
        EXPECT_EQ(sizes, (std::vector<int>{256, 48, 32, 24, 16})) << id;
    }
}

TEST(Icons, AppIconIsOpaqueInsideAndClearAtTheCorners) {
    const RgbaImage icon = DrawAppIcon(32);
    // Four bytes a pixel, alpha last: (16, 16) is at (16 * 32 + 16) * 4 + 3 = 2115. The 32 must
    // match the size drawn.
    auto alpha = [&](int x, int y) { return icon.pixels[(std::size_t(y) * 32 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(16, 16), 255);
    // The first chunk's type follows the 8-byte signature and a 4-byte length.
    EXPECT_EQ(EncodePng(icon.width, icon.height, PngPixels::Rgba, icon.pixels.data()).substr(12, 4), "IHDR");
}

}  // namespace
