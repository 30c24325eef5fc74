// The script editor's habits in a real window under a virtual X server:
// its colours, F1 on a command, Find and Replace, zoom. Driven by real
// input (the X test extension, xdotool for the wheel) and checked on what
// the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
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
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/stc/stc.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "Accelerators.h"
#include "CLineWnd.h"
#include "CProgrammingView.h"
#include "CommandReference.h"
#include "ExpectedScript.h"
#include "GuideState.h"
#include "HelpWindow.h"
#include "ResourceIds.h"
#include "ScriptColours.h"
#include "ScriptHints.h"

// Last: X11's headers define names the others use.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

std::string g_artifacts = ".";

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

// Pumps until `done` holds; fails naming `what` when it does not within the time.
bool WaitFor(const std::function<bool()>& done, const std::string& what, int milliseconds = 5000) {
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > milliseconds) {
            ADD_FAILURE() << "within " << milliseconds << " ms: " << what;
            return false;
        }
        Pump(20);
    }
    return true;
}

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

wxImage Screenshot(const std::string& name) {
    Pump(150);
    const std::string path = g_artifacts + "/" + name + ".png";
    if (std::system(("import -window root " + path).c_str()) != 0)
        return wxImage();
    return wxImage(path, wxBITMAP_TYPE_PNG);
}

bool Near(const wxImage& image, wxPoint p, Rgb colour, int tolerance) {
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight())
        return false;
    return std::abs(image.GetRed(p.x, p.y) - colour.r) <= tolerance &&
           std::abs(image.GetGreen(p.x, p.y) - colour.g) <= tolerance &&
           std::abs(image.GetBlue(p.x, p.y) - colour.b) <= tolerance;
}

// The screen's pixels in a rectangle that come near the colour.
int PixelsNear(const wxImage& image, const wxRect& rect, Rgb colour, int tolerance) {
    int count = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            count += Near(image, wxPoint(x, y), colour, tolerance);
    return count;
}

// The guided script after the template and a first character.
std::string GuidedScript() {
    g_guideState->Reset();
    g_guideState->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guideState->RecordStep(-1, StepType::template_, EditInsert, 45);
    g_guideState->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guideState->RecordStep(-1, StepType::add_character, EditInsert, 8);
    std::string text;
    for (std::string line : ExpectedScriptOf(*g_guideState).lines) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line + "\r\n";
    }
    return text;
}

// The main frame's keys for the editor's commands, from the resources.
wxAcceleratorTable ScriptCommandKeys() {
    std::vector<wxAcceleratorEntry> entries;
    for (const Accelerator& a : FindAccelerators(res::kMainFrame)) {
        const auto& commands = CProgrammingView::ScriptCommands();
        if (std::find(commands.begin(), commands.end(), a.command) == commands.end())
            continue;
        const int flags = (a.ctrl ? wxACCEL_CTRL : 0) | (a.shift ? wxACCEL_SHIFT : 0);
        entries.emplace_back(flags, a.key == AccelKey::F3 ? int{WXK_F3} : int{a.letter}, WxId(a.command));
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

class ScriptEditorWindow : public testing::Test {
protected:
    void SetUp() override {
        g_guideState = new GuideState;
        m_frame = new wxFrame(nullptr, wxID_ANY, "LumoScriptEditorTest", wxPoint(0, 0), wxSize(900, 560));
        auto* splitter = new wxSplitterWindow(m_frame, wxID_ANY);
        auto* guide = new wxPanel(splitter);
        m_view = new CProgrammingView(splitter, *g_guideState);
        splitter->SplitVertically(guide, m_view, 160);
        m_edit = &m_view->TextCtrl();
        // Wired as the main frame wires them.
        m_frame->SetAcceleratorTable(ScriptCommandKeys());
        for (const int command : CProgrammingView::ScriptCommands())
            m_frame->Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { m_view->RunScriptCommand(command); }, WxId(command));
        m_view->SetHelpHandler([this](const std::string& name) {
            const CommandReference* reference = FindCommandReference(name);
            if (reference)
                OpenHelp(m_frame, LUMO_APP_DIR "/", CommandPageFile(*reference));
            return reference != nullptr;
        });
        m_frame->Show();
        m_frame->Raise();
        Pump(300);
        m_view->OnInitialUpdate();
        for (wxWindow* child : m_view->GetChildren())
            if (auto* margin = dynamic_cast<CLineWnd*>(child))
                m_margin = margin;
        ASSERT_NE(m_margin, nullptr);
    }

    void TearDown() override {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        Pump(200);
        delete g_guideState;
        g_guideState = nullptr;
    }

    void Load(const std::string& utf8) {
        m_view->SetScript(utf8);
        Pump(200);
    }

    // Where a position's character stands on the screen.
    wxPoint OnScreen(int position) const { return m_edit->ClientToScreen(m_edit->PointFromPosition(position)); }

    void ClickAt(int position) {
        m_sim.MouseMove(OnScreen(position) + wxPoint(2, m_edit->TextHeight(0) / 2));
        Pump(50);
        m_sim.MouseClick();
        Pump(300);
    }

    int Find(const std::string& text, int from = 0) const {
        return static_cast<int>(m_view->GetText().find(text, static_cast<std::size_t>(from)));
    }

    wxFindReplaceDialog* FindDialog() const {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(window); dialog && dialog->IsShown())
                return dialog;
        return nullptr;
    }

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
        const auto xid = gdk_x11_window_get_xid(gtk_widget_get_window(box->GetHandle()));
        Shell("timeout 5 xdotool windowfocus --sync " + std::to_string(xid));
        Pump(200);
    }

    void ClickWindow(wxWindow* window) {
        const wxRect rect = window->GetScreenRect();
        m_sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        Pump(50);
        m_sim.MouseClick();
        Pump(200);
    }

    wxFrame* m_frame = nullptr;
    CProgrammingView* m_view = nullptr;
    wxStyledTextCtrl* m_edit = nullptr;
    CLineWnd* m_margin = nullptr;
    wxUIActionSimulator m_sim;
};

