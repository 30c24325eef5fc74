#pragma once

// Numbers of the program's resources and commands. The command numbers are
// the ones the menus, toolbar and accelerators share.
namespace res {

constexpr int kAboutDialog = 100;
constexpr int kMainFrame = 128;      // menu, toolbar, accelerators, icon, template string
constexpr int kDocumentIcon = 129;
constexpr int kEditorContextMenu = 130;
constexpr int kGuideContextMenu = 131;
constexpr int kCopySound = 135;

constexpr int kIdOk = 1;

constexpr int kCmdGoHome = 32775;
constexpr int kCmdCompileAndRun = 32779;
constexpr int kCmdMakeExecutable = 32780;
constexpr int kCmdHelpContents = 32788;
constexpr int kCmdHistoryBack = 32789;
constexpr int kCmdHistoryForward = 32790;
constexpr int kCmdCheckScript = 32800;
constexpr int kCmdFileNew = 57600;
constexpr int kCmdFileOpen = 57601;
constexpr int kCmdFileSave = 57603;
constexpr int kCmdFileSaveAs = 57604;
constexpr int kCmdFileRecent1 = 57616;  // the recent files, 57616 to 57619
constexpr int kCmdSaveHspScript = 32810;
constexpr int kCmdRestorableWork = 32811;
constexpr int kCmdEditCopy = 57634;
constexpr int kCmdEditCut = 57635;
constexpr int kCmdEditPaste = 57637;
constexpr int kCmdEditFind = 57636;
constexpr int kCmdEditFindNext = 57640;
constexpr int kCmdEditReplace = 57641;
constexpr int kCmdEditUndo = 57643;
constexpr int kCmdEditRedo = 57644;
constexpr int kCmdEditGoToLine = 32820;
constexpr int kCmdAppAbout = 57664;
constexpr int kCmdAppExit = 57665;
constexpr int kCmdNextPane = 57680;
constexpr int kCmdPrevPane = 57681;
constexpr int kCmdViewToolbar = 59392;
constexpr int kCmdViewStatusBar = 59393;

constexpr int kIndicatorCaps = 0xE701;
constexpr int kIndicatorNum = 0xE702;
constexpr int kIndicatorScroll = 0xE703;

constexpr int kStrBrowserInitFailed = 100;
constexpr int kStrAppTitle = 57344;
constexpr int kStrIdleMessage = 57345;
constexpr int kStrUntitled = 61440;

}  // namespace res

// wx takes window and menu ids below 0x7FFF only. The commands of the
// resources lie between 0x8000 and 0xFFFF, so their lower 15 bits, which
// are distinct for all of them, serve as their wx ids.
constexpr int WxId(int command) { return command & 0x7FFF; }
