#include "LumoStudioWindow.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Waiting.h"

extern char** environ;

const char LumoStudioWindow::kCaption[] = "無題 - LumoStudio for HSP 0.4";

namespace {

const Rgb kMarginGrey{200, 200, 200};
const Rgb kLink{11, 92, 196};
const Rgb kVisitedLink{106, 63, 176};
const Rgb kHoverLink{210, 86, 12};

// Judges by the sum of the channels: 66, 66, 66 gives 198 and is dark, 67, 67, 67 gives 201 and is
// not. The margin's own grey sums to 600, so it never counts as ink.
bool IsDark(const Rgb& c) { return c.r + c.g + c.b < 200; }

using namespace std::chrono_literals;

// The program's folder for this test process: its program files linked (or
// copied where the temporary folder is on another disk), its page and
// Default folders copied, so that no other test process sees what this one's
// program writes there. Removed when the process ends.
class AppFolderCopy {
public:
    AppFolderCopy() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "lumo-app-XXXXXX").native();
        m_root = mkdtemp(pattern.data());
        fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        const fs::path app = m_root / "app";
        fs::create_directory(app);
        for (const fs::directory_entry& entry : fs::directory_iterator(LUMO_APP_DIR)) {
            const fs::path to = app / entry.path().filename();
            std::error_code unlinkable;
            if (entry.is_directory())
                fs::copy(entry.path(), to, fs::copy_options::recursive);
            else if (fs::create_hard_link(entry.path(), to, unlinkable); unlinkable)
                fs::copy_file(entry.path(), to);
        }
        m_dir = app.native();
    }
    ~AppFolderCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    const std::string& Dir() const { return m_dir; }

private:
    std::filesystem::path m_root;
    std::string m_dir;
};

}  // namespace

const std::string& TestAppDir() {
    static const AppFolderCopy copy;
    return copy.Dir();
}

LumoStudioWindow::LumoStudioWindow(const std::string& appDir, const std::string& artifactDir, const std::string& home)
    : m_appDir(appDir), m_artifactDir(artifactDir), m_home(home) {
    // Must be read before the next step fills m_home: a home given by the caller overrides XDG
    // folders set in the environment, a temporary one does not.
    m_forceHome = !m_home.empty();
    if (m_home.empty()) {
        // A writable array, because mkdtemp replaces the X's in place.
        char folder[] = "/tmp/lumo-home-XXXXXX";
        m_home = mkdtemp(folder);
    }
}

// A home of the window's own goes with it: left behind, the homes of a
// day's runs fill the temporary folder with thousands of names, which a file
// chooser lists and completes a typed path from.
LumoStudioWindow::~LumoStudioWindow() {
    if (m_pid > 0 && Running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    std::error_code ignored;
    if (!m_forceHome) std::filesystem::remove_all(m_home, ignored);
}

// Takes effect at the next Spawn; the uid serves as the group id too.
void LumoStudioWindow::RunAs(unsigned uid, const std::vector<std::string>& environment) {
    m_runAsUid = uid;
    m_environment = environment;
}

bool LumoStudioWindow::Start(const std::string& caption) {
    // A program that ends before its window comes is started once more, and
    // what it said is printed: such a start has failed in the suite's full
    // run on a loaded machine and never when repeated alone. A window that
    // came and cannot be measured is no such case.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Spawn()) return false;
        if (WaitForMainWindow(caption)) return true;
        const bool running = Running();
        // Read before another attempt, since Spawn truncates the output files. Of a long text the
        // last 4000 bytes are printed: 5000 bytes are shown from offset 1000.
        const std::string said = ErrorOutput();
        std::fprintf(stderr, "the program %s; the end of what it wrote:\n%s\n",
                     running ? "runs without a window that could be measured"
                             : ("ended with status " + std::to_string(m_exitStatus) + " before its window came").c_str(),
                     said.substr(said.size() > 4000 ? said.size() - 4000 : 0).c_str());
        if (running) return false;
    }
    return false;
}