TEST_F(ScriptEditorWindow, TheGuidedScriptShowsInTheCompilersColours) {
    const std::string script = GuidedScript();
    ASSERT_GT(script.size(), 200u);
    Load(script);
    const int lastShown = m_edit->GetFirstVisibleLine() + m_edit->LinesOnScreen() - 1;
    WaitFor([&] { return m_edit->GetEndStyled() >= m_edit->PositionFromLine(lastShown); }, "the lines shown are coloured");
    EXPECT_LT(m_edit->GetEndStyled(), m_edit->GetLength()) << "only what is shown is coloured at first";
    const wxImage shot = Screenshot("script-coloured");
    ASSERT_TRUE(shot.IsOk());

    // Each style the lines shown have stands on the screen in its colour.
    const int h = m_edit->TextHeight(0);
    int stylesSeen = 0;
    for (int style = 1; style < kScriptStyleCount; ++style) {
        for (int at = 0; at < m_edit->PositionFromLine(lastShown); ++at) {
            if (m_edit->GetStyleAt(at) != style || m_edit->GetCharAt(at) <= ' ')
                continue;
            int end = at;
            while (end < m_edit->GetLineEndPosition(m_edit->LineFromPosition(at)) && m_edit->GetStyleAt(end) == style)
                ++end;
            const wxPoint from = OnScreen(at), to = OnScreen(end);
            const wxRect word(from.x, from.y, std::max(1, to.x - from.x), h);
            EXPECT_GT(PixelsNear(shot, word, ColourOf(static_cast<ScriptStyle>(style)), 48), 0)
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
        m_edit->Colourise(0, at + 1);
        EXPECT_EQ(m_edit->GetStyleAt(at), static_cast<int>(word.style)) << word.text;
    }

    // Typing a quote colours the rest of its line as a string, and no further.
    const int line = m_edit->LineFromPosition(Find("await"));
    ClickAt(m_edit->PositionFromLine(line));
    m_sim.Char('"', wxMOD_SHIFT);
    WaitFor([&] { return m_edit->GetLine(line).StartsWith("\""); }, "the quote typed");
    m_edit->Colourise(m_edit->PositionFromLine(line), m_edit->PositionFromLine(line + 2));
    EXPECT_EQ(m_edit->GetStyleAt(m_edit->PositionFromLine(line) + 3), static_cast<int>(ScriptStyle::String));
    EXPECT_NE(m_edit->GetStyleAt(m_edit->PositionFromLine(line + 1) + 1), static_cast<int>(ScriptStyle::String));
    Screenshot("script-coloured-quote");
}

TEST_F(ScriptEditorWindow, F1OnMesOpensItsHelpPage) {
    Load("*main\r\n\tmes \"こんにちは\"\r\n\tstop\r\n");
    ClickAt(Find("mes") + 1);
    m_sim.Char(WXK_F1);
    wxWebView* page = nullptr;
    WaitFor(
        [&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window->GetLabel() == wxString::FromUTF8(kHelpTitle))
                    for (wxWindow* child : window->GetChildren())
                        if (auto* view = dynamic_cast<wxWebView*>(child))
                            page = view;
            return page && !page->IsBusy() && page->GetCurrentURL().EndsWith("cmd_mes.html") &&
                   page->GetCurrentTitle() == "mes";
        },
        "a help window shows the page of mes", 15000);
    ASSERT_NE(page, nullptr);
    Pump(500);
    const wxImage shot = Screenshot("help-mes");
    ASSERT_TRUE(shot.IsOk());
}

