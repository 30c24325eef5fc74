#pragma once
#include <string>

#include "GuideState.h"

// What copying a fragment needs from the window system.
class FragmentCopyHost {
public:
    // Puts the text on the clipboard; false when the clipboard cannot be opened.
    virtual bool PutOnClipboard(const std::string& text) = 0;
    virtual void PlayCopySound() = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    // A plain message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;

protected:
    ~FragmentCopyHost() = default;
};

extern const char kCopiedStatusText[];

// The first click on a page with a fragment copies it: true when it has
// just been copied (the click is then the guide's, not the page's). The
// flag `copied` tells whether this page's fragment was copied already.
bool CopyFragment(const GuideState& state, bool& copied, FragmentCopyHost& host);