bool LumoStudioWindow::Spawn() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in this order in the child, so a relative artifact directory would be
    // resolved against /tmp.
    posix_spawn_file_actions_addchdir_np(&actions, "/tmp");
    posix_spawn_file_actions_addopen(&actions, 1, (m_artifactDir + "/program-stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (m_artifactDir + "/program-stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args;
    if (m_runAsUid) {
        const std::string id = std::to_string(*m_runAsUid);
        // setpriv replaces itself with the program, so m_pid is still the program's own process.
        args = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
    }
    args.push_back(m_appDir + "/LumoStudio");
    // The entries given with RunAs come first; then the window's home for
    // the XDG folders, where a test that set a folder of its own keeps it,
    // unless this window was given its home.
    std::vector<std::string> settings = m_environment;
    // Captures settings by reference, so it also sees the folders added below. The "=" in the
    // comparison keeps a longer name with the same beginning from matching.
    const auto named = [&settings](const std::string& name) {
        for (const std::string& setting : settings)
            if (setting.rfind(name + "=", 0) == 0) return true;
        return false;
    };
    const std::pair<const char*, const char*> folders[] = {
        {"XDG_STATE_HOME", "state"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}};
    for (const auto& [name, folder] : folders)
        if (!named(name) && (m_forceHome || !std::getenv(name)))
            settings.push_back(std::string(name) + "=" + m_home + "/" + folder);
    std::vector<std::string> environment = settings;
    // Inherited entries are copied unless settings already names them; otherwise the child would
    // get two values for one name.
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!named(text.substr(0, text.find('=')))) environment.push_back(text);
    }
    // These pointers lead into the strings of args and environment, so neither vector may change
    // until the spawn is done. Both lists must end in a null pointer.
    std::vector<char*> argv, envp;
    for (std::string& arg : args) argv.push_back(arg.data());
    for (std::string& entry : environment) envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const int spawned = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0;
}

bool LumoStudioWindow::WaitForMainWindow(const std::string& caption) {
    // A notice of the compiler bridge may come before the main window.
    const bool came = Eventually(
        [&] {
            if (!Running()) return true;
            if (auto main = FindWindows(caption); !main.empty()) {
                m_window = main.front();
                return true;
            }
            if (auto notice = FindWindows("^LumoStudio$"); !notice.empty()) {
                m_sawLibraryNotice = true;
                TakeScreenshot(m_artifactDir + "/00-library-notice.png");
                FocusWindow(notice.front());
                PressKeys("Return");
                Eventually([&] { return FindWindows("^LumoStudio$") != notice; }, 10s);
            }
            return false;
        },
        60s);
    if (!came || m_window.empty() || !Running()) return false;
    FocusWindow(m_window);
    // Notices that stand over the panes are closed until the panes show.
    return Eventually([&] { return Measure() || (CloseNoticesKept("start-notice"), false); }, 30s);
}

// Clearing m_pid makes Running answer false and leaves the destructor nothing to do. m_exitStatus
// is not updated here.
void LumoStudioWindow::Kill() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::string LumoStudioWindow::Caption() const {
    // "xwininfo: Window id: 0x... "caption"" on the first line.
    const std::string info = Run("LC_ALL=C.UTF-8 xwininfo -id " + m_window + " 2>/dev/null");
    const std::size_t open = info.find('"');
    // Searching for the quote together with the line break keeps a caption that contains quotes
    // whole.
    const std::size_t close = info.find("\"\n", open + 1);
    return open == std::string::npos || close == std::string::npos ? std::string() : info.substr(open + 1, close - open - 1);
}

bool LumoStudioWindow::Running() {
    if (m_pid <= 0) return false;
    int status = 0;
    // WNOHANG returns 0 while the child lives. Its status can be collected once, so it is stored
    // here; death by a signal is recorded as 128 plus its number, 137 for SIGKILL.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        m_pid = -1;
        return false;
    }
    return true;
}

// Return presses a box's default button; the box is gone before the next.
void LumoStudioWindow::CloseNotice(const std::string& notice) {
    FocusWindow(notice);
    PressKeys("Return");
    Until("the notice " + notice + " to close", [&] {
        const auto notices = FindWindows("^LumoStudio$");
        return std::find(notices.begin(), notices.end(), notice) == notices.end();
    });
}

void LumoStudioWindow::CloseNotices() {
    for (int i = 0; i < 5; ++i) {
        const auto notices = FindWindows("^LumoStudio$");
        if (notices.empty()) break;
        CloseNotice(notices.front());
    }
    FocusWindow(m_window);
}

int LumoStudioWindow::CloseNoticesKept(const std::string& stage) {
    int closed = 0;
    for (std::vector<std::string> notices; !(notices = FindWindows("^LumoStudio$")).empty() && closed < 5;) {
        ++closed;
        TakeScreenshot(m_artifactDir + "/" + stage + "-" + std::to_string(++m_noticesClosed) + ".png");
        CloseNotice(notices.front());
    }
    if (closed > 0) FocusWindow(m_window);
    return closed;
}

