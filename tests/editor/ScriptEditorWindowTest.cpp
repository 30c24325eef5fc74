// The script editor's habits in a real window under a virtual X server:
// its colours, F1 on a command, Find and Replace, zoom. Driven by real
// input (the X test extension, xdotool for the wheel) and checked on what
// the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/stc/stc.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "Accelerators.h"
#include "LineMargin.h"
#include "ScriptEditor.h"
#include "CommandReference.h"
#include "Desktop.h"
#include "ExpectedScript.h"
#include "GuideState.h"
#include "HelpWindow.h"
#include "ResourceIds.h"
#include "ScriptHints.h"
#include "StyleColours.h"
#include "Waiting.h"

// Last: X11's headers define names the others use.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

// The guide state of the test under way, which its fixture makes and frees.
GuideState* g_guide = nullptr;

// Folder for the screenshots, without a trailing slash because Kept adds one. main replaces it
// with the first argument that GoogleTest leaves.
std::string g_artifacts = ".";

// The window's events, dispatched while the test waits for what it checks.
void PumpPending() {
    // Needs an active event loop, which main sets up around the whole run. Dispatch could block on
    // an empty queue, so it is called only while something is pending.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending())
        loop->Dispatch();
    // Events that wxWidgets has queued itself are not in the toolkit's queue, and idle handlers
    // run only when asked, so both get a turn here.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// The window's events for the time, dispatched as they come.
void DispatchFor(std::chrono::milliseconds span) {
    // Pumps once even for a span of 0, then about every 5 ms. The sleep keeps a waiting test from
    // using up the processor.
    wxStopWatch watch;
    PumpPending();
    while (watch.Time() < span.count()) {
        wxMilliSleep(5);
        PumpPending();
    }
}

// Blocks until the command ends, and the window's events are not dispatched meanwhile. The
// assertion only returns from Shell itself, so the calling test goes on after a failure.
void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// The screen once the window has drawn what it was asked to; kept in the
// artifacts under `name`.
Screenshot Kept(const std::string& name) {
    Settled(ScreenArea());
    return TakeScreenshot(g_artifacts + "/" + name + ".png");
}

// The screen's pixels in a rectangle that come near the style's colour.
int PixelsNear(const Screenshot& shot, const wxRect& rect, ScriptStyle style, int tolerance) {
    // wxRect's bottom and right are the last row and column inside the rectangle, hence the <= in
    // both loops. Each pixel within the tolerance adds 1.
    const std::array<int, 3> c = StyleColour(style);
    int count = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            count += Near(shot.At(x, y), Rgb{c[0], c[1], c[2]}, tolerance);
    return count;
}

// The guided script after the template and a first character.
std::string GuidedScript() {
    // Works on the same g_guide that the fixture handed to the editor, so it can be called only
    // between SetUp and TearDown, and it discards the steps recorded before.
    g_guide->Reset();
    g_guide->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guide->RecordStep(-1, StepType::template_, EditInsert, 45);
    g_guide->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guide->RecordStep(-1, StepType::add_character, EditInsert, 8);
    std::string text;
    for (std::string line : ExpectedScriptOf(*g_guide).lines) {
        // Drops a carriage return the line may already have, so that every line ends in exactly
        // one CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line + "\r\n";
    }
    return text;
}

// The main frame's keys for the editor's commands, from the resources.
wxAcceleratorTable ScriptCommandKeys() {
    // Keeps only the accelerators whose command the editor itself lists, because the fixture binds
    // handlers for no others. F3 has a key code of its own; other keys go in by their letter.
    std::vector<wxAcceleratorEntry> entries;
    for (const Accelerator& a : FindAccelerators(res::kMainFrame)) {
        const auto& commands = ScriptEditor::ScriptCommands();
        if (std::find(commands.begin(), commands.end(), a.command) == commands.end())
            continue;
        const int flags = (a.ctrl ? wxACCEL_CTRL : 0) | (a.shift ? wxACCEL_SHIFT : 0);
        entries.emplace_back(flags, a.key == AccelKey::F3 ? int{WXK_F3} : int{a.letter}, WxId(a.command));
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

// Puts a ScriptEditor into a real frame and drives it with simulated keys and clicks. Input
// arrives as events some time after it is sent, so each step is followed by a wait for its visible
// effect before the next one relies on it. GoogleTest makes a new fixture for each test, so
// windows, guide state and click count start anew.
class ScriptEditorWindow : public testing::Test {
protected:
    void SetUp() override {
        // Made before the editor, which is given a reference to it.
        g_guide = new GuideState;
        m_frame = new wxFrame(nullptr, wxID_ANY, "LumoScriptEditorTest", wxPoint(0, 0), wxSize(900, 560));
        auto* splitter = new wxSplitterWindow(m_frame, wxID_ANY);
        auto* guide = new wxPanel(splitter);
        m_view = new ScriptEditor(splitter, *g_guide);
        splitter->SplitVertically(guide, m_view, 160);
        m_edit = &m_view->TextCtrl();
        // Wired as the main frame wires them.
        m_frame->SetAcceleratorTable(ScriptCommandKeys());
        // A key in the accelerator table arrives as a menu event with the command's id, so each
        // command gets its own binding. The lambda copies `command`, since the loop variable is
        // gone when the key comes.
        for (const int command : ScriptEditor::ScriptCommands())
            m_frame->Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { m_view->RunScriptCommand(command); }, WxId(command));
        // The result tells the editor whether the name has a help page; an unknown name opens
        // nothing and gives false.
        m_view->SetHelpHandler([this](const std::string& name) {
            const CommandReference* reference = FindCommandReference(name);
            if (reference)
                OpenHelp(m_frame, LUMO_APP_DIR "/", CommandPageFile(*reference));
            return reference != nullptr;
        });
        m_frame->Show();
        m_frame->Raise();
        // The height is checked as well because a control can be shown before the splitter has
        // laid it out, and positions measured then would be wrong.
        ASSERT_TRUE(Until("the frame on the screen with the editor in it",
                          [this] { return m_edit->IsShownOnScreen() && m_edit->GetClientSize().y > 100; }));
        m_view->StartAfresh();
        // The margin is picked out by type among the editor's child windows. The zoom test
        // measures it directly.
        for (wxWindow* child : m_view->GetChildren())
            if (auto* margin = dynamic_cast<LineMargin*>(child))
                m_margin = margin;
        ASSERT_NE(m_margin, nullptr);
        // Counts the clicks that have reached the control, which ClickAt waits for. Skip passes
        // the event on; without it the control would not finish its own handling of the click.
        m_edit->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            ++m_clicks;
            event.Skip();
        });
    }

    void TearDown() override {
        // Destroying a top-level window only marks it for deletion at idle time, so the list can
        // be walked here and the wait below is what lets the windows go. The guide state is
        // deleted after that, because the editor refers to it.
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        Until("the windows destroyed", [] { return wxTopLevelWindows.IsEmpty(); });
        delete g_guide;
        g_guide = nullptr;
    }

    void Load(const std::string& utf8) {
        m_view->SetScript(utf8);
        PumpPending();
    }

    // Where a position's character stands on the screen.
    wxPoint OnScreen(int position) const { return m_edit->ClientToScreen(m_edit->PointFromPosition(position)); }

    // The pointer moved there, and the click once the pointer stands there.
    void ClickOnScreen(wxPoint at) {
        m_sim.MouseMove(at);
        Until("the pointer at the place to click", [&] { return wxGetMousePosition() == at; });
        m_sim.MouseClick();
    }

    // Clicks 2 pixels into the character and halfway down its line, so that rounding at a cell's
    // edge cannot pick a neighbour. The count is read before the click, or a quick event could be
    // missed. The position must already be scrolled into view.
    void ClickAt(int position) {
        const int clicks = m_clicks;
        ClickOnScreen(OnScreen(position) + wxPoint(2, m_edit->TextHeight(0) / 2));
        Until("the editor to hear the click", [&] { return m_clicks > clicks; });
    }

    // Gives a byte offset, which is also how the text control counts positions. Text that is not
    // found gives npos, which becomes -1, so callers test for a value below 0.
    int Find(const std::string& text, int from = 0) const {
        return static_cast<int>(m_view->GetText().find(text, static_cast<std::size_t>(from)));
    }

    // Looks the box up afresh on each call, since it comes and goes during a test. Null means that
    // none is shown, and a hidden box counts as none.
    wxFindReplaceDialog* FindDialog() const {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(window); dialog && dialog->IsShown())
                return dialog;
        return nullptr;
    }

    // Lists each child before what lies below it, in the order the windows were added, and leaves
    // out `window` itself. Fields relies on this order to tell its two fields apart.
    static std::vector<wxWindow*> Descendants(wxWindow* window) {
        std::vector<wxWindow*> all;
        for (wxWindow* child : window->GetChildren()) {
            all.push_back(child);
            for (wxWindow* below : Descendants(child))
                all.push_back(below);
        }
        return all;
    }

    // The find box's text fields: what to find, and what to put instead.
    std::vector<wxTextCtrl*> Fields() const {
        // Needs a box on the screen, because Descendants reads through the pointer that FindDialog
        // returns.
        std::vector<wxTextCtrl*> fields;
        for (wxWindow* window : Descendants(FindDialog()))
            if (auto* field = dynamic_cast<wxTextCtrl*>(window))
                fields.push_back(field);
        return fields;
    }

    // Without a window manager, a box shown takes no keys until the X
    // server's focus goes to it, as a click on it under a desktop would.
    void FocusBox(wxWindow* box) {
        ASSERT_NE(box, nullptr);
        // xdotool knows windows by their X id, which exists only once GTK has realised the window.
        const auto xid = gdk_x11_window_get_xid(gtk_widget_get_window(box->GetHandle()));
        // The timeout bounds --sync, which otherwise waits until the focus has really moved.
        Shell("timeout 5 xdotool windowfocus --sync " + std::to_string(xid));
        // The X server may have moved the focus before wxWidgets has heard of it, so the events
        // must be dispatched too. The cast requires a top-level window; callers pass the frame or
        // the find box.
        Until("the box to take the keys", [&] { return static_cast<wxTopLevelWindow*>(box)->IsActive(); });
    }

    // A click in a text field puts the keys there.
    void ClickField(wxTextCtrl* field) {
        ClickOnScreen(field->GetScreenRect().GetPosition() + field->GetScreenRect().GetSize() / 2);
        Until("the field to take the keys", [&] { return wxWindow::FindFocus() == field; });
    }

    // The box closed, and the keys back in the editor.
    void CloseFindBox() {
        FindDialog()->Close();
        Until("the find box to close", [&] { return FindDialog() == nullptr; });
        // The frame must have the X server's focus first. Only then can SetFocus bring the keys to
        // the editor inside it.
        FocusBox(m_frame);
        m_edit->SetFocus();
        Until("the editor to take the keys", [&] { return wxWindow::FindFocus() == m_edit; });
    }

    // Waits for nothing but the pointer, as a click's effect differs from button to button.
    // Callers wait for the effect themselves.
    void ClickWindow(wxWindow* window) {
        ClickOnScreen(window->GetScreenRect().GetPosition() + window->GetScreenRect().GetSize() / 2);
        PumpPending();
    }

    // The frame owns the windows below it, so these pointers are good only until TearDown destroys
    // it.
    wxFrame* m_frame = nullptr;
    ScriptEditor* m_view = nullptr;
    wxStyledTextCtrl* m_edit = nullptr;
    LineMargin* m_margin = nullptr;
    int m_clicks = 0;
    wxUIActionSimulator m_sim;
};

