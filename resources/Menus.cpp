/*
 * Keeps the main menu bar and the two context menus in one constant map from resource number to
 * pop-ups. FindMenu hands out references into that map, so nothing is copied and the result lasts
 * as long as the program. The map is filled during static initialisation, so a static initialiser
 * in another source file must not count on it.
 */
#include "Menus.h"

#include <map>

#include "ResourceIds.h"

namespace {

// Code that walks the items has to test for command 0 before it uses the text, which is null here.
constexpr MenuItem kSeparator{0, nullptr};

// CLumoStudioApp::RefreshRecentMenu takes the first pop-up for the file menu and its last item for
// the exit command, and inserts the recent files just before that item, so both must keep their
// places. The key names after the tab are only text: a changed key needs its row in
// kMainFrameAccelerators changed as well.
const std::map<int, std::vector<MenuPopup>> kMenus = {
    {res::kMainFrame,
     {
         {"ファイル(&F)",
          {
              {res::kCmdFileNew, "新規作成\tCtrl+N(&N)"},
              {res::kCmdFileOpen, "開く...\tCtrl+O(&O)"},
              {res::kCmdFileSave, "上書き保存\tCtrl+S(&S)"},
              {res::kCmdFileSaveAs, "名前を付けて保存...(&A)"},
              {res::kCmdSaveHspScript, "HSPスクリプトとして保存"},
              {res::kCmdRestorableWork, "復元できる作業…"},
              kSeparator,
              {res::kCmdAppExit, "アプリケーションの終了(&X)"},
          }},
         {"編集(&E)",
          {
              {res::kCmdEditUndo, "元に戻す\tCtrl+Z(&U)"},
              {res::kCmdEditRedo, "やり直し\tCtrl+Y(&R)"},
              kSeparator,
              {res::kCmdEditCut, "切り取り\tCtrl+X(&T)"},
              {res::kCmdEditCopy, "コピー\tCtrl+C(&C)"},
              {res::kCmdEditPaste, "貼り付け\tCtrl+V(&P)"},
              kSeparator,
              {res::kCmdEditFind, "検索...\tCtrl+F(&F)"},
              {res::kCmdEditFindNext, "次を検索\tF3(&N)"},
              {res::kCmdEditReplace, "置換...\tCtrl+H(&E)"},
              {res::kCmdEditGoToLine, "行へ移動...\tCtrl+G(&G)"},
          }},
         {"HSP(&S)",
          {
              {res::kCmdCompileAndRun, "コンパイル・実行\tF5"},
              {res::kCmdMakeExecutable, "実行ファイル自動作成"},
              {res::kCmdCheckScript, "スクリプトを確認\tF7"},
          }},
         {"表示(&V)",
          {
              {res::kCmdViewToolbar, "ツール バー(&T)"},
              {res::kCmdViewStatusBar, "ステータス バー(&S)"},
          }},
         {"ヘルプ(&H)",
          {
              {res::kCmdHelpContents, "目次(&H)\tF1"},
              kSeparator,
              {res::kCmdAppAbout, "バージョン情報 LumoStudio(&A)..."},
          }},
     }},
    {res::kEditorContextMenu,
     {
         {"Editor",
          {
              {res::kCmdEditCut, "切り取り"},
              {res::kCmdEditPaste, "貼り付け"},
          }},
     }},
    {res::kGuideContextMenu,
     {
         {"HTML",
          {
              {res::kCmdEditCopy, "コピー"},
          }},
     }},
};

}  // namespace

const std::vector<MenuPopup>& FindMenu(int id) {
    static const std::vector<MenuPopup> kNone;
    auto found = kMenus.find(id);
    return found == kMenus.end() ? kNone : found->second;
}
