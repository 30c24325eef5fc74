// The program's notices are real message boxes: shown in a window under
// Xvfb, looked at, and closed with the Enter key as a person would.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <string>

#include "Desktop.h"
#include "ShowNotice.h"
#include "WaitUntil.h"

namespace {

constexpr char kCaption[] = "LumoStudio";

struct SeenBox {
    Rect frame;            // of the box on the screen
    double maxSaturation;  // of the box's pixels: a coloured icon or none
    double coloured;       // the share of its pixels of a clear colour: the warning sign's
    std::string copied;    // the clipboard after Ctrl+C on the box
};

// The box's part of the screen: its dark pixels (the text), its strongest
// colour as HSL saturation from 0 to 1, and the share of its pixels whose
// chroma (their brightest channel less their darkest) is over 0.3; chroma
// rather than saturation, which is high for near-black pixels too.
struct BoxPixels {
    int ink = 0;
    double maxSaturation = 0;
    double coloured = 0;
};

BoxPixels Look(const Screenshot& shot, const Rect& frame) {
    BoxPixels seen;
    for (int y = frame.top; y <= frame.bottom; ++y)
        for (int x = frame.left; x <= frame.right; ++x) {
            const Rgb p = shot.At(x, y);
            const int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
            seen.ink += high < 100;
            const double lightness = (high + low) / 510.0;
            if (high > low)
                seen.maxSaturation = std::max(seen.maxSaturation, (high - low) / 255.0 / (1 - std::abs(2 * lightness - 1)));
            seen.coloured += (high - low) / 255.0 > 0.3;
        }
    if (!frame.Empty())
        seen.coloured /= double(frame.Width()) * frame.Height();
    return seen;
}

// Waits for the box and for its text, photographs it, copies it with
// Ctrl+C, waits for the clipboard to hold what the box says and presses
// Enter on it.
SeenBox LookAndClose(const std::string& text, const std::string& shot) {
    std::vector<std::string> boxes;
    if (!WaitUntil([&] { return !(boxes = FindWindows(std::string("^") + kCaption + "$")).empty(); })) {
        ADD_FAILURE() << "no message box appeared";
        return {};
    }
    const std::string window = boxes.front();
    SeenBox seen{WindowGeometry(window), -1, -1, ""};
    Screenshot screen;
    if (!WaitUntil([&] { return Look(screen = TakeScreenshot(shot), seen.frame).ink > 20; }))
        ADD_FAILURE() << "the box never showed its text";
    const BoxPixels looked = Look(screen, seen.frame);
    seen.maxSaturation = looked.maxSaturation;
    seen.coloured = looked.coloured;
    FocusWindow(window);
    Run("xdotool key --window " + window + " ctrl+c");
    if (!WaitUntil([&] { return (seen.copied = ClipboardBytes()) == text; }))
        ADD_FAILURE() << "Ctrl+C did not put the box's text on the clipboard";
    Run("xdotool key --window " + window + " Return");
    return seen;
}

class ProbeApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

class MessageBoxWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "compiler_message_box_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new ProbeApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        wxTheApp->SetAppDisplayName(kCaption);
        wxTheApp->CallOnInit();
    }
    static void TearDownTestSuite() { wxEntryCleanup(); }

    SeenBox Show(void (Notice::*show)(const std::string&), const std::string& text, const std::string& shot) {
        auto seen = std::async(std::launch::async, LookAndClose, text, shot);
        MessageBoxNotice notice;
        (notice.*show)(text);  // returns once the box is closed
        return seen.get();
    }
};

TEST_F(MessageBoxWindow, NoticeHasTheExclamationIconAndThePlainBoxNone) {
    const SeenBox notice = Show(&Notice::ShowNotice, "実行ファイル「hsptmp.exe」を作成しました", "notice-exclamation.png");
    const SeenBox plain = Show(&Notice::ShowPlain, "コンパイルに失敗しました（コンパイラからのメッセージはありません）。", "notice-plain.png");
    EXPECT_FALSE(notice.frame.Empty());
    EXPECT_GT(notice.maxSaturation, 0.5) << "the warning sign is coloured";
    EXPECT_LT(plain.maxSaturation, 0.2) << "a plain box is grey only";
}

// The same text in the three boxes: the information box has room for an
// icon beside the text as the warning box has, and no warning colours.
TEST_F(MessageBoxWindow, InformationHasAnIconThatIsNoWarningSign) {
    const std::string text = "実行ファイル「/home/a/Default/hsptmp.exe」を作成しました";
    const SeenBox information = Show(&Notice::ShowInformation, text, "notice-information.png");
    const SeenBox warning = Show(&Notice::ShowNotice, text, "notice-warning.png");
    const SeenBox plain = Show(&Notice::ShowPlain, text, "notice-plain-wide.png");
    EXPECT_GE(information.frame.Width(), plain.frame.Width() + 32);
    EXPECT_EQ(information.frame.Width(), warning.frame.Width());
    EXPECT_GT(warning.coloured, 0.01) << "the warning sign is orange";
    EXPECT_LT(information.coloured, 0.001) << "the information sign is not";
}

TEST_F(MessageBoxWindow, CtrlCCopiesWhatTheBoxSays) {
    const std::string message = "Default.hsp(35) : error : 「mez」という命令はありません\nDefault.hsp(36) : error : 二つ目";
    EXPECT_EQ(Show(&Notice::ShowPlain, message, "notice-copied.png").copied, message);
}

}  // namespace