// Checks the colours twice: as pixels for the lines on the screen, then as style numbers for
// chosen words, wherever they stand. At the end it types a quote to see how far a change reaches.
TEST_F(ScriptEditorWindow, TheGuidedScriptShowsInTheCompilersColours) {
    const std::string script = GuidedScript();
    ASSERT_GT(script.size(), 200u);
    Load(script);
    const int lastShown = m_edit->GetFirstVisibleLine() + m_edit->LinesOnScreen() - 1;
    Until("the lines shown are coloured", [&] { return m_edit->GetEndStyled() >= m_edit->PositionFromLine(lastShown); });
    EXPECT_LT(m_edit->GetEndStyled(), m_edit->GetLength()) << "only what is shown is coloured at first";
    const Screenshot shot = Kept("script-coloured");
    ASSERT_GT(shot.Width(), 0);

    // Each style the lines shown have stands on the screen in its colour.
    const int h = m_edit->TextHeight(0);
    int stylesSeen = 0;
    // Starts at 1 to leave out Default. For each style the first visible character that has it is
    // looked up, and one run of text per style is enough.
    for (int style = 1; style < kScriptStyleCount; ++style) {
        for (int at = 0; at < m_edit->PositionFromLine(lastShown); ++at) {
            if (m_edit->GetStyleAt(at) != style || m_edit->GetCharAt(at) <= ' ')
                continue;
            // The run stops at the line's end even if the token goes on, so that its rectangle
            // covers a single row of text.
            int end = at;
            while (end < m_edit->GetLineEndPosition(m_edit->LineFromPosition(at)) && m_edit->GetStyleAt(end) == style)
                ++end;
            const wxPoint from = OnScreen(at), to = OnScreen(end);
            const wxRect word(from.x, from.y, std::max(1, to.x - from.x), h);
            // Smoothed letters blend into the background, so few pixels have the exact colour. The
            // tolerance takes in near shades, and a single match is enough.
            EXPECT_GT(PixelsNear(shot, word, static_cast<ScriptStyle>(style), 48), 0)
                << "style " << style << " at " << m_edit->GetTextRange(at, end);
            ++stylesSeen;
            break;
        }
    }
    EXPECT_GE(stylesSeen, 6) << "the guided script shows commands, E3D, labels, strings, numbers and comments";

    const struct {
        const char* text;
        ScriptStyle style;
    } words[] = {
        {"#include", ScriptStyle::Preprocessor}, {"E3DInit", ScriptStyle::E3dCommand}, {"*main", ScriptStyle::Label},
        {"await", ScriptStyle::Command},         {"dir_cur", ScriptStyle::SystemVariable},
        {"\"Lumo Studio for HSP3\"", ScriptStyle::String}, {"keybuf", ScriptStyle::Unknown},
    };
    for (const auto& word : words) {
        const int at = Find(word.text);
        ASSERT_GE(at, 0) << word.text;
        // A word may stand below the lines shown, where nothing is coloured yet. This colours
        // everything up to and including its first byte.
        m_edit->Colourise(0, at + 1);
        EXPECT_EQ(m_edit->GetStyleAt(at), static_cast<int>(word.style)) << word.text;
    }

    // Typing a quote colours the rest of its line as a string, and no further.
    const int line = m_edit->LineFromPosition(Find("await"));
    ClickAt(m_edit->PositionFromLine(line));
    m_sim.Char('"', wxMOD_SHIFT);
    Until("the quote typed", [&] { return m_edit->GetLine(line).StartsWith("\""); });
    // Colours the changed line and the one after it; the end position, the start of the line after
    // those, is not included.
    m_edit->Colourise(m_edit->PositionFromLine(line), m_edit->PositionFromLine(line + 2));
    // Byte 0 is the typed quote, so byte 3 is text that was there before and now belongs to the
    // string.
    EXPECT_EQ(m_edit->GetStyleAt(m_edit->PositionFromLine(line) + 3), static_cast<int>(ScriptStyle::String));
    EXPECT_NE(m_edit->GetStyleAt(m_edit->PositionFromLine(line + 1) + 1), static_cast<int>(ScriptStyle::String));
    Kept("script-coloured-quote");
}

