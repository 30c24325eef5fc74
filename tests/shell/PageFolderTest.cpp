// The page folder as a person meets it in the real program under Xvfb:
// missing, or left read-only by an earlier run with its old pages in it.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "WindowTest.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kNobody = 65534;

// A copy of the program's folder of its own, which another user may read.
class AppCopy {
public:
    AppCopy() {
        std::string pattern = (fs::temp_directory_path() / "lumo-page-folder-XXXXXX").native();
        m_root = mkdtemp(pattern.data());
        fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        fs::copy(TestAppDir(), Dir(), fs::copy_options::recursive);
    }
    ~AppCopy() {
        std::error_code ignored;
        fs::permissions(Pages(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_root, ignored);
    }
    AppCopy(const AppCopy&) = delete;
    AppCopy& operator=(const AppCopy&) = delete;

    std::string Dir() const { return (m_root / "app").native(); }
    fs::path Pages() const { return m_root / "app" / "LumoStudioHTML"; }
    fs::path Root() const { return m_root; }

private:
    fs::path m_root;
};

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().native()] = ReadFile(entry.path().native());
    return files;
}

// The old pages are magenta, so that any pixel of one in the guide shows.
const Rgb kStale{255, 0, 255};
const std::string kStalePage =
    "<html><body style=\"background:#ff00ff\"><h1>old page</h1><a href=\"index.html\">old link</a></body></html>\r\n";

bool ShowsStalePage(const Screenshot& shot, const Rect& guide) {
    return !shot.Find(guide, [](const Rgb& c) { return Near(c, kStale, 30); }).Empty();
}

}  // namespace

namespace {

using PageFolder = WindowTest;

}  // namespace

TEST_F(PageFolder, AMissingFolderIsMadeAndTheWelcomeShown) {
    AppCopy app;
    fs::remove_all(app.Pages());
    LumoStudioWindow program(app.Dir(), Artifacts());
    ASSERT_TRUE(program.Start()) << program.ErrorOutput();
    const Screenshot shot = program.WaitForGuide();
    program.Stage("missing-folder-welcome");

    EXPECT_TRUE(fs::is_directory(app.Pages()));
    EXPECT_NE(ReadFile((app.Pages() / "index.html").native()).find("<a href=\"template.html\">"), std::string::npos);
    // The welcome's link, in the browser's own blue: the new folder has no
    // style sheet. The browser's error page has no link.
    EXPECT_FALSE(shot.Find(program.Guide(), [](const Rgb& c) { return Near(c, {0, 0, 238}, 40); }).Empty());
    EXPECT_EQ(program.NoticesClosed(), 0);
    EXPECT_EQ(program.Exit(), 0);
}

// Root writes into any folder, so the program runs as another user here.
TEST_F(PageFolder, AReadOnlyFolderShowsEveryPageFromMemoryAndTellsOnce) {
    AppCopy app;
    for (const char* page : {"index.html", "add_character.html", "disp_character.html"})
        WriteFile(app.Pages() / page, kStalePage);
    fs::permissions(app.Pages(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::map<std::string, std::string> before = Contents(app.Pages());

    LumoStudioWindow program(app.Dir(), Artifacts());
    if (geteuid() == 0) {
        if (::Run("command -v setpriv").empty())
            GTEST_SKIP() << "running as root without setpriv: root may write into a read-only folder";
        const fs::path home = app.Root() / "home";
        fs::create_directory(home);
        ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
        std::vector<std::string> environment = {"HOME=" + home.native(), "XDG_RUNTIME_DIR=" + home.native(),
                                                "XDG_STATE_HOME=" + (home / "state").native(),
                                                "XDG_DATA_HOME=" + (home / "data").native(),
                                                "XDG_CONFIG_HOME=" + (home / "config").native()};
        if (const char* authority = getenv("XAUTHORITY")) {
            const fs::path copy = app.Root() / "Xauthority";
            fs::copy_file(authority, copy);
            ASSERT_EQ(chown(copy.c_str(), kNobody, kNobody), 0);
            environment.push_back("XAUTHORITY=" + copy.native());
        }
        program.RunAs(kNobody, environment);
    }
    ASSERT_TRUE(program.Start()) << program.ErrorOutput();

    // The notice comes with the first page, the welcome.
    Until("the notice of the read-only folder",
          [&] { return program.CloseNoticesKept("read-only-notice") > 0 || program.NoticesClosed() > 0; });
    EXPECT_EQ(program.NoticesClosed(), 1);

    // Welcome, the supplied template, the first-object home, the new
    // object's page, its display page: each of them shown, none of them old,
    // and no further notice.
    const char* stages[] = {"welcome", "template", "first-object-home", "add-character", "disp-character"};
    for (std::size_t i = 0; i < std::size(stages); ++i) {
        SCOPED_TRACE(stages[i]);
        const Screenshot shot = program.WaitForGuide();
        program.Stage(std::string("read-only-") + stages[i]);
        EXPECT_FALSE(ShowsStalePage(shot, program.Guide()));
        const std::vector<Rect> links = program.Links(shot);
        ASSERT_FALSE(links.empty());
        if (i == 0) {
            EXPECT_EQ(links.size(), 1u) << "the welcome has one link, the old home page several";
        }
        if (i + 1 == std::size(stages)) break;
        // A page with a fragment takes the first click to copy it; the link's
        // click after it leads on.
        Click(program.Guide().left + 40, program.Guide().top + 12);
        Click(links.front().left + 4, links.front().CentreY());
        MovePointer(program.Margin().right + 200, program.Margin().top + 10);
        program.WaitForPageAfter(shot);
        EXPECT_EQ(program.CloseNoticesKept(std::string("unexpected-notice-") + stages[i]), 0);
    }

    EXPECT_EQ(Contents(app.Pages()), before) << "nothing written, nothing left beside the pages";
    EXPECT_EQ(program.Exit(), 0);
}
