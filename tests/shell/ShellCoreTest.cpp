/*
 * Checks three parts of the shell without opening a window: copying a guide page's fragment,
 * deciding which navigation keys are kept from the page, and reordering menu labels. The copy
 * tests build a GuideState, pass it to CopyFragment with a flag and a RecordingHost, and then read
 * back what the host was asked to do. The flag belongs to the caller and carries over from one
 * call to the next, so the order of clicks within a test matters. The key and label tests run
 * tables of input and expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FragmentCopy.h"
#include "GuideKeys.h"
#include "GuideState.h"
#include "MenuLabel.h"

namespace {

// Lists keep each call in order, so a test can check how often something happened as well as what
// was said.
class RecordingHost : public FragmentCopyHost {
public:
    // While this is false the put fails and records nothing, which plays a busy clipboard; a test
    // may flip it between two clicks on the same host.
    bool clipboardOpens = true;
    std::vector<std::string> clipboard, sounds, status, messages;

    bool PutOnClipboard(const std::string& text) override {
        if (clipboardOpens) clipboard.push_back(text);
        return clipboardOpens;
    }
    void PlayCopySound() override { sounds.push_back("135"); }
    void ShowStatus(const std::string& text) override { status.push_back(text); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// Both steps are needed: the first alone is a page with nothing to copy, as the home state below
// shows. The last argument is the step's line count, here 45.
GuideState AfterTemplateStep() {
    GuideState state;
    state.RecordStep(-1, StepType(0), 0, 0);
    state.RecordStep(-1, StepType(1), 0, 45);
    return state;
}

TEST(CopyFragment, FirstClickCopiesWithSoundAndStatusThenLetsClicksThrough) {
    const GuideState state = AfterTemplateStep();
    RecordingHost host;
    bool copied = false;
    EXPECT_TRUE(CopyFragment(state, copied, host));
    EXPECT_TRUE(copied);
    ASSERT_EQ(host.clipboard.size(), 1u);
    EXPECT_EQ(host.clipboard[0], state.BuildSnippet(false));
    // The copied text has CR LF line ends.
    EXPECT_NE(host.clipboard[0].find("\r\n"), std::string::npos);
    EXPECT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(host.status, std::vector<std::string>{"左のスクリプトをクリップボードにコピーしました"});

    // The flag is now true, so the call returns false and leaves the host alone; a caller can tell
    // from the result whether the click was used up.
    EXPECT_FALSE(CopyFragment(state, copied, host)) << "the second click is the page's";
    EXPECT_EQ(host.clipboard.size(), 1u);
    EXPECT_EQ(host.sounds.size(), 1u);
}

TEST(CopyFragment, PagesWithoutFragmentAndEmptyHistoryNeverCopy) {
    GuideState home;
    home.RecordStep(-1, StepType(0), 0, 0);
    for (const GuideState& state : {GuideState(), home}) {
        RecordingHost host;
        bool copied = false;
        EXPECT_FALSE(CopyFragment(state, copied, host));
        EXPECT_FALSE(copied);
        // Having nothing to copy is not a failure, so even the message list stays empty.
        EXPECT_TRUE(host.clipboard.empty() && host.sounds.empty() && host.status.empty() && host.messages.empty());
    }
}

TEST(CopyFragment, BusyClipboardIsToldAndTheNextClickTriesAgain) {
    const GuideState state = AfterTemplateStep();
    RecordingHost host;
    host.clipboardOpens = false;
    bool copied = false;
    EXPECT_FALSE(CopyFragment(state, copied, host));
    // The flag must stay false after a failed put, since a true one would send the next click
    // through to the page without a copy.
    EXPECT_FALSE(copied);
    EXPECT_EQ(host.messages, std::vector<std::string>{"クリップボードが開けません"});
    EXPECT_TRUE(host.sounds.empty() && host.status.empty());

    host.clipboardOpens = true;
    EXPECT_TRUE(CopyFragment(state, copied, host));
    EXPECT_EQ(host.clipboard.size(), 1u);
}

TEST(GuideKeys, OnlyBackspaceAndAltArrowsAreKeptFromThePage) {
    struct Case {
        NavigationKeyPress press;
        bool kept;
    };
    // The last flag is Alt. An arrow is kept with Alt alone; a second modifier beside it gives the
    // key back to the page.
    const Case cases[] = {
        {{NavigationKey::Backspace, false, false, false}, true},
        {{NavigationKey::Left, false, false, true}, true},
        {{NavigationKey::Right, false, false, true}, true},
        {{NavigationKey::Left, false, false, false}, false},
        {{NavigationKey::Right, false, false, false}, false},
        {{NavigationKey::Left, true, false, true}, false},
        {{NavigationKey::Right, false, true, true}, false},
        {{NavigationKey::Other, false, false, true}, false},
        {{NavigationKey::Other, false, false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuideKeepsKey(c.press), c.kept) << int(c.press.key) << c.press.ctrl << c.press.shift << c.press.alt;
}

TEST(MenuLabel, MnemonicAfterTheAcceleratorMovesToTheName) {
    // The tab parts the name from the accelerator. In the first row "(&N)" stands behind "Ctrl+N"
    // and has to end up before the tab; a label lacking either the tab or the mnemonic comes back
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"新規作成\tCtrl+N(&N)", "新規作成(&N)\tCtrl+N"},
        {"切り取り\tCtrl+X(&T)", "切り取り(&T)\tCtrl+X"},
        {"アプリケーションの終了(&X)", "アプリケーションの終了(&X)"},
        {"コンパイル・実行", "コンパイル・実行"},
        {"Name\tCtrl+Q", "Name\tCtrl+Q"},
    };
    for (const auto& [resource, wx] : cases) EXPECT_EQ(WxMenuLabel(resource), wx);
}

}  // namespace