TEST_F(ScriptEditorWindow, F1OnMesOpensItsHelpPage) {
    Load("*main\r\n\tmes \"こんにちは\"\r\n\tstop\r\n");
    // Puts the caret between the m and the e, so F1 has to find the word around the caret.
    ClickAt(Find("mes") + 1);
    m_sim.Char(WXK_F1);
    wxWebView* page = nullptr;
    // The page loads after its window opens, so the wait also asks for the finished load, the
    // address and the title. `page` is kept outside the wait for the assertion below.
    Until("a help window shows the page of mes", [&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window->GetLabel() == wxString::FromUTF8(kHelpTitle))
                    for (wxWindow* child : window->GetChildren())
                        if (auto* view = dynamic_cast<wxWebView*>(child))
                            page = view;
            return page && !page->IsBusy() && page->GetCurrentURL().EndsWith("cmd_mes.html") &&
                   page->GetCurrentTitle() == "mes";
        });
    ASSERT_NE(page, nullptr);
    const Screenshot shot = Kept("help-mes");
    ASSERT_GT(shot.Width(), 0);
}

TEST_F(ScriptEditorWindow, FindAndReplaceFromTheirKeys) {
    Load("\tE3DSetPos hsid, 0, 0, 0\r\n\tmes \"a\"\r\n\tE3DSetPos hsid2, 1, 1, 1\r\n\tE3DSetPos hsid3, 2, 2, 2\r\n");
    // Puts the caret at the start, so that the first search meets the first of the three
    // E3DSetPos.
    ClickAt(0);
    m_sim.Char('f', wxMOD_CONTROL);
    // Asserted rather than only waited for, because the next lines read through FindDialog().
    ASSERT_TRUE(Until("Ctrl+F opens the find box", [&] { return FindDialog() != nullptr; }));
    FocusBox(FindDialog());
    ClickField(Fields().at(0));
    m_sim.Text("E3DSetPos");
    wxWindow* findButton = FindDialog()->FindWindow(wxID_FIND);
    ASSERT_NE(findButton, nullptr);
    ClickWindow(findButton);
    Until("Find finds the first E3DSetPos", [&] { return m_edit->GetSelectedText() == "E3DSetPos"; });
    EXPECT_EQ(m_edit->GetSelectionStart(), Find("E3DSetPos"));
    Kept("find");
    ClickWindow(findButton);
    // The first E3DSetPos stands at byte 1, after the tab, so searching from byte 2 passes over it
    // and gives the second.
    Until("Find again finds the second", [&] { return m_edit->GetSelectionStart() == Find("E3DSetPos", 2); });
    CloseFindBox();
    m_sim.Char(WXK_F3);
    // "E3DSetPos " is ten bytes long with its space, so the third one starts ten bytes before
    // hsid3.
    Until("F3 finds the third", [&] { return m_edit->GetSelectionStart() == Find("hsid3") - 10; });

    m_sim.Char('h', wxMOD_CONTROL);
    // The style flag tells the replace box from the plain find box, so a find box alone would not
    // end this wait.
    ASSERT_TRUE(Until("Ctrl+H opens the replace box", [&] { return FindDialog() && FindDialog()->GetWindowStyle() & wxFR_REPLACEDIALOG; }));
    FocusBox(FindDialog());
    const std::vector<wxTextCtrl*> fields = Fields();
    wxButton* replaceAll = nullptr;
    for (wxWindow* window : Descendants(FindDialog())) {
        // The button is recognised by its label. GetLabelText drops the mnemonic mark, and Lower
        // makes the capitals irrelevant.
        if (auto* button = dynamic_cast<wxButton*>(window); button && button->GetLabelText().Lower().Contains("all"))
            replaceAll = button;
    }
    ASSERT_EQ(fields.size(), 2u);
    ASSERT_NE(replaceAll, nullptr);
    EXPECT_EQ(fields[0]->GetValue(), "E3DSetPos") << "the box starts from the selection";
    ClickField(fields[1]);
    m_sim.Text("E3DGetPos");
    // The keys arrive one by one as events. Clicking before all of them are in would replace with
    // part of the word.
    Until("the replacement typed", [&] { return fields[1]->GetValue() == "E3DGetPos"; });
    const Screenshot shot = Kept("replace");
    ASSERT_GT(shot.Width(), 0);
    ClickWindow(replaceAll);
    Until("Replace all leaves no E3DSetPos", [&] { return Find("E3DSetPos") < 0; });
    // The whole text is compared, so the mes line, the arguments and the line ends must have come
    // through unchanged.
    EXPECT_EQ(m_view->GetText(),
              "\tE3DGetPos hsid, 0, 0, 0\r\n\tmes \"a\"\r\n\tE3DGetPos hsid2, 1, 1, 1\r\n\tE3DGetPos hsid3, 2, 2, 2\r\n");
    CloseFindBox();
    m_sim.Char('z', wxMOD_CONTROL);
    // A single undo must remove all three replacements, so they have to form one undo step.
    Until("one Ctrl+Z takes back every replacement", [&] { return Find("E3DGetPos") < 0; });
}

