/*
 * Keeps the main frame's key combinations in one constant table and hands it out by resource
 * number. The rows carry the command numbers that the menus use too, so a key and its menu item
 * lead to the same command.
 */
#include "Accelerators.h"

#include "ResourceIds.h"

namespace {

// The flags stand in the order ctrl, shift, alt: {false, true, false, AccelKey::Delete, 0, ...} is
// Shift+Delete. The letter is 0 unless the key is AccelKey::Letter. A command may have several
// rows, as copy, cut and paste do, but a key combination has only one.
const std::vector<Accelerator> kMainFrameAccelerators = {
    {true, false, false, AccelKey::Letter, 'N', res::kCmdFileNew},
    {true, false, false, AccelKey::Letter, 'O', res::kCmdFileOpen},
    {true, false, false, AccelKey::Letter, 'S', res::kCmdFileSave},
    {true, false, false, AccelKey::Letter, 'C', res::kCmdEditCopy},
    {true, false, false, AccelKey::Insert, 0, res::kCmdEditCopy},
    {true, false, false, AccelKey::Letter, 'X', res::kCmdEditCut},
    {false, true, false, AccelKey::Delete, 0, res::kCmdEditCut},
    {true, false, false, AccelKey::Letter, 'V', res::kCmdEditPaste},
    {false, true, false, AccelKey::Insert, 0, res::kCmdEditPaste},
    {false, false, false, AccelKey::F6, 0, res::kCmdNextPane},
    {false, false, false, AccelKey::F7, 0, res::kCmdCheckScript},
    {false, true, false, AccelKey::F6, 0, res::kCmdPrevPane},
    {false, false, true, AccelKey::Left, 0, res::kCmdHistoryBack},
    {false, false, true, AccelKey::Right, 0, res::kCmdHistoryForward},
    {false, false, false, AccelKey::F5, 0, res::kCmdCompileAndRun},
    {true, false, false, AccelKey::Letter, 'Z', res::kCmdEditUndo},
    {true, false, false, AccelKey::Letter, 'Y', res::kCmdEditRedo},
    {true, false, false, AccelKey::Letter, 'F', res::kCmdEditFind},
    {false, false, false, AccelKey::F3, 0, res::kCmdEditFindNext},
    {true, false, false, AccelKey::Letter, 'H', res::kCmdEditReplace},
    {true, false, false, AccelKey::Letter, 'G', res::kCmdEditGoToLine},
    {false, false, false, AccelKey::F1, 0, res::kCmdHelpContents},
};

}  // namespace

const std::vector<Accelerator>& FindAccelerators(int id) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<Accelerator> kNone;
    return id == res::kMainFrame ? kMainFrameAccelerators : kNone;
}
