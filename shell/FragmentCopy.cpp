/*
 * Marks a page's fragment as copied only after the clipboard has taken it, so a click that met a
 * busy clipboard can simply be repeated.
 */
#include "FragmentCopy.h"

#include "Clipboard.h"

const char kCopiedStatusText[] = "左のスクリプトをクリップボードにコピーしました";

bool CopyFragment(const GuideState& state, bool& copied, FragmentCopyHost& host) {
    const std::string fragment = state.BuildSnippet(false);
    if (copied || fragment.empty()) return false;
    if (!host.PutOnClipboard(fragment)) {
        host.ShowMessage(kClipboardBusyText);
        return false;
    }
    copied = true;
    host.PlayCopySound();
    host.ShowStatus(kCopiedStatusText);
    return true;
}