TEST_F(ScriptEditorWindow, ACommandsTipAndCompletionAsTyped) {
    Load("*main\r\n\r\n\r\n");
    ClickAt(m_edit->PositionFromLine(1));
    m_sim.Text("E3DSetPos ");
    ASSERT_TRUE(Until("a space after E3DSetPos shows its tip", [&] { return m_edit->CallTipActive(); }));
    const Screenshot tip = Kept("call-tip");
    ASSERT_GT(tip.Width(), 0);
    // The tip is closed before the second half, so that it cannot get in the way of the completion
    // list.
    m_sim.Char(WXK_ESCAPE);
    Until("Escape takes the tip away", [&] { return !m_edit->CallTipActive(); });

    ClickAt(m_edit->PositionFromLine(2));
    m_sim.Text("E3DSetP");
    // The same function gives the expected list, and its first entry is what Enter should insert.
    // The list must not be empty, as front() is read below.
    const std::vector<std::string> offered = CompletionsOf("E3DSetP", m_view->GetText());
    ASSERT_FALSE(offered.empty());
    m_sim.Char(WXK_SPACE, wxMOD_CONTROL);
    ASSERT_TRUE(Until("Ctrl+Space offers completions", [&] { return m_edit->AutoCompActive(); }));
    Kept("completion");
    m_sim.Char(WXK_RETURN);
    // GetLine includes the line end, which Trim removes before the comparison.
    Until("Enter takes the first completion", [&] { return m_edit->GetLine(2).Trim() == offered.front(); });
}

