// The check as the user types in a real window under a virtual X server: a
// typo typed through xdotool is underlined within a second, its message in
// the status bar, and in a tip once the caret comes onto its line or the
// pointer rests on it; fixing it takes the underline away. Checked on the
// screen's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/stc/stc.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "CProgrammingView.h"
#include "Desktop.h"
#include "GuideState.h"
#include "StyleColours.h"
#include "Waiting.h"

// Last: X11's headers define names the others use.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

std::string g_artifacts = ".";

// The window's events, dispatched while the test waits for what it checks.
void PumpPending() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending())
        loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Waits until `done` holds, for at most `milliseconds` counted from `watch`;
// fails naming `what` when it does not within the time.
bool WaitFor(const std::function<bool()>& done, const std::string& what, int milliseconds, const wxStopWatch& watch) {
    return Until(what, done, std::chrono::milliseconds(std::max(0L, milliseconds - watch.Time())));
}

// The window's events for the time, dispatched as they come.
void DispatchFor(std::chrono::milliseconds span) {
    wxStopWatch watch;
    PumpPending();
    while (watch.Time() < span.count()) {
        wxMilliSleep(5);
        PumpPending();
    }
}

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// The screen once the window has drawn what it was asked to; kept in the
// artifacts under `name`.
Screenshot Kept(const std::string& name) {
    Settled(ScreenArea());
    return TakeScreenshot(g_artifacts + "/" + name + ".png");
}

// The pixels in a rectangle of the screen that come near the colour.
int PixelsNear(const Screenshot& shot, const wxRect& rect, const std::array<int, 3>& colour, int tolerance) {
    const Rgb c{colour[0], colour[1], colour[2]};
    int count = 0;
    for (int y = std::max(0, rect.GetTop()); y <= rect.GetBottom() && y < shot.Height(); ++y)
        for (int x = std::max(0, rect.GetLeft()); x <= rect.GetRight() && x < shot.Width(); ++x)
            count += Near(shot.At(x, y), c, tolerance);
    return count;
}

const char kScript[] = "*main\r\n\tmes \"こんにちは\"\r\n\tstop\r\n";
const char kTypoMessage[] = "Default.hsp(3) : error : 「stopx」という命令はありません（「stop」の間違いではありませんか）";

class TypingCheckWindow : public testing::Test {
protected:
    void SetUp() override {
        g_guideState = new GuideState;
        m_frame = new wxFrame(nullptr, wxID_ANY, "LumoTypingCheckTest", wxPoint(0, 0), wxSize(900, 560));
        m_frame->CreateStatusBar();
        auto* splitter = new wxSplitterWindow(m_frame, wxID_ANY);
        m_view = new CProgrammingView(splitter, *g_guideState);
        splitter->SplitVertically(new wxPanel(splitter), m_view, 160);
        m_edit = &m_view->TextCtrl();
        m_view->SetProblemHandler([this](const std::string& first) { m_frame->SetStatusText(wxString::FromUTF8(first)); });
        m_frame->Show();
        m_frame->Raise();
        ASSERT_TRUE(Until("the frame on the screen with the editor in it",
                          [this] { return m_edit->IsShownOnScreen() && m_edit->GetClientSize().y > 100; }));
        m_view->OnInitialUpdate();
        m_view->SetScript(kScript);
        PumpPending();
        m_edit->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            ++m_clicks;
            event.Skip();
        });
        const auto xid = gdk_x11_window_get_xid(gtk_widget_get_window(m_frame->GetHandle()));
        Shell("timeout 5 xdotool windowfocus --sync " + std::to_string(xid));
    }

    void TearDown() override {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        Until("the windows destroyed", [] { return wxTopLevelWindows.IsEmpty(); });
        delete g_guideState;
        g_guideState = nullptr;
    }

    wxPoint OnScreen(int position) const { return m_edit->ClientToScreen(m_edit->PointFromPosition(position)); }

    // The line on the screen, from its first character to past its last,
    // with the space below its text where the underline goes.
    wxRect LineOnScreen(int line) const {
        const wxPoint from = OnScreen(m_edit->GetLineIndentPosition(line));
        const wxPoint to = OnScreen(m_edit->GetLineEndPosition(line));
        return wxRect(from.x, from.y, std::max(1, to.x - from.x), m_edit->TextHeight(line));
    }

    int UnderlinePixels(const Screenshot& shot, int line) const {
        return PixelsNear(shot, LineOnScreen(line), ProblemUnderlineColour(), 40);
    }

    wxFrame* m_frame = nullptr;
    CProgrammingView* m_view = nullptr;
    wxStyledTextCtrl* m_edit = nullptr;
    int m_clicks = 0;
};

TEST_F(TypingCheckWindow, ATypoIsUnderlinedWithItsMessageUntilItIsFixed) {
    constexpr int kStopLine = 2;
    wxUIActionSimulator sim;
    const wxPoint atEnd = OnScreen(m_edit->GetLineEndPosition(kStopLine)) + wxPoint(2, m_edit->TextHeight(0) / 2);
    sim.MouseMove(atEnd);
    Until("the pointer at the line's end", [&] { return wxGetMousePosition() == atEnd; });
    sim.MouseClick();
    Until("the editor to hear the click", [&] { return m_clicks > 0; });
    const Screenshot before = Kept("typing-check-sound");
    ASSERT_GT(before.Width(), 0);
    EXPECT_EQ(UnderlinePixels(before, kStopLine), 0) << "a sound script shows no underline";

    Shell("xdotool key End type x");
    wxStopWatch typed;
    WaitFor([&] { return m_edit->GetLine(kStopLine).StartsWith("\tstopx"); }, "the typo typed", 1000, typed);
    Screenshot shot;
    WaitFor(
        [&] {
            shot = TakeScreenshot();
            return shot.Width() > 0 && UnderlinePixels(shot, kStopLine) > 5;
        },
        "the typo underlined on the screen", 1000, typed);
    TakeScreenshot(g_artifacts + "/typing-check-underlined.png");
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
    Kept("typing-check-caret-tip");
    Shell("xdotool key Up Up");
    wxStopWatch away;
    WaitFor([&] { return !m_edit->CallTipActive(); }, "the tip gone with the caret", 1000, away);
    sim.MouseMove(OnScreen(m_edit->GetLineIndentPosition(kStopLine) + 2) + wxPoint(0, m_edit->TextHeight(0) / 2));
    wxStopWatch rested;
    WaitFor([&] { return m_edit->CallTipActive(); }, "the tip under the resting pointer", 2000, rested);
    Kept("typing-check-pointer-tip");

    // Fixed: the underline and the message go.
    sim.MouseMove(m_frame->GetScreenRect().GetBottomRight() - wxPoint(20, 60));
    Shell("xdotool key Down Down End BackSpace");
    wxStopWatch fixed;
    WaitFor([&] { return m_frame->GetStatusBar()->GetStatusText().empty(); }, "the message gone from the status bar", 1000, fixed);
    WaitFor(
        [&] {
            shot = TakeScreenshot();
            return shot.Width() > 0 && UnderlinePixels(shot, kStopLine) == 0;
        },
        "the underline gone", 1000, fixed);
    TakeScreenshot(g_artifacts + "/typing-check-fixed.png");
    EXPECT_FALSE(m_edit->CallTipActive());
}

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        g_artifacts = argv[1];
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    BetweenLooks() = DispatchFor;
    int result = 0;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