int LumoStudioWindow::Exit() {
    // The menu takes the item's key only once it has come up: on a loaded
    // machine a key sent right after Alt+F can come first and be lost.
    if (OpenMenu("alt+f"))
        PressKeys("x");
    else
        Stage("exit-without-menu");
    Eventually([&] { return !Running(); }, 30s);
    return Running() ? -1 : m_exitStatus;
}

bool LumoStudioWindow::Measure() {
    m_frame = WindowGeometry(m_window);
    const Screenshot shot = TakeScreenshot();
    // A notice of the program's may stand over the window's middle.
    int x = -1, y = m_frame.CentreY();
    // In a frame from 0 to 599 the rows tried are 299 and 419. Each is tried first as a plain row,
    // then as one with line numbers.
    for (int row : {m_frame.CentreY(), m_frame.CentreY() + m_frame.Height() / 5}) {
        y = row;
        x = MarginLeft(shot, y);
        if (x < 0) x = NumberedMarginLeft(shot, y);
        if (x >= 0) break;
    }
    if (x < 0) return false;
    int right = x;
    while (Near(shot.At(right + 1, y), kMarginGrey, 0)) ++right;
    m_margin = shot.Find({x, m_frame.top, right, m_frame.bottom}, [](const Rgb& c) { return Near(c, kMarginGrey, 0); });
    m_margin.left = x;
    m_margin.right = right;
    // A grey patch under 100 pixels high is not taken for the margin; the caller may try again.
    if (m_margin.Empty() || m_margin.Height() < 100) return false;
    // The other panes follow from the margin: editor and guide share its top and bottom, the
    // status bar lies below it and the toolbar above. With the margin's left at 480 the guide ends
    // at 472, leaving out the seven columns between.
    m_editor = {m_margin.right + 1, m_margin.top, m_frame.right, m_margin.bottom};
    m_guide = {m_frame.left, m_margin.top, m_margin.left - 8, m_margin.bottom};
    m_status = {m_frame.left, m_margin.bottom + 1, m_frame.right, m_frame.bottom};
    m_toolbar = {m_frame.left, m_frame.top + 26, m_frame.right, m_margin.top - 1};
    return true;
}

// The margin is the first run of its grey on a row without line numbers; it
// is never narrower than the arrow's room beside one digit.
int MarginLeft(const Screenshot& shot, int y) {
    constexpr int kNarrowest = 24;
    for (int x = 0; x + kNarrowest <= shot.Width(); ++x) {
        bool grey = true;
        for (int i = 0; i < kNarrowest && grey; ++i) grey = Near(shot.At(x + i, y), kMarginGrey, 0);
        if (grey) return x;
    }
    return -1;
}

// On a row beside a line of the script the numbers stand on white between
// the margin's one-pixel grey edge and its grey strip, which the black of
// the editor follows.
int NumberedMarginLeft(const Screenshot& shot, int y) {
    constexpr int kStrip = 15;
    for (int x = 0; x + kStrip < shot.Width(); ++x) {
        int grey = 0;
        while (x + grey < shot.Width() && Near(shot.At(x + grey, y), kMarginGrey, 0)) ++grey;
        if (grey < kStrip || !Near(shot.At(x + grey, y), {0, 0, 0}, 0)) {
            // Together with the loop's own step this passes the run and the pixel that ended it.
            x += grey;
            continue;
        }
        // Walks left from the strip over the numbers to the grey edge. A strip at 520 with its
        // edge at 478 gives 478; an edge 80 or more pixels away is refused.
        int left = x - 1;
        while (left > 0 && !Near(shot.At(left, y), kMarginGrey, 0)) --left;
        return x - left < 80 ? left : -1;
    }
    return -1;
}

// The margin ends where the editor begins: the first column that is black
// all the way down, the strip of background left of the text.
Rect LumoStudioWindow::MarginOn(const Screenshot& shot) const {
    // Searches the given shot, so the result follows a margin whose width has changed since
    // Measure. Without a black column the measured margin is returned as it was.
    Rect margin = m_margin;
    for (int x = m_margin.left + 1; x < m_frame.right; ++x) {
        bool black = true;
        for (int y = m_margin.top; y <= m_margin.bottom && black; ++y) black = Near(shot.At(x, y), {0, 0, 0}, 0);
        if (black) {
            margin.right = x - 1;
            break;
        }
    }
    return margin;
}