// Zoomed, the margin's numbers and arrow keep to the text's lines.
TEST_F(ScriptEditorWindow, ZoomTakesTheMarginAlong) {
    std::string script;
    for (int i = 1; i <= 60; ++i)
        script += "\tmes \"line " + std::to_string(i) + "\"\r\n";
    Load(script);
    g_guide->Reset();
    g_guide->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guide->RecordStep(-1, StepType::template_, EditInsert, 45);
    g_guide->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guide->RecordStep(-1, StepType::add_character, EditInsert, 8);
    // The line of the latest step is where the margin's arrow is looked for. The loaded text is
    // not the guided script; its 60 lines only give the arrow a row to stand on.
    const int target = g_guide->LatestStep().m_line;
    ClickAt(0);
    // Measured before any zoom, as the base for the comparisons below.
    const int lineHeight = m_edit->TextHeight(0), marginWidth = m_margin->GetSize().x;

    m_sim.Char('+', wxMOD_CONTROL | wxMOD_SHIFT);
    Until("Ctrl+plus zooms in", [&] { return m_edit->GetZoom() == 1; });
    const wxPoint overText = OnScreen(m_edit->PositionFromLine(3)) + wxPoint(40, 2);
    // Wheel events go to the window under the pointer, so it has to be over the text first.
    m_sim.MouseMove(overText);
    Until("the pointer over the text", [&] { return wxGetMousePosition() == overText; });
    // X reports a turn of the wheel upwards as button 4. The closing keyup matters, because a Ctrl
    // left down would change every later key.
    Shell("xdotool keydown ctrl click 4 keyup ctrl");
    Until("Ctrl+wheel up zooms in further", [&] { return m_edit->GetZoom() == 2; });
    Shell("xdotool keydown ctrl click 4 click 4 keyup ctrl");
    Until("Ctrl+wheel up twice zooms in twice more", [&] { return m_edit->GetZoom() == 4; });

    const int h = m_edit->TextHeight(0);
    // By now one step has come from the key and three from the wheel, which makes zoom 4.
    EXPECT_GT(h, lineHeight + 3);
    EXPECT_EQ(m_margin->LineHeight(), h) << "the margin's lines are the text's";
    EXPECT_GT(m_margin->GetSize().x, marginWidth) << "the digits are wider";
    // Brings the arrow's line into view, as only pixels on the screen can be checked.
    m_view->ScrollToArrow();
    const Screenshot shot = Kept("zoomed");
    ASSERT_GT(shot.Width(), 0);
    // The red arrow stands on the rows of its line, as the text shows them.
    const int row = target - m_edit->GetFirstVisibleLine();
    const wxPoint margin = m_margin->ClientToScreen(wxPoint(0, 0));
    const int rowTop = OnScreen(m_edit->PositionFromLine(target)).y;
    EXPECT_EQ(rowTop, margin.y + row * h);
    int redTop = -1, redBottom = -1;
    // Goes from top to bottom, so the first red pixel fixes redTop, and redBottom ends on the last
    // row with red in it.
    for (int y = 0; y < m_margin->GetSize().y; ++y)
        for (int x = 0; x < m_margin->GetSize().x; ++x)
            if (Near(shot.At(margin.x + x, margin.y + y), Rgb{255, 0, 0}, 10)) {
                redTop = redTop < 0 ? margin.y + y : redTop;
                redBottom = margin.y + y;
            }
    ASSERT_GE(redTop, 0) << "the red arrow is drawn";
    EXPECT_GE(redTop, rowTop);
    EXPECT_LT(redBottom, rowTop + h);
    // The height is compared with the line before zooming, so an arrow that all but vanished would
    // fail.
    EXPECT_GT(redBottom - redTop, lineHeight / 2) << "the arrow grew with the line";

    m_edit->SetFocus();
    m_sim.Char('-', wxMOD_CONTROL);
    Until("Ctrl+minus zooms out", [&] { return m_edit->GetZoom() == 3; });
    // Zooming out has to reach the margin as well, not only zooming in.
    EXPECT_EQ(m_margin->LineHeight(), m_edit->TextHeight(0));
}

// Makes no window of its own, as each test's fixture brings its frame. Returning true lets main go
// on.
class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

// Registers the application class without defining main, because the main below has to start
// wxWidgets and GoogleTest itself.
wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    // Comes first because it takes GoogleTest's own options out of argv, so that argv[1] is then
    // the artifacts folder.
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        g_artifacts = argv[1];
    // Returns 2 if the toolkit cannot start, for example without a display, which differs from the
    // 1 that RUN_ALL_TESTS gives for failed tests.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    // Lets the waits dispatch the window's events between two looks. Without it the simulated
    // input would never be handled while a test waits.
    BetweenLooks() = DispatchFor;
    int result = 0;
    {
        // The loop is never run, only made active, so that PumpPending can find it and dispatch by
        // hand. The block ends its life before wxWidgets is cleaned up.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
