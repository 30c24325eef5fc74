#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "Desktop.h"

// A shot once the area has stayed the same for a while, but for a blinking
// caret: a page, a menu, a tooltip or a box is drawn in a few goes.
Screenshot Settled(const Rect& area);
// The whole screen.
Rect ScreenArea();

// The program's folder for the tests of this process: a copy of the build's,
// made at the first call, that no other test process writes into.
const std::string& TestAppDir();

// The program under test, started from its folder's executable in another
// current directory, and what a person sees of its main window: the guide
// pane, the editor's margin, the toolbar and the status bar, found from the
// pixels of a screenshot.
class LumoStudioWindow {
public:
    static const char kCaption[];

    // The program keeps the user's work in the XDG folders of `home` (its
    // state, data and settings); a window without one takes the folders the
    // test's environment names, and a fresh home of its own for the others,
    // so that no run restores another's work.
    LumoStudioWindow(const std::string& appDir, const std::string& artifactDir, const std::string& home = "");
    ~LumoStudioWindow();

    // Makes Start run the program as another user, through setpriv, with
    // these "NAME=value" entries in place of the environment's own.
    void RunAs(unsigned uid, const std::vector<std::string>& environment);
    // Makes Start give the program this "NAME=value" entry in place of the
    // environment's own.
    void Set(const std::string& entry) { m_environment.push_back(entry); }

    // Starts the program and waits for its main window, whose caption
    // matches `caption` (a regular expression). The notice of the compiler
    // bridge that the library cannot be loaded is closed with Return and
    // remembered.
    bool Start(const std::string& caption = std::string("^") + kCaption + "$");
    // Ends the program as a crash or a power cut would.
    void Kill();
    const std::string& Home() const { return m_home; }
    std::string Caption() const;
    bool SawLibraryNotice() const { return m_sawLibraryNotice; }
    // Ends the program through its File menu; its exit status.
    int Exit();
    bool Running();
    // Closes the program's message boxes with Return, the way a user would.
    void CloseNotices();
    // The same, keeping a screenshot of each under the stage's name; how
    // many there were. Start closes those that hide the panes this way.
    int CloseNoticesKept(const std::string& stage);
    // Closes one notice with Return and waits until it is gone.
    void CloseNotice(const std::string& notice);
    // The notices closed so, from the start on.
    int NoticesClosed() const { return m_noticesClosed; }

    // Finds the panes in a fresh screenshot; false while they are not drawn.
    bool Measure();
    const Rect& Guide() const { return m_guide; }
    const Rect& Margin() const { return m_margin; }
    const Rect& Editor() const { return m_editor; }
    const Rect& StatusBar() const { return m_status; }
    const Rect& ToolBar() const { return m_toolbar; }
    const std::string& Window() const { return m_window; }

    // Waits until the guide pane shows a page and has stopped changing.
    Screenshot WaitForGuide();
    // Waits until the guide pane shows another page than in `before`, and
    // that page has stopped changing.
    Screenshot WaitForPageAfter(const Screenshot& before);
    // Takes and keeps a screenshot named after the stage, once the screen
    // has settled.
    Screenshot Stage(const std::string& name);

    // The links of the page in the guide, top to bottom.
    std::vector<Rect> Links(const Screenshot& shot) const;
    // The margin as the shot shows it: it widens as the script's numbers
    // gain digits.
    Rect MarginOn(const Screenshot& shot) const;
    // The arrow in the margin, empty when there is none; `colour` picks red,
    // green or blue.
    Rect Arrow(const Screenshot& shot, const Rgb& colour) const;
    // True when the margin holds line numbers (dark glyph pixels).
    bool MarginHasNumbers(const Screenshot& shot) const;
    // The right edge of the status bar's message text, or -1 when empty.
    int StatusTextRight(const Screenshot& shot) const;

    // Puts the keyboard focus into the window and a pane by clicking
    // somewhere harmless in it.
    void ClickEditorAt(int y);
    void ClickEditorEnd();
    // The editor's whole text, read as a person would: select all, copy.
    std::string EditorText();
    // True when the shot shows no text in the editor, at most its caret.
    bool ShowsNoText(const Screenshot& shot) const;
    // Presses the keys that open a menu of the window's and waits until it
    // shows; false, with a failure, when it does not.
    bool OpenMenu(const std::string& keys);

    std::string PagePath(const std::string& file) const { return m_appDir + "/LumoStudioHTML/" + file; }
    std::string DefaultPath(const std::string& file) const { return m_appDir + "/Default/" + file; }
    std::string ErrorOutput() const;

private:
    bool Spawn();
    bool WaitForMainWindow(const std::string& caption);

    std::string m_appDir;
    std::string m_artifactDir;
    std::string m_home;
    bool m_forceHome = false;
    pid_t m_pid = -1;
    int m_exitStatus = -1;
    bool m_sawLibraryNotice = false;
    int m_noticesClosed = 0;
    std::optional<unsigned> m_runAsUid;
    std::vector<std::string> m_environment;
    std::string m_window;
    Rect m_frame, m_guide, m_margin, m_editor, m_status, m_toolbar;
};

// The left edge of the editor's margin on row y, a row without line
// numbers, or -1.
int MarginLeft(const Screenshot& shot, int y);
// The same on a row beside a line of the script, or -1.
int NumberedMarginLeft(const Screenshot& shot, int y);

const Rgb kArrowRed{255, 0, 0};
const Rgb kArrowGreen{0, 160, 0};
const Rgb kArrowBlue{0, 0, 255};
