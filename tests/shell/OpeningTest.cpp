// The program in a real window, opening files the ways the desktop offers:
// named on the command line, handed over by a later start, dropped on the
// window; and its help command, which asks the desktop to open the help.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <wx/init.h>

#include "Cp932Text.h"
#include "Desktop.h"
#include "Settings.h"
#include "WindowTest.h"

extern char** environ;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

using namespace std::chrono_literals;

const char kTitleTail[] = " - LumoStudio for HSP 0.4";

std::string Escaped(const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

std::string CurrentFolderOf(pid_t pid) {
    std::error_code failed;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", failed).string();
}

pid_t PidOf(const std::string& window) { return std::atoi(Run("xdotool getwindowpid " + window).c_str()); }

// A start of the program as a file manager or a terminal makes it: with
// arguments, from a folder of its own.
pid_t Spawn(const std::vector<std::string>& arguments, const std::string& folder, const std::string& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, (log + "-stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (log + "-stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The exit status, or -1 while it still runs after `seconds`.
int WaitForExit(pid_t pid, int seconds) {
    int status = 0;
    if (!Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(seconds))) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string WaitForWindow(const std::string& titlePattern, int seconds) {
    std::vector<std::string> found;
    Eventually([&] { return !(found = FindWindows(titlePattern)).empty(); }, std::chrono::seconds(seconds));
    return found.empty() ? std::string() : found.front();
}

// A work with changes the document lacks has a mark before its name.
std::string TitlePattern(const std::string& documentTitle) {
    return "^\\*?" + Escaped(documentTitle + kTitleTail) + "$";
}

fs::file_time_type ModifiedAt(const std::string& path) {
    std::error_code failed;
    return fs::last_write_time(path, failed);
}

// A home folder for the run: the user's runtime folder (where starts of the
// program find each other), settings folder, and a desktop opener on the
// PATH that notes what it was asked to open.
class DesktopOpening : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_root = fs::temp_directory_path() / ("lumo-desktop-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        for (const char* folder : {"run", "config", "bin", "start", "other", "drop"}) fs::create_directories(m_root / folder);
        fs::permissions(m_root / "run", fs::perms::owner_all);
        std::ofstream(m_root / "bin" / "xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> \"" << (m_root / "opened.txt").string()
                                                   << "\"\n";
        fs::permissions(m_root / "bin" / "xdg-open", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_root / "state").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        m_path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
        setenv("PATH", ((m_root / "bin").string() + ":" + m_path).c_str(), 1);
        // Empty documents: opening one reads nothing, and the work stays.
        for (const char* file : {"start/game 1.lmst", "start/ゲーム 2.lmst", "other/b.lmst", "other/c.lmst",
                                 "other/d.lmst", "other/e.lmst", "other/f.lmst"})
            std::ofstream(m_root / file);
    }
    void TearDown() override {
        setenv("PATH", m_path.c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_DATA_HOME");
        // The web view's own processes may write their storage under the
        // home for a moment after the program has ended.
        Until("the test's home removed", [&] {
            std::error_code failed;
            fs::remove_all(m_root, failed);
            return !failed;
        });
    }

    Names RecentFiles() { return Settings().LoadRecentFiles(); }
    std::string Folder(const char* name) const { return (m_root / name).string(); }
    std::string Shot(const std::string& name) const { return Artifacts() + "/" + name + ".png"; }
    std::string Log(const std::string& name) const { return Artifacts() + "/" + name; }

    // Runs the window through a course that leaves the guide away from home
    // and the script holding a line of the user's own.
    void LeaveHomeAndWrite(LumoStudioWindow& window, Screenshot& home, std::string& script) {
        home = window.WaitForGuide();
        const std::vector<Rect> links = window.Links(home);
        ASSERT_EQ(links.size(), 1u) << "the welcome page has one link";
        Click(links.front().CentreX(), links.front().CentreY());
        MovePointer(window.Margin().right + 200, window.Margin().top + 10);
        const Screenshot away = window.WaitForPageAfter(home);
        ASSERT_GT(away.Differences(home, window.Guide()), 0) << "the template page did not come";
        window.ClickEditorEnd();
        ::Run("xdotool type --delay 40 'mes \"mine\"'");
        script = window.EditorText();
        ASSERT_NE(script.find("mes \"mine\""), std::string::npos);
    }

    // The guide is home again and keeps its steps, as the script keeps its
    // text (an empty document reads nothing): its page was written anew and
    // offers what follows the template, not the welcome form.
    void ExpectGuideHome(LumoStudioWindow& window, fs::file_time_type before, const std::string& shotName) {
        Until("the home page written anew", [&] { return ModifiedAt(window.PagePath("index.html")) > before; });
        const Screenshot shot = window.WaitForGuide();
        TakeScreenshot(Shot(shotName));
        EXPECT_GT(ModifiedAt(window.PagePath("index.html")), before) << "home page not written";
        const std::string page = ReadFile(window.PagePath("index.html"));
        EXPECT_EQ(page.find(*Utf8ToCp932("ようこそ")), std::string::npos) << "the guide started again";
        EXPECT_NE(page.find("add_character.html"), std::string::npos) << "not the home page after the template";
        EXPECT_FALSE(window.Links(shot).empty());
    }

    wxInitializer m_wx;
    fs::path m_root;
    std::string m_path;
};

}  // namespace

TEST_F(DesktopOpening, FileOnTheCommandLineOpensWithoutChangingTheFolder) {
    struct Case {
        const char* file;
        const char* locale;  // null: the session's own
    };
    // Under the plain C locale the name's bytes still name the file.
    const Case cases[] = {{"game 1.lmst", nullptr}, {"ゲーム 2.lmst", "C"}};
    for (const Case& c : cases) {
        const std::string session = getenv("LC_ALL") ? getenv("LC_ALL") : "";
        if (c.locale) setenv("LC_ALL", c.locale, 1);
        const std::string home = TestAppDir() + "/LumoStudioHTML/index.html";
        const fs::file_time_type before = ModifiedAt(home);
        const pid_t pid = Spawn({TestAppDir() + "/LumoStudio", c.file}, Folder("start"), Log("command-line"));
        if (c.locale) setenv("LC_ALL", session.c_str(), 1);
        ASSERT_GT(pid, 0);
        const std::string window = WaitForWindow(TitlePattern(c.file), 40);
        EXPECT_FALSE(window.empty()) << "no window titled after " << c.file;
        Until("the guide to go home", [&] { return ModifiedAt(home) > before; });
        const std::string file = Folder("start") + "/" + c.file;
        Until("the file at the head of the recent files",
              [&] { const Names recent = RecentFiles(); return !recent.empty() && recent.front() == file; });
        // The screenshot shows the guide's page once it is drawn.
        const Rect frame = WindowGeometry(window);
        const Rect guide{frame.left + 10, frame.top + 90, frame.CentreX() - 20, frame.bottom - 40};
        Until("the guide's page drawn", [&] {
            return !TakeScreenshot().Find(guide, [](const Rgb& p) { return p.r + p.g + p.b < 200; }).Empty();
        });
        TakeScreenshot(Shot(std::string("command-line-") + c.file));
        EXPECT_TRUE(FindWindows("^" + Escaped(std::string("無題") + kTitleTail) + "$").empty());
        EXPECT_EQ(CurrentFolderOf(pid), Folder("start"));
        ASSERT_FALSE(RecentFiles().empty());
        EXPECT_EQ(RecentFiles().front(), Folder("start") + "/" + c.file);
        EXPECT_NE(ReadFile(home).find(*Utf8ToCp932("ようこそ")), std::string::npos) << "not the welcome form";
        kill(pid, SIGTERM);
        EXPECT_GE(WaitForExit(pid, 20), 0);
    }
    EXPECT_EQ(RecentFiles(), (Names{Folder("start") + "/ゲーム 2.lmst", Folder("start") + "/game 1.lmst"}));
}

TEST_F(DesktopOpening, LaterStartHandsItsFileToTheRunningProgramAndEnds) {
    LumoStudioWindow window(TestAppDir(), Artifacts());
    ASSERT_TRUE(window.Start());
    const pid_t pid = PidOf(window.Window());
    const std::string folder = CurrentFolderOf(pid);
    EXPECT_EQ(folder, TestAppDir() + "/Default");
    Screenshot home;
    std::string script;
    ASSERT_NO_FATAL_FAILURE(LeaveHomeAndWrite(window, home, script));
    const fs::file_time_type before = ModifiedAt(window.PagePath("index.html"));

    const pid_t later = Spawn({TestAppDir() + "/LumoStudio", "../other/b.lmst"}, Folder("start"), Log("later-start"));
    EXPECT_EQ(WaitForExit(later, 30), 0) << "the later start did not end by itself";
    EXPECT_FALSE(WaitForWindow(TitlePattern("b.lmst"), 20).empty()) << "the running program did not open the file";
    EXPECT_EQ(FindWindows(kTitleTail).size(), 1u) << "a second window came up";
    ExpectGuideHome(window, before, "hand-over");
    EXPECT_EQ(window.EditorText(), script) << "the script changed";
    EXPECT_EQ(CurrentFolderOf(pid), folder);
    EXPECT_EQ(RecentFiles(), Names{Folder("other") + "/b.lmst"});

    // Five more: the list keeps the latest four, the latest first.
    for (const char* name : {"c.lmst", "d.lmst", "e.lmst", "c.lmst", "f.lmst"}) {
        const pid_t next = Spawn({TestAppDir() + "/LumoStudio", name}, Folder("other"), Log("later-start"));
        EXPECT_EQ(WaitForExit(next, 30), 0);
        EXPECT_FALSE(WaitForWindow(TitlePattern(name), 20).empty()) << name;
    }
    const std::string other = Folder("other");
    EXPECT_EQ(RecentFiles(), (Names{other + "/f.lmst", other + "/c.lmst", other + "/e.lmst", other + "/d.lmst"}));
    EXPECT_EQ(window.Exit(), 0);
}

TEST_F(DesktopOpening, FileDroppedOnEitherPaneOpens) {
    LumoStudioWindow window(TestAppDir(), Artifacts());
    ASSERT_TRUE(window.Start());
    const pid_t pid = PidOf(window.Window());
    const std::string folder = CurrentFolderOf(pid);
    Screenshot home;
    std::string script;
    ASSERT_NO_FATAL_FAILURE(LeaveHomeAndWrite(window, home, script));

    struct Drop {
        const char* file;
        Rect target;
    };
    const Drop drops[] = {{"on guide.lmst", window.Guide()}, {"on editor.txt", window.Editor()}};
    for (const Drop& drop : drops) {
        const fs::file_time_type before = ModifiedAt(window.PagePath("index.html"));
        const std::string file = Folder("drop") + "/" + drop.file;
        std::ofstream{file};
        const pid_t source = Spawn({DRAG_SOURCE, file}, Folder("drop"), Log("drag-source"));
        ASSERT_FALSE(WaitForWindow("^drag-source$", 20).empty());
        // From the source at the screen's bottom right to the pane.
        const int fromX = 1180, fromY = 720;
        ::Run("xdotool mousemove --sync " + std::to_string(fromX) + " " + std::to_string(fromY) + " mousedown 1");
        // A drag is a gesture in time: the two programs trade a message for
        // every move, and the target answers the last before the drop.
        for (int step = 1; step <= 10; ++step) {
            MovePointer(fromX + (drop.target.CentreX() - fromX) * step / 10, fromY + (drop.target.CentreY() - fromY) * step / 10);
            Pause(60);
        }
        Pause(300);
        ::Run("xdotool mouseup 1");
        WaitForExit(source, 20);
        EXPECT_FALSE(WaitForWindow(TitlePattern(drop.file), 20).empty()) << drop.file;
        ExpectGuideHome(window, before, std::string("drop-") + drop.file);
        // The drag source took the keyboard focus with it when it closed;
        // without a window manager nobody gives it back. The editor's foot
        // may now hold its scroll bar, so the focus goes in by its middle.
        FocusWindow(window.Window());
        Click(window.Editor().CentreX(), window.Editor().CentreY());
        EXPECT_EQ(window.EditorText(), script) << "the script changed after dropping " << drop.file;
        EXPECT_EQ(CurrentFolderOf(pid), folder);
        ASSERT_FALSE(RecentFiles().empty());
        EXPECT_EQ(RecentFiles().front(), file);
        // Away from home again for the next drop.
        const Screenshot again = window.WaitForGuide();
        const std::vector<Rect> links = window.Links(again);
        ASSERT_FALSE(links.empty());
        Click(links.front().CentreX(), links.front().CentreY());
        MovePointer(window.Margin().right + 200, window.Margin().top + 10);
        window.WaitForPageAfter(again);
    }
    EXPECT_EQ(RecentFiles(), (Names{Folder("drop") + "/on editor.txt", Folder("drop") + "/on guide.lmst"}));
    EXPECT_EQ(window.Exit(), 0);
}

// File > Open starts in the folder of the document open now, else in the
// folder File New keeps replaced works in: a name typed into the dialog, as
// a person types one, opens the file of that name there.
TEST_F(DesktopOpening, OpenStartsInTheDocumentsFolderElseInTheKeptWorks) {
    const fs::path kept = m_root / "data" / "lumostudio" / "Default" / "作業";
    fs::create_directories(kept);
    std::ofstream(kept / "kept.lmst");
    for (const char* decoy : {"start/c.lmst", "start/kept.lmst"})
        std::ofstream(m_root / decoy);
    // The program starts in another folder than the document's, whose
    // files the dialog would show too if it started where the program did.
    struct Case {
        std::string document;  // named on the command line, or none
        const char* title;
        const char* typed;
        std::string opened;
    };
    const Case cases[] = {
        {Folder("other") + "/b.lmst", "b.lmst", "c.lmst", Folder("other") + "/c.lmst"},
        {"", "無題", "kept.lmst", (kept / "kept.lmst").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // No recovery file of the case before: a start without a file opens no work.
        fs::remove_all(m_root / "state");
        std::vector<std::string> arguments = {TestAppDir() + "/LumoStudio"};
        if (!c.document.empty())
            arguments.push_back(c.document);
        const pid_t pid = Spawn(arguments, Folder("start"), Log(std::string("open-") + c.typed));
        ASSERT_GT(pid, 0);
        const std::string window = WaitForWindow(TitlePattern(c.title), 40);
        ASSERT_FALSE(window.empty()) << "no main window";
        // The first page may take the focus as it loads and swallow the
        // keys: they are pressed again until the dialog shows.
        std::string dialog;
        ASSERT_TRUE(Until("the Open dialog", [&] {
            FocusWindow(window);
            PressKeys("ctrl+o");
            return !(dialog = WaitForWindow("^開く$", 3)).empty();
        }));
        FocusWindow(dialog);
        ::Run(std::string("xdotool type --delay 60 '") + c.typed + "'");
        // The dialog shows the name typed, and the file it found by it.
        Settled(WindowGeometry(dialog));
        TakeScreenshot(Shot(std::string("open-typed-") + c.typed));
        PressKeys("Return");
        EXPECT_FALSE(WaitForWindow(TitlePattern(c.typed), 20).empty()) << c.typed << " was not opened";
        ASSERT_FALSE(RecentFiles().empty());
        EXPECT_EQ(RecentFiles().front(), c.opened);
        kill(pid, SIGTERM);
        EXPECT_GE(WaitForExit(pid, 20), 0);
    }
}

// The desktop's answer to which program opens a help file: a stand-in for
// xdg-mime on the PATH that names `viewer`, or none when it is empty.
void DesktopViewerOfHelpFiles(const fs::path& bin, const std::string& viewer) {
    std::ofstream(bin / "xdg-mime") << "#!/bin/sh\ncase \"$2\" in\n"
                                    << "filetype) echo application/vnd.ms-htmlhelp ;;\n"
                                    << "default) [ -n \"" << viewer << "\" ] && echo \"" << viewer << "\" ;;\n"
                                    << "esac\nexit 0\n";
    fs::permissions(bin / "xdg-mime", fs::perms::owner_all);
}

TEST_F(DesktopOpening, HelpAsksTheDesktopToOpenTheHelpFileBesideTheProgram) {
    DesktopViewerOfHelpFiles(m_root / "bin", "xchm.desktop");
    LumoStudioWindow window(TestAppDir(), Artifacts());
    ASSERT_TRUE(window.Start());
    window.OpenMenu("alt+h");
    TakeScreenshot(Shot("help-menu"));
    PressKeys("h");
    const std::string opened = (m_root / "opened.txt").string();
    const std::string help = TestAppDir() + "/LumoStudio.chm\n";
    Until("the desktop asked to open the help", [&] { return ReadFile(opened) == help; });
    EXPECT_EQ(ReadFile(opened), help);
    EXPECT_TRUE(fs::exists(TestAppDir() + "/LumoStudio.chm"));
    EXPECT_EQ(window.Exit(), 0);
}

// Where the desktop has no viewer of help files, the same pages open in a
// window of the program's own, at their first page.
TEST_F(DesktopOpening, WithoutAViewerOfHelpFilesTheHelpPagesOpenInAWindowOfTheProgram) {
    DesktopViewerOfHelpFiles(m_root / "bin", "");
    LumoStudioWindow window(TestAppDir(), Artifacts());
    ASSERT_TRUE(window.Start());
    window.OpenMenu("alt+h");
    const auto asked = std::chrono::steady_clock::now();
    PressKeys("h");
    std::vector<std::string> help;
    ASSERT_TRUE(Until("a help window", [&] { return !(help = FindWindows("^LumoStudio ヘルプ$")).empty(); }));
    const auto firstCame = std::chrono::steady_clock::now() - asked;
    const Rect frame = WindowGeometry(help.front());
    // The page is drawn when its dark text stands in the window's upper part.
    auto drawn = [&] {
        return !TakeScreenshot().Find({frame.left, frame.top, frame.right, frame.top + frame.Height() / 3},
                                      [](const Rgb& c) { return c.r + c.g + c.b < 200; }).Empty();
    };
    Until("the help's first page drawn", drawn);
    Settled(frame);
    TakeScreenshot(Shot("help-window"));
    EXPECT_FALSE(fs::exists(m_root / "opened.txt")) << "the desktop was asked to open " << ReadFile((m_root / "opened.txt").string());

    // Asked again, the one window comes forward; no second one opens. A
    // second window would show within the time the first took: watched for
    // twice that, and a second at least.
    window.OpenMenu("alt+h");
    PressKeys("h");
    const auto watched = std::max<std::chrono::steady_clock::duration>(2 * firstCame, std::chrono::seconds(1));
    HoldsFor("one help window", [] { return FindWindows("^LumoStudio ヘルプ$").size() == 1u; },
             std::chrono::duration_cast<std::chrono::milliseconds>(watched));
    EXPECT_EQ(window.Exit(), 0);
    EXPECT_TRUE(FindWindows("^LumoStudio ヘルプ$").empty()) << "the help closes with the program";
}
