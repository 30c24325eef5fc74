/*
 * Holds the program's texts in one table and cuts the compound ones into their parts. FindString
 * returns a whole entry; the prompt, tooltip and template functions go through StringOrEmpty and
 * Field, so an unknown id or an absent part ends as an empty string and not as an error.
 */
#include "StringTable.h"

#include <cstddef>

#include "ResourceIds.h"

namespace {

struct StringEntry {
    int id;
    const char* text;
};

// A line feed always separates fields here, so no part can contain a line break of its own. The
// order of the fields matters, since callers ask for them by number.
const StringEntry kStrings[] = {
    {res::kStrBrowserInitFailed,
     "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。"},
    {res::kMainFrame,
     "LumoStudio for HSP 0.4\n\nLumoStudio\nLumoStudio Files (*.lmst)\n.lmst\nLumoStudio.Document\nLumoStudio.Document"},
    {res::kStrAppTitle, "LumoStudio"},
    {res::kStrIdleMessage, "レディ"},
    {res::kStrUntitled, "無題"},
    {res::kIndicatorCaps, "CAP"},
    {res::kIndicatorNum, "NUM"},
    {res::kIndicatorScroll, "SCRL"},
    {res::kCmdGoHome, "ホームへ移動して追加機能の選択を再開\nホームへ移動"},
    {res::kCmdCompileAndRun, "コンパイルして実行\nコンパイル・実行"},
    {res::kCmdMakeExecutable, "現在のソースから実行ファイル作成"},
    {res::kCmdCheckScript, "スクリプトがガイドの通りか確かめ、違う最初の場所を示します\nスクリプトを確認"},
    {res::kCmdHelpContents, "ヘルプファイルを開きます\nヘルプファイル"},
    {res::kCmdEditCopy, "選択範囲をコピーしてクリップボードに保存\n保存"},
    {res::kCmdEditCut, "選択範囲を切り取ってクリップボードに保存\n切り取り"},
    {res::kCmdEditPaste, "クリップボードの内容を貼り付け\n貼り付け"},
    {res::kCmdEditUndo, "直前に行った操作を元に戻します\n元に戻す"},
    {res::kCmdEditRedo, "元に戻した操作をやり直します\nやり直し"},
    {res::kCmdEditFind, "スクリプトの中の文字列を検索します\n検索"},
    {res::kCmdEditFindNext, "前回検索した文字列の次の場所を検索します\n次を検索"},
    {res::kCmdEditReplace, "スクリプトの中の文字列を別の文字列に置換します\n置換"},
    {res::kCmdEditGoToLine, "指定した番号の行へカーソルを移動します\n行へ移動"},
    {res::kCmdFileOpen, "保存した作業を開きます\n開く"},
    {res::kCmdFileSave, "作業を今の名前で保存します\n上書き保存"},
    {res::kCmdFileSaveAs, "作業に名前を付けて保存します\n名前を付けて保存"},
    {res::kCmdSaveHspScript, "スクリプトをシフトJISのHSPスクリプトファイルとして保存します\nHSPスクリプトとして保存"},
    {res::kCmdRestorableWork, "自動保存された作業と保存した作業の一覧から、作業を選んで開きます\n復元できる作業"},
};

// Splits a resource string at its line feeds.
std::string Field(const std::string& text, int index) {
    // Each round moves start just past the next line feed. In the kMainFrame entry, index 0 gives
    // "LumoStudio for HSP 0.4", index 1 the empty field and index 4 ".lmst".
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('\n', start);
        // Too few fields: kCmdMakeExecutable has no line feed, so its tooltip is empty.
        if (start == std::string::npos) return {};
        ++start;
    }
    // For the last field find returns npos; npos - start is still a huge count, which substr cuts
    // off at the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

std::string StringOrEmpty(int id) {
    const char* text = FindString(id);
    // A std::string must not be built from a null pointer.
    return text ? text : "";
}

}  // namespace

const char* FindString(int id) {
    // If an id were listed twice, the first entry would win.
    for (const StringEntry& entry : kStrings)
        if (entry.id == id) return entry.text;
    return nullptr;
}

std::string StatusPromptOf(int command) { return Field(StringOrEmpty(command), 0); }

std::string TooltipOf(int command) { return Field(StringOrEmpty(command), 1); }

std::string DocTemplateField(int index) { return Field(StringOrEmpty(res::kMainFrame), index); }

std::string MainWindowCaption(const std::string& documentTitle) {
    // An untitled document gives "無題 - LumoStudio for HSP 0.4".
    return documentTitle + " - " + DocTemplateField(0);
}
