// The program's notices are real message boxes: shown in a window under
// Xvfb, looked at, and closed with the Enter key as a person would.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "ShowNotice.h"

namespace {

constexpr char kCaption[] = "LumoStudio";

std::string Run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

struct SeenBox {
    std::string geometry;    // "WIDTHxHEIGHT+X+Y" of the box on the screen
    double maxSaturation;    // of the box's pixels: a coloured icon or none
    double coloured;         // the share of its pixels of a clear colour: the warning sign's
    std::string copied;      // the clipboard after Ctrl+C on the box
};

// Waits for the box, photographs it, copies it with Ctrl+C and presses
// Enter on it.
SeenBox LookAndClose(const std::string& shot) {
    const std::string window = Run(std::string("xdotool search --sync --onlyvisible --name '^") + kCaption + "$' | head -1");
    Run("xdotool windowfocus --sync " + window);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Run("xdotool key --window " + window + " ctrl+c");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string copied = Run("timeout 5 xclip -o -selection clipboard 2>/dev/null");
    const std::string geometry =
        Run("xwininfo -id " + window + " | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} "
                                       "/Width/{w=$2} /Height/{h=$2} END{print w \"x\" h \"+\" x \"+\" y}'");
    Run("import -window root " + shot);
    const std::string saturation =
        Run("convert " + shot + " -crop " + geometry + " -colorspace HSL -channel G -separate -format '%[fx:maxima]' info:");
    // Chroma rather than saturation, which is high for near-black pixels too.
    const std::string coloured = Run("convert " + shot + " -crop " + geometry +
                                     " -fx 'max(r, max(g, b)) - min(r, min(g, b)) > 0.3 ? 1 : 0' -format '%[fx:mean]' info:");
    Run("xdotool key --window " + window + " Return");
    return {geometry, saturation.empty() ? -1 : std::stod(saturation), coloured.empty() ? -1 : std::stod(coloured), copied};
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
        auto seen = std::async(std::launch::async, LookAndClose, shot);
        MessageBoxNotice notice;
        (notice.*show)(text);  // returns once the box is closed
        return seen.get();
    }
};

TEST_F(MessageBoxWindow, NoticeHasTheExclamationIconAndThePlainBoxNone) {
    const SeenBox notice = Show(&Notice::ShowNotice, "実行ファイル「hsptmp.exe」を作成しました", "notice-exclamation.png");
    const SeenBox plain = Show(&Notice::ShowPlain, "ErrBox", "notice-plain.png");
    EXPECT_NE(notice.geometry, "x++");
    EXPECT_GT(notice.maxSaturation, 0.5) << "the warning sign is coloured";
    EXPECT_LT(plain.maxSaturation, 0.2) << "a plain box is grey only";
}

int WidthOf(const std::string& geometry) { return std::atoi(geometry.c_str()); }

// The same text in the three boxes: the information box has room for an
// icon beside the text as the warning box has, and no warning colours.
TEST_F(MessageBoxWindow, InformationHasAnIconThatIsNoWarningSign) {
    const std::string text = "実行ファイル「/home/a/Default/hsptmp.exe」を作成しました";
    const SeenBox information = Show(&Notice::ShowInformation, text, "notice-information.png");
    const SeenBox warning = Show(&Notice::ShowNotice, text, "notice-warning.png");
    const SeenBox plain = Show(&Notice::ShowPlain, text, "notice-plain-wide.png");
    EXPECT_GE(WidthOf(information.geometry), WidthOf(plain.geometry) + 32) << information.geometry << " " << plain.geometry;
    EXPECT_EQ(WidthOf(information.geometry), WidthOf(warning.geometry));
    EXPECT_GT(warning.coloured, 0.01) << "the warning sign is orange";
    EXPECT_LT(information.coloured, 0.001) << "the information sign is not";
}

TEST_F(MessageBoxWindow, CtrlCCopiesWhatTheBoxSays) {
    const std::string message = "Default.hsp(35) : error : 「mez」という命令はありません\nDefault.hsp(36) : error : 二つ目";
    EXPECT_EQ(Show(&Notice::ShowPlain, message, "notice-copied.png").copied, message);
}

}  // namespace
