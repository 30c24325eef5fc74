// F1 in the real program under Xvfb, on a desktop that has a viewer of help
// files and on one that has none. The desktop is asked the way the program
// asks it (xdg-mime for the help file's type and its default program,
// xdg-open to start it); the viewer is a stand-in on the PATH that notes
// its arguments, and the program's own help window is read as a person
// reads it: its page drawn, its text selected and copied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandReference.h"
#include "WindowTest.h"

namespace fs = std::filesystem;

namespace {

const char kHelpWindow[] = "^LumoStudio ヘルプ$";
const char kContentsHeading[] = "LumoStudio へようこそ";

// Pasted into the editor: a command, a name that is none, an empty line;
// the editor's copy of it has line feeds alone.
const char kScript[] = "*main\r\n\tmes \"hello\"\r\n\tx = 1\r\n\r\n";
const char kScriptCopied[] = "*main\n\tmes \"hello\"\n\tx = 1\n\n";
// From the start of the text, the keys that put the caret on mes.
const char kOnMes[] = "ctrl+Home Down Home";

bool IsDark(const Rgb& c) { return c.r + c.g + c.b < 200; }

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class HelpWindow : public WindowTest {
protected:
    void TearDown() override {
        if (!program) return;
        program->CloseNotices();
        if (program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    std::string ViewerRecord() const { return Artifacts() + "/viewer-arguments.txt"; }

    // The desktop's viewer of help files, as a desktop knows one: a program
    // on the PATH, its desktop entry in the home's data folder, and the
    // home's choice of it for help files.
    void InstallStandInViewer() {
        const fs::path home = program->Home();
        fs::remove(ViewerRecord());
        fs::create_directories(home / "bin");
        fs::create_directories(home / "data" / "applications");
        fs::create_directories(home / "config");
        std::ofstream(home / "bin" / "lumo-test-help-viewer")
            << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> '" << ViewerRecord() << "'\n";
        fs::permissions(home / "bin" / "lumo-test-help-viewer", fs::perms::owner_all);
        std::ofstream(home / "data" / "applications" / "lumo-test-help-viewer.desktop")
            << "[Desktop Entry]\nType=Application\nName=Help viewer\nExec=lumo-test-help-viewer %f\n"
            << "MimeType=application/vnd.ms-htmlhelp;\n";
        std::ofstream(home / "config" / "mimeapps.list")
            << "[Default Applications]\napplication/vnd.ms-htmlhelp=lumo-test-help-viewer.desktop\n";
        const char* path = std::getenv("PATH");
        program->Set("PATH=" + (home / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
        program->Set("XDG_DATA_HOME=" + (home / "data").string());
        program->Set("XDG_CONFIG_HOME=" + (home / "config").string());
    }

    // A desktop with no viewer of help files installed, whatever this
    // machine has: the system's data folders as they are, but for their
    // desktop entries.
    void HideInstalledViewers() {
        const fs::path mirror = fs::path(program->Home()) / "share";
        fs::create_directories(mirror);
        const char* dirs = std::getenv("XDG_DATA_DIRS");
        std::istringstream folders(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
        for (std::string folder; std::getline(folders, folder, ':');) {
            std::error_code missing;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing)) {
                const fs::path to = mirror / entry.path().filename();
                std::error_code taken;
                if (entry.path().filename() != "applications" && !fs::exists(to, taken))
                    fs::create_directory_symlink(entry.path(), to, taken);
            }
        }
        program->Set("XDG_DATA_DIRS=" + mirror.string());
    }

    // Starts the program on a desktop with the stand-in viewer, or with
    // none, and types the script into its editor.
    void StartOnDesktop(bool withViewer) {
        program = std::make_unique<LumoStudioWindow>(TestAppDir(), Artifacts());
        if (withViewer)
            InstallStandInViewer();
        else
            HideInstalledViewers();
        ASSERT_TRUE(program->Start()) << program->ErrorOutput();
        program->WaitForGuide();
        OfferOnClipboard(kScript);
        Until("the script on the clipboard", [] { return ClipboardBytes() == kScript; });
        program->ClickEditorEnd();
        PressKeys("ctrl+v");
        ASSERT_EQ(program->EditorText(), kScriptCopied);
    }

    // Presses F1 where the keys put the focus: in the editor, after them.
    void F1(const std::string& keys) {
        FocusWindow(program->Window());
        PressKeys(keys + " F1");
    }

    // The help window, once its page is drawn; kept as `stage`.
    std::string HelpShown(const std::string& stage) {
        std::vector<std::string> help;
        if (!Until("a help window", [&] { return !(help = FindWindows(kHelpWindow)).empty(); })) return "";
        const Rect frame = WindowGeometry(help.front());
        Until("the help's page drawn", [&] {
            return !TakeScreenshot().Find({frame.left, frame.top, frame.right, frame.top + frame.Height() / 3}, IsDark).Empty();
        });
        program->Stage(stage);
        return help.front();
    }

    // What the help window's page says, read as a person would: select all,
    // copy. A copy is known to have come once the clipboard no longer holds
    // what was put there before.
    std::string PageText(const std::string& help) {
        const std::string before = "\x01 before the copy of the help's page";
        OfferOnClipboard(before);
        Until("the clipboard to hold what was put there", [&] { return ClipboardBytes() == before; });
        FocusWindow(help);
        const Rect frame = WindowGeometry(help);
        Click(frame.right - 20, frame.bottom - 20);
        PressKeys("ctrl+a ctrl+c");
        std::string text;
        Until("the help's page copied", [&] { return (text = ClipboardBytes()) != before; });
        return text;
    }

    // The page is the one asked for once its text begins with its heading;
    // a page still loading shows the one before.
    void ExpectPage(const std::string& help, const std::string& heading, const std::string& what) {
        std::string text;
        Until(what, [&] { return (text = PageText(help)).rfind(heading + "\n", 0) == 0; });
        EXPECT_EQ(text.substr(0, heading.size() + 1), heading + "\n") << what << "; the page says:\n" << text;
    }
};

// Where F1 is pressed on no command: the contents.
struct Elsewhere {
    const char* name;
    const char* keys;  // in the editor
};
const Elsewhere kElsewhere[] = {
    {"a name that is no command", "ctrl+Home Down Down Home"},
    {"an empty line", "ctrl+End"},
    {"the string after mes", "ctrl+Home Down End Left Left"},
};

TEST_F(HelpWindow, WithAViewerF1ElsewhereHandsItTheHelpFileAndOnACommandShowsItsPage) {
    const CommandReference* mes = FindCommandReference("mes");
    ASSERT_NE(mes, nullptr);
    StartOnDesktop(true);
    // A viewer of help files is told no page: the help file, and only it.
    F1("ctrl+End");
    Until("the viewer asked to open the help", [&] { return !ReadFile(ViewerRecord()).empty(); });
    EXPECT_EQ(ReadFile(ViewerRecord()), Lines({TestAppDir() + "/LumoStudio.chm"}));
    program->Stage("help-viewer-asked");
    EXPECT_TRUE(FindWindows(kHelpWindow).empty()) << "the help file went to the viewer, not to a window of ours";

    // A command's page, which no viewer can be sent to, opens in the
    // program's own window.
    fs::remove(ViewerRecord());
    F1(kOnMes);
    const std::string help = HelpShown("help-viewer-mes");
    ASSERT_FALSE(help.empty());
    ExpectPage(help, mes->name, "the page of mes");
    EXPECT_NE(PageText(help).find(mes->description), std::string::npos) << "the page tells what mes does";
    EXPECT_FALSE(fs::exists(ViewerRecord())) << "the viewer was asked for " << ReadFile(ViewerRecord());
}

TEST_F(HelpWindow, WithoutAViewerF1OpensTheProgramsOwnHelpWindowAtTheCommandOrTheContents) {
    const CommandReference* mes = FindCommandReference("mes");
    ASSERT_NE(mes, nullptr);
    StartOnDesktop(false);
    F1(kOnMes);
    const std::string help = HelpShown("help-own-mes");
    ASSERT_FALSE(help.empty());
    ExpectPage(help, mes->name, "the page of mes");
    EXPECT_NE(PageText(help).find(mes->description), std::string::npos) << "the page tells what mes does";

    // F1 anywhere else shows the contents in the same window, and F1 on mes
    // its page again.
    for (const Elsewhere& place : kElsewhere) {
        SCOPED_TRACE(place.name);
        F1(place.keys);
        EXPECT_EQ(HelpShown(std::string("help-own-contents-") + place.name), help);
        ExpectPage(help, kContentsHeading, std::string("the contents, for F1 on ") + place.name);
        F1(kOnMes);
        ExpectPage(help, mes->name, "the page of mes once more");
    }
    // In the guide, which the help window stands over, F1 shows the
    // contents too, in a help window opened afresh.
    StandInWindowManager windowManager;
    windowManager.Send("close " + help);
    ASSERT_TRUE(Until("the help window to close", [&] { return FindWindows(kHelpWindow).empty(); }));
    Click(program->Guide().left + 40, program->Guide().top + 12);
    PressKeys("F1");
    const std::string again = HelpShown("help-own-contents-from-the-guide");
    ASSERT_FALSE(again.empty());
    ExpectPage(again, kContentsHeading, "the contents, for F1 in the guide");
    EXPECT_EQ(FindWindows(kHelpWindow).size(), 1u) << "one help window";
}

}  // namespace