TEST_F(ScriptEditorWindow, FindAndReplaceFromTheirKeys) {
    Load("\tE3DSetPos hsid, 0, 0, 0\r\n\tmes \"a\"\r\n\tE3DSetPos hsid2, 1, 1, 1\r\n\tE3DSetPos hsid3, 2, 2, 2\r\n");
    ClickAt(0);
    m_sim.Char('f', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return FindDialog() != nullptr; }, "Ctrl+F opens the find box"));
    FocusBox(FindDialog());
    ClickWindow(Fields().at(0));
    m_sim.Text("E3DSetPos");
    wxWindow* findButton = FindDialog()->FindWindow(wxID_FIND);
    ASSERT_NE(findButton, nullptr);
    ClickWindow(findButton);
    WaitFor([&] { return m_edit->GetSelectedText() == "E3DSetPos"; }, "Find finds the first E3DSetPos");
    EXPECT_EQ(m_edit->GetSelectionStart(), Find("E3DSetPos"));
    Screenshot("find");
    ClickWindow(findButton);
    WaitFor([&] { return m_edit->GetSelectionStart() == Find("E3DSetPos", 2); }, "Find again finds the second");
    FindDialog()->Close();
    Pump(300);
    FocusBox(m_frame);
    m_edit->SetFocus();
    Pump(100);
    m_sim.Char(WXK_F3);
    WaitFor([&] { return m_edit->GetSelectionStart() == Find("hsid3") - 10; }, "F3 finds the third");

    m_sim.Char('h', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return FindDialog() && FindDialog()->GetWindowStyle() & wxFR_REPLACEDIALOG; },
                        "Ctrl+H opens the replace box"));
    FocusBox(FindDialog());
    const std::vector<wxTextCtrl*> fields = Fields();
    wxButton* replaceAll = nullptr;
    for (wxWindow* window : Descendants(FindDialog())) {
        if (auto* button = dynamic_cast<wxButton*>(window); button && button->GetLabelText().Lower().Contains("all"))
            replaceAll = button;
    }
    ASSERT_EQ(fields.size(), 2u);
    ASSERT_NE(replaceAll, nullptr);
    EXPECT_EQ(fields[0]->GetValue(), "E3DSetPos") << "the box starts from the selection";
    ClickWindow(fields[1]);
    m_sim.Text("E3DGetPos");
    Pump(200);
    const wxImage shot = Screenshot("replace");
    ASSERT_TRUE(shot.IsOk());
    ClickWindow(replaceAll);
    WaitFor([&] { return Find("E3DSetPos") < 0; }, "Replace all leaves no E3DSetPos");
    EXPECT_EQ(m_view->GetText(),
              "\tE3DGetPos hsid, 0, 0, 0\r\n\tmes \"a\"\r\n\tE3DGetPos hsid2, 1, 1, 1\r\n\tE3DGetPos hsid3, 2, 2, 2\r\n");
    FindDialog()->Close();
    Pump(300);
    FocusBox(m_frame);
    m_edit->SetFocus();
    Pump(100);
    m_sim.Char('z', wxMOD_CONTROL);
    WaitFor([&] { return Find("E3DGetPos") < 0; }, "one Ctrl+Z takes back every replacement");
}

