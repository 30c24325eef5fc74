// The check as the user types in a real window under a virtual X server: a
// typo typed through xdotool is underlined within a second, its message in
// the status bar, and in a tip once the caret comes onto its line or the
// pointer rests on it; fixing it takes the underline away. Checked on the
// screen's pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/stc/stc.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ScriptEditor.h"
#include "GuideState.h"
#include "ScriptColours.h"

// Last: X11's headers define names the others use.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

// The guide state of the test under way, which its fixture makes and frees.
GuideState* g_guide = nullptr;

// Folder for the screenshots; main replaces it with the first argument, if there is one.
std::string g_artifacts = ".";

// Stands in for a running event loop, since the test itself occupies the GUI thread. Dispatch is
// called only while something is pending, as it would otherwise block. The body runs at least
// once, so Pump(0) still handles what is waiting.
void Pump(int milliseconds) {
    wxStopWatch watch;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    do {
        while (loop->Pending())
            loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

// Pumps until `done` holds, counting from `watch`; fails naming `what` when
// it does not within the time.
bool WaitFor(const std::function<bool()>& done, const std::string& what, int milliseconds, const wxStopWatch& watch) {
    // The condition is tested before the time, so one that comes true during the last pump still
    // passes. A failure here is recorded but does not end the test.
    while (!done()) {
        if (watch.Time() > milliseconds) {
            ADD_FAILURE() << "within " << milliseconds << " ms: " << what;
            return false;
        }
        Pump(20);
    }
    return true;
}

// Events are not handled while the command runs, so keys sent by xdotool take effect at the next
// Pump. The assertion leaves only this function; the caller goes on.
void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// Gives an invalid image when the capture fails, so callers test IsOk. Repeated shots under one
// name overwrite each other, and the last one stays on disk.
wxImage Screenshot(const std::string& name) {
    const std::string path = g_artifacts + "/" + name + ".png";
    if (std::system(("import -window root " + path).c_str()) != 0)
        return wxImage();
    return wxImage(path, wxBITMAP_TYPE_PNG);
}

// The rectangle is clipped to the image, so a line partly off the screen is counted only where it
// shows. All three channels must lie within the tolerance: with 40, a channel of 200 accepts 160
// to 240.
int PixelsNear(const wxImage& image, const wxRect& rect, Rgb colour, int tolerance) {
    int count = 0;
    for (int y = std::max(0, rect.GetTop()); y <= rect.GetBottom() && y < image.GetHeight(); ++y)
        for (int x = std::max(0, rect.GetLeft()); x <= rect.GetRight() && x < image.GetWidth(); ++x)
            count += std::abs(image.GetRed(x, y) - colour.r) <= tolerance &&
                     std::abs(image.GetGreen(x, y) - colour.g) <= tolerance &&
                     std::abs(image.GetBlue(x, y) - colour.b) <= tolerance;
    return count;
}

const char kScript[] = "*main\r\n\tmes \"こんにちは\"\r\n\tstop\r\n";
const char kTypoMessage[] = "Default.hsp(3) : error : 「stopx」という命令はありません（「stop」の間違いではありませんか）";

class TypingCheckWindow : public testing::Test {
protected:
    void SetUp() override {
        // Made before the editor, which takes it by reference, and freed only after the windows
        // are gone.
        g_guide = new GuideState;
        m_frame = new wxFrame(nullptr, wxID_ANY, "LumoTypingCheckTest", wxPoint(0, 0), wxSize(900, 560));
        // The problem handler writes to this bar, so it has to exist before a check can answer.
        m_frame->CreateStatusBar();
        auto* splitter = new wxSplitterWindow(m_frame, wxID_ANY);
        // The windows are created with plain new because their parents delete them.
        m_view = new ScriptEditor(splitter, *g_guide);
        splitter->SplitVertically(new wxPanel(splitter), m_view, 160);
        m_edit = &m_view->TextCtrl();
        m_view->SetProblemHandler([this](const std::string& first) { m_frame->SetStatusText(wxString::FromUTF8(first)); });
        m_frame->Show();
        m_frame->Raise();
        const wxStopWatch shown;
        // The GDK window exists only once the frame is realised, and its X id is needed below to
        // give it the focus.
        WaitFor([&] { return m_frame->IsShownOnScreen() && gtk_widget_get_window(m_frame->GetHandle()); },
                "the frame shown", 5000, shown);
        m_view->StartAfresh();
        m_view->SetScript(kScript);
        const wxStopWatch loaded;
        WaitFor([&] { return m_edit->GetText() == wxString::FromUTF8(kScript); }, "the script in the editor", 5000,
                loaded);
        Pump(0);
        const auto xid = gdk_x11_window_get_xid(gtk_widget_get_window(m_frame->GetHandle()));
        // xdotool's keys go to whichever window has the focus. The --sync option waits until the
        // focus has moved, and timeout keeps that wait from lasting forever.
        Shell("timeout 5 xdotool windowfocus --sync " + std::to_string(xid));
    }

    void TearDown() override {
        // Destroy only queues a top-level window for deletion. The idle processing in the WaitFor
        // below carries it out, which is why the guide state is freed after that wait.
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        const wxStopWatch closing;
        WaitFor([] { return wxTopLevelWindows.IsEmpty(); }, "the windows destroyed", 5000, closing);
        delete g_guide;
        g_guide = nullptr;
    }

    wxPoint OnScreen(int position) const { return m_edit->ClientToScreen(m_edit->PointFromPosition(position)); }

    // The line on the screen, from its first character to past its last,
    // with the space below its text where the underline goes.
    wxRect LineOnScreen(int line) const {
        // The width is kept at 1 or more, so an empty line still gives a usable rectangle.
        const wxPoint from = OnScreen(m_edit->GetLineIndentPosition(line));
        const wxPoint to = OnScreen(m_edit->GetLineEndPosition(line));
        return wxRect(from.x, from.y, std::max(1, to.x - from.x), m_edit->TextHeight(line));
    }

    int UnderlinePixels(const wxImage& shot, int line) const {
        return PixelsNear(shot, LineOnScreen(line), kProblemUnderline, 40);
    }

    wxFrame* m_frame = nullptr;
    ScriptEditor* m_view = nullptr;
    wxStyledTextCtrl* m_edit = nullptr;
};

TEST_F(TypingCheckWindow, ATypoIsUnderlinedWithItsMessageUntilItIsFixed) {
    constexpr int kStopLine = 2;
    wxUIActionSimulator sim;
    // Two pixels past the text and halfway down the line, so that the click puts the caret at the
    // line's end.
    const wxPoint lineEnd = OnScreen(m_edit->GetLineEndPosition(kStopLine)) + wxPoint(2, m_edit->TextHeight(0) / 2);
    sim.MouseMove(lineEnd);
    const wxStopWatch moved;
    WaitFor([&] { return wxGetMousePosition() == lineEnd; }, "the pointer at the line's end", 5000, moved);
    sim.MouseClick();
    const wxStopWatch clicked;
    WaitFor([&] { return m_edit->GetCurrentPos() == m_edit->GetLineEndPosition(kStopLine); },
            "the caret at the line's end", 5000, clicked);
    // A baseline: none of the line's ordinary pixels come near the underline's colour, so those
    // counted later belong to the underline.
    const wxImage before = Screenshot("typing-check-sound");
    ASSERT_TRUE(before.IsOk());
    EXPECT_EQ(UnderlinePixels(before, kStopLine), 0) << "a sound script shows no underline";

    Shell("xdotool key End type x");
    // One watch serves the next three waits, so the typing, the underline and the status message
    // must all arrive within the same second.
    wxStopWatch typed;
    WaitFor([&] { return m_edit->GetLine(kStopLine).StartsWith("\tstopx"); }, "the typo typed", 1000, typed);
    wxImage shot;
    WaitFor(
        [&] {
            // Each round takes a new picture, because the underline appears only after the check
            // has answered. The last one is kept for the look at the other two lines.
            shot = Screenshot("typing-check-underlined");
            return shot.IsOk() && UnderlinePixels(shot, kStopLine) > 5;
        },
        "the typo underlined on the screen", 1000, typed);
    EXPECT_EQ(UnderlinePixels(shot, 0) + UnderlinePixels(shot, 1), 0) << "only the typo's line is underlined";
    WaitFor([&] { return m_frame->GetStatusBar()->GetStatusText() == wxString::FromUTF8(kTypoMessage); },
            "the typo's message in the status bar", 1000, typed);
    EXPECT_FALSE(m_edit->CallTipActive()) << "no tip springs up under the line being typed";
    EXPECT_EQ(m_edit->GetText(), wxString::FromUTF8("*main\r\n\tmes \"こんにちは\"\r\n\tstopx\r\n")) << "the text is not changed";

    // The caret comes back onto the line: its message shows; it goes
    // elsewhere: the tip goes; the pointer rests on the underline: the
    // message comes back.
    Shell("xdotool key Up");
    wxStopWatch up;
    WaitFor([&] { return m_edit->GetCurrentLine() == kStopLine - 1; }, "the caret a line up", 1000, up);
    Shell("xdotool key Down");
    wxStopWatch back;
    WaitFor([&] { return m_edit->CallTipActive(); }, "the tip at the caret come back onto the line", 1000, back);
    Screenshot("typing-check-caret-tip");
    Shell("xdotool key Up Up");
    wxStopWatch away;
    WaitFor([&] { return !m_edit->CallTipActive(); }, "the tip gone with the caret", 1000, away);
    // Two characters into the word, halfway down the line, with the caret still elsewhere, so this
    // tip can come only from the pointer. The longer limit leaves time for the pointer to count as
    // resting.
    sim.MouseMove(OnScreen(m_edit->GetLineIndentPosition(kStopLine) + 2) + wxPoint(0, m_edit->TextHeight(0) / 2));
    wxStopWatch rested;
    WaitFor([&] { return m_edit->CallTipActive(); }, "the tip under the resting pointer", 2000, rested);
    Screenshot("typing-check-pointer-tip");

    // Fixed: the underline and the message go.
    sim.MouseMove(m_frame->GetScreenRect().GetBottomRight() - wxPoint(20, 60));
    Shell("xdotool key Down Down End BackSpace");
    wxStopWatch fixed;
    WaitFor([&] { return m_frame->GetStatusBar()->GetStatusText().empty(); }, "the message gone from the status bar", 1000, fixed);
    WaitFor(
        [&] {
            shot = Screenshot("typing-check-fixed");
            return shot.IsOk() && UnderlinePixels(shot, kStopLine) == 0;
        },
        "the underline gone", 1000, fixed);
    EXPECT_FALSE(m_edit->CallTipActive());
}

// wxWidgets needs an application object, but the fixture makes the windows, so there is nothing to
// set up here.
class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own flags out of argv, so what is left in argv[1] is
    // the folder.
    if (argc > 1)
        g_artifacts = argv[1];
    // Exit code 2 marks a failed start of wxWidgets, apart from the 0 or 1 of RUN_ALL_TESTS.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    // Registers the PNG handler, without which Screenshot could not load its files.
    wxInitAllImageHandlers();
    int result = 0;
    {
        // This loop is never run. Making it the active one gives Pump a loop to dispatch from, and
        // the block ends it before wxWidgets is shut down.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