// A page has loaded when the pane shows more than one colour and has then
// stayed the same for a while: the web view paints a page in a few goes.
Screenshot LumoStudioWindow::WaitForGuide() {
    Screenshot last = TakeScreenshot();
    auto steadySince = std::chrono::steady_clock::now();
    Until("a page drawn in the guide pane", [&] {
        Screenshot next = TakeScreenshot();
        const auto now = std::chrono::steady_clock::now();
        if (next.Differences(last, m_guide) != 0) steadySince = now;
        last = std::move(next);
        const Rgb corner = last.At(m_guide.left + 2, m_guide.top + 2);
        const bool drawn =
            !last.Find(m_guide, [&](const Rgb& c) { return !Near(c, corner, 8); }).Empty();
        if (!drawn) steadySince = now;
        return now - steadySince >= 400ms;
    });
    return last;
}

Screenshot LumoStudioWindow::WaitForPageAfter(const Screenshot& before) {
    Until("another page in the guide", [&] { return TakeScreenshot().Differences(before, m_guide) > 0; });
    return WaitForGuide();
}

Screenshot LumoStudioWindow::Stage(const std::string& name) {
    Settled(ScreenArea());
    return TakeScreenshot(m_artifactDir + "/" + name + ".png");
}

std::vector<Rect> LumoStudioWindow::Links(const Screenshot& shot) const {
    std::vector<Rect> links;
    auto isLink = [](const Rgb& c) { return Near(c, kLink, 30) || Near(c, kVisitedLink, 30) || Near(c, kHoverLink, 30); };
    Rect current;
    int lastRow = -100;
    for (int y = m_guide.top; y <= m_guide.bottom; ++y) {
        Rect row = shot.Find({m_guide.left, y, m_guide.right, y}, isLink);
        if (row.Empty()) continue;
        // Glyph rows of one link lie close together; a gap starts the next link.
        if (y - lastRow > 6 && !current.Empty()) {
            links.push_back(current);
            current = Rect();
        }
        current.Add(row.left, y);
        current.Add(row.right, y);
        lastRow = y;
    }
    if (!current.Empty()) links.push_back(current);
    return links;
}

Rect LumoStudioWindow::Arrow(const Screenshot& shot, const Rgb& colour) const {
    return shot.Find(MarginOn(shot), [&](const Rgb& c) { return Near(c, colour, 40); });
}

bool LumoStudioWindow::MarginHasNumbers(const Screenshot& shot) const {
    return !shot.Find(m_margin, IsDark).Empty();
}

int LumoStudioWindow::StatusTextRight(const Screenshot& shot) const {
    // The rightmost 200 pixels of the bar are left out, so ink there does not count; -1 means no
    // text.
    Rect text = shot.Find({m_status.left, m_status.top, m_status.right - 200, m_status.bottom}, IsDark);
    return text.Empty() ? -1 : text.right;
}

void LumoStudioWindow::ClickEditorAt(int y) { Click(MarginOn(TakeScreenshot()).right + 3, y); }

void LumoStudioWindow::ClickEditorEnd() {
    Click(m_editor.CentreX(), m_editor.CentreY());
    PressKeys("ctrl+End");
}

// An empty selection copies nothing, so the copy is known to have come when
// the clipboard no longer holds what was put there before, or the editor
// shows no text at all.
std::string LumoStudioWindow::EditorText() {
    const std::string before = "\x01 before the copy of the editor's text";
    OfferOnClipboard(before);
    Until("the clipboard to hold what was put there", [&] { return ClipboardBytes() == before; });
    Click(m_editor.CentreX(), m_editor.CentreY());
    PressKeys("ctrl+a ctrl+c");
    std::string text;
    Until("the editor's text copied, or an editor without text", [&] {
        text = ClipboardBytes();
        return text != before || ShowsNoText(TakeScreenshot());
    });
    PressKeys("ctrl+End");
    return text == before ? std::string() : text;
}

// The caret alone is a line a few pixels wide; the scroll bars stand at the
// editor's right and foot.
bool LumoStudioWindow::ShowsNoText(const Screenshot& shot) const {
    const Rect text = shot.Find({m_editor.left, m_editor.top, m_editor.right - 30, m_editor.bottom - 30},
                                [](const Rgb& c) { return c.r + c.g + c.b > 300; });
    return text.Empty() || text.Width() <= 3;
}

bool LumoStudioWindow::OpenMenu(const std::string& keys) {
    FocusWindow(m_window);
    const Screenshot before = TakeScreenshot();
    const Rect below{m_frame.left, m_toolbar.top, std::min(m_frame.left + 500, m_frame.right), m_frame.bottom};
    PressKeys(keys);
    return Until("the menu of " + keys + " to come up",
                 [&] { return TakeScreenshot().Differences(before, below) > 300; });
}

std::string LumoStudioWindow::ErrorOutput() const { return ReadFile(m_artifactDir + "/program-stderr.txt"); }