TEST_F(ScriptEditorWindow, ACommandsTipAndCompletionAsTyped) {
    Load("*main\r\n\r\n\r\n");
    ClickAt(m_edit->PositionFromLine(1));
    m_sim.Text("E3DSetPos ");
    ASSERT_TRUE(WaitFor([&] { return m_edit->CallTipActive(); }, "a space after E3DSetPos shows its tip"));
    const wxImage tip = Screenshot("call-tip");
    ASSERT_TRUE(tip.IsOk());
    m_sim.Char(WXK_ESCAPE);
    WaitFor([&] { return !m_edit->CallTipActive(); }, "Escape takes the tip away");

    ClickAt(m_edit->PositionFromLine(2));
    m_sim.Text("E3DSetP");
    const std::vector<std::string> offered = CompletionsOf("E3DSetP", m_view->GetText());
    ASSERT_FALSE(offered.empty());
    m_sim.Char(WXK_SPACE, wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return m_edit->AutoCompActive(); }, "Ctrl+Space offers completions"));
    Screenshot("completion");
    m_sim.Char(WXK_RETURN);
    WaitFor([&] { return m_edit->GetLine(2).Trim() == offered.front(); }, "Enter takes the first completion");
}

// Zoomed, the margin's numbers and arrow keep to the text's lines.
TEST_F(ScriptEditorWindow, ZoomTakesTheMarginAlong) {
    std::string script;
    for (int i = 1; i <= 60; ++i)
        script += "\tmes \"line " + std::to_string(i) + "\"\r\n";
    Load(script);
    g_guideState->Reset();
    g_guideState->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guideState->RecordStep(-1, StepType::template_, EditInsert, 45);
    g_guideState->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guideState->RecordStep(-1, StepType::add_character, EditInsert, 8);
    const int target = g_guideState->LatestStep().m_line;
    ClickAt(0);
    const int lineHeight = m_edit->TextHeight(0), marginWidth = m_margin->GetSize().x;

    m_sim.Char('+', wxMOD_CONTROL | wxMOD_SHIFT);
    WaitFor([&] { return m_edit->GetZoom() == 1; }, "Ctrl+plus zooms in");
    m_sim.MouseMove(OnScreen(m_edit->PositionFromLine(3)) + wxPoint(40, 2));
    Pump(50);
    Shell("xdotool keydown ctrl click 4 keyup ctrl");
    WaitFor([&] { return m_edit->GetZoom() == 2; }, "Ctrl+wheel up zooms in further");
    Shell("xdotool keydown ctrl click 4 click 4 keyup ctrl");
    WaitFor([&] { return m_edit->GetZoom() == 4; }, "Ctrl+wheel up twice zooms in twice more");

    const int h = m_edit->TextHeight(0);
    EXPECT_GT(h, lineHeight + 3);
    EXPECT_EQ(m_margin->m_nLineHeight, h) << "the margin's lines are the text's";
    EXPECT_GT(m_margin->GetSize().x, marginWidth) << "the digits are wider";
    m_view->ScrollToArrow();
    Pump(300);
    const wxImage shot = Screenshot("zoomed");
    ASSERT_TRUE(shot.IsOk());
    // The red arrow stands on the rows of its line, as the text shows them.
    const int row = target - m_edit->GetFirstVisibleLine();
    const wxPoint margin = m_margin->ClientToScreen(wxPoint(0, 0));
    const int rowTop = OnScreen(m_edit->PositionFromLine(target)).y;
    EXPECT_EQ(rowTop, margin.y + row * h);
    int redTop = -1, redBottom = -1;
    for (int y = 0; y < m_margin->GetSize().y; ++y)
        for (int x = 0; x < m_margin->GetSize().x; ++x)
            if (Near(shot, margin + wxPoint(x, y), Rgb{255, 0, 0}, 10)) {
                redTop = redTop < 0 ? margin.y + y : redTop;
                redBottom = margin.y + y;
            }
    ASSERT_GE(redTop, 0) << "the red arrow is drawn";
    EXPECT_GE(redTop, rowTop);
    EXPECT_LT(redBottom, rowTop + h);
    EXPECT_GT(redBottom - redTop, lineHeight / 2) << "the arrow grew with the line";

    m_edit->SetFocus();
    m_sim.Char('-', wxMOD_CONTROL);
    WaitFor([&] { return m_edit->GetZoom() == 3; }, "Ctrl+minus zooms out");
    EXPECT_EQ(m_margin->m_nLineHeight, m_edit->TextHeight(0));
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
    wxInitAllImageHandlers();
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
