// The editor in a real window under a virtual X server, driven by real input
// (the X test extension through wxUIActionSimulator, and xdotool for the
// wheel) and checked on what the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "LineMargin.h"
#include "ScriptEditor.h"
#include <wx/stc/stc.h>
#include "Desktop.h"
#include "GuideState.h"
#include "LineMarginGeometry.h"
#include "ResourceIds.h"
#include "Waiting.h"

namespace {

// The guide state of the test under way, which its fixture makes and frees.
GuideState* g_guide = nullptr;

// Folder for the screenshots; main replaces it with the first argument that GoogleTest leaves
// over.
std::string g_artifacts = ".";

constexpr Rgb kGrey{200, 200, 200};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 160, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

// A paint the editor asks for comes within a few frames. A test that
// checks that nothing is repainted gives one this long to come.
constexpr int kPaintTimeMs = 300;

void PumpPending() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending())
        loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// The events of so many milliseconds, for what is checked to be absent.
void PumpFor(int milliseconds) {
    wxStopWatch watch;
    do {
        PumpPending();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

// The events until `done` holds; false when it still does not once the
// test's patience has run out.
bool PumpUntil(const std::function<bool()>& done) {
    return Eventually([&] {
        PumpPending();
        return done();
    });
}

// A failed ASSERT leaves only this function, so the calling test goes on after a failed command,
// with the failure recorded.
void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

bool Is(const Rgb& a, const Rgb& b) { return Near(a, b, 0); }
std::string Spelled(const Rgb& c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}
std::string ColourAt(const Screenshot& shot, wxPoint p) { return Spelled(shot.At(p.x, p.y)); }

Rect OnScreen(const wxRect& r) { return {r.GetLeft(), r.GetTop(), r.GetRight(), r.GetBottom()}; }

// The screen once the window has painted all it was asked to and `ready`
// holds of it: two shots in a row alike within `area`, so that no paint was
// still under way. Kept in the artifacts as `name` (the still picture taken
// once more); a failure naming `what` when it does not come.
Screenshot ShotWhen(const std::string& name, const wxRect& area, const std::function<bool(const Screenshot&)>& ready,
                    const std::string& what) {
    Screenshot previous, shot;
    if (!PumpUntil([&] {
            previous = std::move(shot);
            shot = TakeScreenshot();
            return previous.Width() > 0 && shot.Differences(previous, OnScreen(area)) == 0 && ready(shot);
        }))
        ADD_FAILURE() << "the window never showed " << what;
    TakeScreenshot(g_artifacts + "/" + name + ".png");
    return shot;
}

// A script of 60 lines, the last one without a line end.
wxString SixtyLines() {
    wxString text;
    for (int i = 1; i <= 60; ++i)
        text += wxString::Format(i < 60 ? "// line %d\r\n" : "// line %d", i);
    return text;
}

// A guide page as the router records it: object, step, edit mode, lines.
struct Visit {
    std::int32_t object;
    StepType type;
    std::int32_t mode;
    std::int32_t lines;
};

// In these tests the edit mode sets the arrow's colour: red for insert, green for replace, blue
// for delete. A replace or delete marks as many lines as the last number says, while the insert of
// 8 lines marks one. kAddition gives a step without an arrow.
constexpr Visit kAddCharacter{-1, StepType::add_character, EditInsert, 8};
constexpr Visit kDispCharacter{-1, StepType::disp_character, EditInsert, 4};
constexpr Visit kChangeMoveCamera{0, StepType::change_move_camera, EditReplace, 6};
constexpr Visit kEraseCharacter{0, StepType::erase_character, EditDelete, 4};
constexpr Visit kAddition{0, StepType::addition, EditInsert, 0};

// From a fresh guide through home, template and home again, then the visits.
void Record(std::initializer_list<Visit> visits) {
    g_guide->Reset();
    g_guide->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guide->RecordStep(-1, StepType::template_, EditInsert, 45);
    g_guide->RecordStep(-1, StepType::index, EditInsert, 0);
    for (const Visit& visit : visits)
        g_guide->RecordStep(visit.object, visit.type, visit.mode, visit.lines);
}

// The latest step is a green 4-line replace at line 37.
void RecordGreen() { Record({kAddCharacter, kDispCharacter, kChangeMoveCamera}); }
// The latest step is a red insert at line 23.
void RecordRed() { Record({kAddCharacter}); }
// The latest step is a blue 4-line delete at line 43.
void RecordBlue() { Record({kAddCharacter, kDispCharacter, kEraseCharacter}); }

class EditorWindow : public testing::Test {
protected:
    void SetUp() override {
        g_guide = new GuideState;
        // Laid out as in the main frame: the editor is the right pane of a splitter.
        m_frame = new wxFrame(nullptr, wxID_ANY, "LumoEditorTest", wxPoint(0, 0), wxSize(720, 440));
        m_splitter = new wxSplitterWindow(m_frame, wxID_ANY);
        auto* guide = new wxPanel(m_splitter);
        m_view = new ScriptEditor(m_splitter, *g_guide);
        m_splitter->SplitVertically(guide, m_view, 200);
        m_edit = &m_view->TextCtrl();
        m_frame->Show();
        m_frame->Raise();
        ASSERT_TRUE(PumpUntil([this] { return m_edit->IsShownOnScreen() && m_edit->GetClientSize().y > 100; }))
            << "the frame never came up with the editor in it";
        m_view->StartAfresh();
        for (wxWindow* child : m_view->GetChildren())
            if (auto* margin = dynamic_cast<LineMargin*>(child))
                m_margin = margin;
        ASSERT_NE(m_margin, nullptr);
        m_margin->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            event.Skip();
        });
        m_edit->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
            m_released.push_back(event.GetKeyCode());
            event.Skip();
        });
        m_edit->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            ++m_leftClicks;
            event.Skip();
        });
        m_edit->Bind(wxEVT_MIDDLE_UP, [this](wxMouseEvent& event) {
            ++m_middleClicks;
            event.Skip();
        });
        PumpPending();
    }

    void TearDown() override {
        m_frame->Destroy();
        EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); })) << "the frame was never destroyed";
        delete g_guide;
        g_guide = nullptr;
    }

    void LoadScript() {
        m_edit->SetText(SixtyLines());
        m_edit->GotoPos(0);
        PumpPending();
    }

    // The frame's part of the screen once it has painted all it was asked
    // to. The scroll bar, which fades in and out for a second after every
    // scroll and which no check looks at, is left out.
    wxRect Still() const {
        wxRect area = m_frame->GetScreenRect();
        area.width -= kScrollBarWidth;
        return area;
    }
    Screenshot Shot(const std::string& name) { return ::ShotWhen(name, Still(), Anything, "a still picture"); }
    Screenshot ShotWhen(const std::string& name, const std::function<bool(const Screenshot&)>& ready, const std::string& what) {
        return ::ShotWhen(name, Still(), ready, what);
    }
    static constexpr int kScrollBarWidth = 30;
    static bool Anything(const Screenshot&) { return true; }
    // Lets every paint asked for so far reach the screen, so that counting
    // paints from here on counts only those of what follows.
    void Settle() { Shot("editor-settled"); }

    // A key typed as a person types it, once it has reached the editor.
    void Type(int key, int modifiers = wxMOD_NONE) {
        m_released.clear();
        m_sim.Char(key, modifiers);
        const int code = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
        EXPECT_TRUE(PumpUntil([&] { return std::count(m_released.begin(), m_released.end(), code) > 0; }))
            << "the key " << key << " never reached the editor";
    }
    // The pointer put where a person would move it, once it is there.
    void MovePointer(wxPoint to) {
        m_sim.MouseMove(to);
        EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == to; })) << "the pointer never reached " << to.x << "," << to.y;
    }

    int LineHeight() const { return m_edit->TextHeight(0); }
    wxPoint MarginOnScreen() const { return m_margin->ClientToScreen(wxPoint(0, 0)); }
    // Top of the i-th visible row of the editor's text, in screen coordinates.
    int EditorRowTop(int row) const {
        const int line = m_edit->GetFirstVisibleLine() + row;
        return m_edit->ClientToScreen(m_edit->PointFromPosition(m_edit->PositionFromLine(line))).y;
    }
    wxPoint InEditor(int x, int row) const {
        return m_edit->ClientToScreen(wxPoint(x, 0)) + wxPoint(0, EditorRowTop(row) - MarginOnScreen().y + LineHeight() / 2);
    }
    // Where the margin's parts should stand for the script shown.
    MarginGeometry Geometry() const {
        return LineMarginGeometry(m_edit->GetLineCount(), m_margin->DigitWidth(), LineMargin::kTextLeft);
    }
    // A point inside the arrow's shaft beside the given visible row.
    wxPoint ArrowShaft(int row) const {
        return MarginOnScreen() + wxPoint(Geometry().arrowLeft + 3, row * LineHeight() + LineHeight() / 2);
    }

    // The text stands on black in its style's colour (the fixture's lines
    // are comments, coloured as such) and starts 5 pixels right of the margin.
    void ExpectWhiteOnBlackFiveRightOfTheMargin(const Screenshot& shot) const {
        const wxColour ink = m_edit->StyleGetForeground(m_edit->GetStyleAt(m_edit->PositionFromLine(m_edit->GetFirstVisibleLine())));
        const wxPoint pane = m_view->ClientToScreen(wxPoint(0, 0));
        const int h = LineHeight();
        const int margin = m_margin->GetSize().x;
        int firstInk = -1;
        bool inked = false;
        for (int x = margin; x < margin + 170; ++x)
            for (int y = 0; y < h; ++y) {
                const Rgb c = shot.At(pane.x + x, pane.y + y);
                if (c.r > 128 && firstInk < 0)
                    firstInk = x;
                inked = inked || (std::abs(c.r - ink.Red()) < 24 && std::abs(c.g - ink.Green()) < 24 && std::abs(c.b - ink.Blue()) < 24);
            }
        EXPECT_GE(firstInk, margin + 5);
        EXPECT_LE(firstInk, margin + 8);
        EXPECT_TRUE(inked) << "no pixel of the text's colour";
        EXPECT_EQ(ColourAt(shot, pane + wxPoint(margin + 2, h / 2)), Spelled(kBlack));
        EXPECT_EQ(ColourAt(shot, pane + wxPoint(margin + 370, h / 2)), Spelled(kBlack));
    }

    // The first click activates the window, and the theme then animates the
    // change for a moment, redrawing the whole window on every frame; the
    // click is done once that has passed.
    void ClickInEditor(int x, int row) {
        MovePointer(InEditor(x, row));
        const int clicks = m_leftClicks;
        m_sim.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return m_leftClicks > clicks && wxWindow::FindFocus() == m_edit; }))
            << "the click never reached the editor and gave it the focus";
        Settle();
    }

    wxFrame* m_frame = nullptr;
    wxSplitterWindow* m_splitter = nullptr;
    ScriptEditor* m_view = nullptr;
    wxStyledTextCtrl* m_edit = nullptr;
    LineMargin* m_margin = nullptr;
    int m_paints = 0;
    std::vector<int> m_released;  // the codes of the keys let go in the editor
    int m_leftClicks = 0;
    int m_middleClicks = 0;
    wxUIActionSimulator m_sim;
};

// The pixels of the margin row that shows the number of a visible line.
struct Row {
    std::vector<int> rgb;
    friend bool operator==(const Row& a, const Row& b) { return a.rgb == b.rgb; }
};

Row RowImage(const Screenshot& shot, wxPoint origin, int top, int height, int width) {
    Row row;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = shot.At(origin.x + x, origin.y + y);
            row.rgb.insert(row.rgb.end(), {c.r, c.g, c.b});
        }
    return row;
}

TEST_F(EditorWindow, MarginIsPlainGreyUntilAStepIsRecorded) {
    LoadScript();
    m_edit->LineScroll(0, 10);
    Settle();
    m_paints = 0;
    m_view->ScrollToArrow();
    // Nothing is to come: the test gives a paint the time to come all the same.
    PumpFor(kPaintTimeMs);
    EXPECT_EQ(m_paints, 0) << "no step: ScrollToArrow does nothing at all";
    EXPECT_EQ(m_edit->GetFirstVisibleLine(), 10);
    m_view->StartAfresh();
    EXPECT_GE(m_paints, 1) << "the initial update repaints";

    const wxPoint origin = MarginOnScreen();
    const wxSize size = m_margin->GetClientSize();
    const auto allGrey = [&](const Screenshot& shot) {
        for (int y = 0; y < size.y; y += 3)
            for (int x = 0; x < size.x; x += 2)
                if (!Is(shot.At(origin.x + x, origin.y + y), kGrey))
                    return false;
        return true;
    };
    const Screenshot shot = ShotWhen("editor-no-step", allGrey, "a plain grey margin");
    for (int y = 0; y < size.y; y += 3)
        for (int x = 0; x < size.x; x += 2)
            ASSERT_EQ(ColourAt(shot, origin + wxPoint(x, y)), Spelled(kGrey)) << x << "," << y;
}

TEST_F(EditorWindow, ScrollToArrowPutsTheTargetFourLinesBelowTheTopInTheStepsColour) {
    LoadScript();
    struct Shown {
        const char* name;
        void (*record)();
        int target;
        int span;
        Rgb colour;
    };
    const Shown shown[] = {
        {"editor-green-arrow", RecordGreen, 37, 4, kGreen},
        {"editor-red-arrow", RecordRed, 23, 1, kRed},
        {"editor-blue-arrow", RecordBlue, 43, 4, kBlue},
    };
    std::vector<wxImage> crops;
    for (const Shown& s : shown) {
        s.record();
        ASSERT_EQ(g_guide->LatestStep().m_line, s.target);
        m_paints = 0;
        m_view->ScrollToArrow();
        EXPECT_GE(m_paints, 1) << s.name;
        EXPECT_EQ(m_edit->GetFirstVisibleLine(), s.target - 4) << s.name;

        const Screenshot shot = ShotWhen(
            s.name, [&](const Screenshot& seen) { return Is(seen.At(ArrowShaft(4).x, ArrowShaft(4).y), s.colour); },
            std::string("the arrow of ") + s.name);
        for (int row = 4; row < 4 + s.span; ++row)
            EXPECT_EQ(ColourAt(shot, ArrowShaft(row)), Spelled(s.colour)) << s.name << " row " << row;
        EXPECT_NE(ColourAt(shot, ArrowShaft(3)), Spelled(s.colour)) << s.name << " above the marked lines";
        EXPECT_NE(ColourAt(shot, ArrowShaft(4 + s.span)), Spelled(s.colour)) << s.name << " below the marked lines";
        const int nearTip = Geometry().arrowLeft + 14;
        EXPECT_EQ(ColourAt(shot, MarginOnScreen() + wxPoint(nearTip, (4 + s.span) * LineHeight() + 2)), Spelled(kGrey));
        // The arrow's tip stands at the middle of the line.
        EXPECT_EQ(ColourAt(shot, MarginOnScreen() + wxPoint(nearTip, 4 * LineHeight() + LineHeight() / 2)), Spelled(s.colour));
        ExpectWhiteOnBlackFiveRightOfTheMargin(shot);
        const wxImage kept(g_artifacts + "/" + s.name + ".png", wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(kept.IsOk()) << s.name;
        crops.push_back(kept.GetSubImage(wxRect(m_frame->GetScreenPosition(), m_frame->GetSize())));
    }
    // Green and red side by side: the picture a person checks by eye.
    wxImage both(crops[0].GetWidth() + crops[1].GetWidth(), crops[0].GetHeight());
    both.Paste(crops[0], 0, 0);
    both.Paste(crops[1], crops[0].GetWidth(), 0);
    EXPECT_TRUE(both.SaveFile(g_artifacts + "/editor-green-and-red-arrows.png", wxBITMAP_TYPE_PNG));
}

TEST_F(EditorWindow, ScrollToArrowIsClampedByTheText) {
    LoadScript();
    m_edit->LineScroll(0, 20);
    PumpPending();
    g_guide->Reset();
    g_guide->RecordStep(-1, StepType::template_, EditInsert, 45);  // red at line 0
    m_view->ScrollToArrow();
    EXPECT_EQ(m_edit->GetFirstVisibleLine(), 0) << "asks for -24, stays at the top";

    // The last line may reach the top of the view.
    m_edit->LineScroll(0, 1000);
    EXPECT_EQ(m_edit->GetFirstVisibleLine(), 59);

    // A target beyond what the text allows ends at the last line.
    wxString short_text;
    for (int i = 0; i < 20; ++i)
        short_text += "x\r\n";
    m_edit->SetText(short_text);
    m_edit->LineScroll(0, -1000);
    RecordGreen();
    m_view->ScrollToArrow();
    EXPECT_EQ(m_edit->GetFirstVisibleLine(), 20);
}

TEST_F(EditorWindow, NoArrowStepRepaintsWithoutScrolling) {
    LoadScript();
    m_edit->LineScroll(0, 12);
    Record({kAddCharacter, kAddition});
    ASSERT_TRUE(g_guide->LatestStepHasNoArrow());
    Settle();
    m_paints = 0;
    m_view->ScrollToArrow();
    EXPECT_EQ(m_edit->GetFirstVisibleLine(), 12);
    EXPECT_GE(m_paints, 1);
    const Screenshot shot = Shot("editor-no-arrow");
    for (int row = 0; row < 10; ++row)
        EXPECT_NE(ColourAt(shot, ArrowShaft(row)), Spelled(kRed)) << row;
}

// Numbers start at the first visible line's number and their rows are the
// editor's rows, through every kind of vertical scroll.
TEST_F(EditorWindow, NumbersStayAlignedWithTheEditorsLines) {
    LoadScript();
    Record({kAddition});
    m_view->ScrollToArrow();
    const int h = LineHeight();
    const int rows = m_margin->GetClientSize().y / h - 1;
    ASSERT_GE(rows, 15);

    // Every number as the margin shows it at the top, from 1 to 30.
    std::map<int, Row> numberImages;
    for (int first = 0; first < 30; first += rows) {
        m_edit->LineScroll(0, first - m_edit->GetFirstVisibleLine());
        const Screenshot shot = Shot("editor-numbers");
        for (int row = 0; row < rows; ++row)
            numberImages.emplace(first + row + 1, RowImage(shot, MarginOnScreen(), row * h, h, Geometry().numbersRight));
    }
    EXPECT_FALSE(numberImages.at(1) == numberImages.at(2));
    EXPECT_FALSE(numberImages.at(12) == numberImages.at(21));

    const auto expectAligned = [&](const char* how) {
        const int first = m_edit->GetFirstVisibleLine();
        const Screenshot shot = Shot("editor-scrolled");
        const wxPoint origin = MarginOnScreen();
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(origin.y + row * h, EditorRowTop(row)) << how << " row " << row;
            const auto expected = numberImages.find(first + row + 1);
            if (expected != numberImages.end()) {
                EXPECT_TRUE(RowImage(shot, origin, row * h, h, Geometry().numbersRight) == expected->second)
                    << how << ": row " << row << " should show " << first + row + 1;
            }
        }
        // The editor's text itself lies on the same rows: its first row has ink.
        bool ink = false;
        for (int x = 36; x < 120 && !ink; ++x)
            for (int y = 0; y < h && !ink; ++y) {
                const wxPoint p = m_edit->ClientToScreen(wxPoint(x, 0)) + wxPoint(0, y);
                ink = shot.At(p.x, p.y).r > 128;
            }
        EXPECT_TRUE(ink) << how;
    };
    const auto scrolled = [&](const std::function<bool(int)>& to, const char* how) {
        EXPECT_TRUE(PumpUntil([&] { return to(m_edit->GetFirstVisibleLine()); })) << how << " never scrolled";
    };

    m_edit->LineScroll(0, -m_edit->GetFirstVisibleLine());
    PumpPending();
    MovePointer(InEditor(200, 5));
    Shell("xdotool click 5");
    scrolled([](int first) { return first > 0; }, "the wheel down");
    EXPECT_GT(m_edit->GetFirstVisibleLine(), 0) << "the wheel scrolls";
    expectAligned("wheel down");

    const int beforeWheelUp = m_edit->GetFirstVisibleLine();
    Shell("xdotool click 4");
    scrolled([&](int first) { return first < beforeWheelUp; }, "the wheel up");
    expectAligned("wheel up");

    const int beforeMarginWheel = m_edit->GetFirstVisibleLine();
    MovePointer(MarginOnScreen() + wxPoint(15, 5 * h));
    Shell("xdotool click 5");
    scrolled([&](int first) { return first > beforeMarginWheel; }, "the wheel over the margin");
    EXPECT_GT(m_edit->GetFirstVisibleLine(), beforeMarginWheel) << "the wheel over the margin scrolls the text";
    expectAligned("wheel over the margin");

    m_edit->LineScroll(0, 7);
    expectAligned("LineScroll 7");

    m_edit->LineScroll(0, -2);
    expectAligned("LineScroll -2");
}

TEST_F(EditorWindow, TypingWithinALineRepaintsNothingEnterRepaints) {
    LoadScript();
    RecordRed();
    ClickInEditor(200, 2);
    m_edit->LineEnd();
    Settle();
    const int lines = m_edit->GetLineCount();

    // Repainting nothing, a key shows nothing to wait for: each one is given
    // the time a paint takes to come.
    m_paints = 0;
    Type('x');
    PumpFor(kPaintTimeMs);
    EXPECT_TRUE(m_view->GetText().find("// line 3x\r\n") != std::string::npos);
    EXPECT_EQ(m_paints, 0) << "a character within a line";
    EXPECT_FALSE(m_edit->IsModified());

    Type(WXK_TAB);
    PumpFor(kPaintTimeMs);
    EXPECT_TRUE(m_view->GetText().find("// line 3x\t\r\n") != std::string::npos) << "a tab is text";
    EXPECT_EQ(m_paints, 0) << "a tab within a line";
    Type(WXK_BACK);
    EXPECT_FALSE(m_edit->GetModify());

    Type(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return m_paints >= 1; })) << "a new line never repainted the margin";
    EXPECT_EQ(m_edit->GetLineCount(), lines + 1);
    EXPECT_TRUE(m_view->GetText().find("// line 3x\r\n\r\n// line 4") != std::string::npos);
    EXPECT_GE(m_paints, 1) << "a new line";
    EXPECT_FALSE(m_edit->IsModified());
    EXPECT_FALSE(m_edit->GetModify());

    m_paints = 0;
    Type(WXK_BACK);
    EXPECT_TRUE(PumpUntil([&] { return m_paints >= 1; })) << "a line joined never repainted the margin";
    EXPECT_EQ(m_edit->GetLineCount(), lines);
    EXPECT_GE(m_paints, 1) << "a line joined";
}

TEST_F(EditorWindow, PasteThatKeepsTheLineCountRepaintsNothing) {
    LoadScript();
    RecordRed();
    ClickInEditor(200, 1);
    const auto setClipboard = [](const char* text) {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    };
    setClipboard("abc");
    m_edit->SetSelection(m_edit->PositionFromLine(1), m_edit->PositionFromLine(1) + 2);
    Settle();
    m_paints = 0;
    Type('v', wxMOD_CONTROL);
    // Nothing is to be repainted: a paint is given the time to come.
    PumpFor(kPaintTimeMs);
    EXPECT_TRUE(m_view->GetText().find("\r\nabc line 2\r\n") != std::string::npos);
    EXPECT_EQ(m_paints, 0);

    // Line feeds on the clipboard arrive as the editor's CR LF.
    setClipboard("p\nq");
    Type('v', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return m_paints >= 1; })) << "a pasted line never repainted the margin";
    EXPECT_TRUE(m_view->GetText().find("abcp\r\nq line 2") != std::string::npos);
    EXPECT_GE(m_paints, 1);
    EXPECT_EQ(m_edit->GetLineCount(), 61);
}

TEST_F(EditorWindow, MiddleClickChangesNothing) {
    LoadScript();
    RecordRed();
    ClickInEditor(200, 3);
    const int caret = m_edit->GetCurrentPos();
    const std::string before = m_view->GetText();
    // Something to paste from the primary selection, served for a while.
    Shell("(printf PRIMARY | timeout 60 xclip -quiet -selection primary >/dev/null 2>&1 &)");
    EXPECT_TRUE(PumpUntil([] { return ::Run("timeout 5 xclip -o -selection primary 2>/dev/null") == "PRIMARY"; }))
        << "the primary selection never held the text";
    MovePointer(InEditor(120, 8));
    m_sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    EXPECT_TRUE(PumpUntil([&] { return m_middleClicks > 0; })) << "the middle click never reached the editor";
    // A paste would come later, from the selection's owner: it is given the
    // time to come.
    PumpFor(400);
    EXPECT_EQ(m_view->GetText(), before);
    EXPECT_EQ(m_edit->GetCurrentPos(), caret);
}

TEST_F(EditorWindow, ContextMenuHoldsCutAndPasteAndPastesAtTheCaret) {
    LoadScript();
    RecordRed();
    ClickInEditor(200, 0);
    m_edit->GotoPos(m_edit->PositionFromLine(5));
    PumpPending();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("PASTED"));
    wxTheClipboard->Close();

    // The menu runs a loop of its own until an item is chosen: a timer in
    // that loop watches the screen for the menu and chooses, as a person
    // would once the menu is there.
    const wxPoint click = InEditor(150, 10);
    const Rect belowTheClick{click.x, click.y, click.x + 60, click.y + 30};
    const Screenshot withoutMenu = Shot("editor-before-menu");
    std::vector<std::pair<int, wxString>> items;
    wxTimer chooser;
    wxStopWatch sinceOpened;
    m_view->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        if (event.GetMenu())
            for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
                items.emplace_back(item->GetId(), item->GetItemLabel());
        sinceOpened.Start();
        chooser.Start(25);
        event.Skip();
    });
    chooser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const bool shown =
            TakeScreenshot(g_artifacts + "/editor-context-menu.png").Differences(withoutMenu, belowTheClick) > 200;
        if (!shown && sinceOpened.Time() < std::chrono::milliseconds(kPatience).count())
            return;
        chooser.Stop();
        if (!shown) {
            ADD_FAILURE() << "the context menu never showed";
            m_sim.Char(WXK_ESCAPE);
            return;
        }
        m_sim.Char(WXK_UP);  // the last item
        m_sim.Char(WXK_RETURN);
    });
    MovePointer(click);
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(PumpUntil([&] { return m_view->GetText().find("PASTED") != std::string::npos; }))
        << "the menu's last item never pasted";

    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, WxId(res::kCmdEditCut));
    EXPECT_EQ(items[0].second, wxString::FromUTF8("切り取り"));
    EXPECT_EQ(items[1].first, WxId(res::kCmdEditPaste));
    EXPECT_EQ(items[1].second, wxString::FromUTF8("貼り付け"));
    EXPECT_TRUE(m_view->GetText().find("\r\nPASTED// line 6\r\n") != std::string::npos);
}

TEST_F(EditorWindow, TextAndEditCommands) {
    LoadScript();
    EXPECT_EQ(m_edit->GetLineCount(), 60);
    // Each line is nine characters plus CR LF, so two lines make 22.
    EXPECT_EQ(m_view->GetText().substr(0, 22), "// line 1\r\n// line 2\r\n");

    // Cut and paste commands routed to the view, as the frame does.
    m_edit->SetSelection(0, 3);
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    // Sends the command straight to the view's handlers, with no menu or key involved.
    m_view->ProcessWindowEvent(cut);
    EXPECT_EQ(m_view->GetText().substr(0, 7), "line 1\r");
    m_edit->GotoPos(m_edit->GetLength());
    wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
    m_view->ProcessWindowEvent(paste);
    EXPECT_EQ(m_view->GetText().substr(m_view->GetText().size() - 10), "line 60// ");

    m_view->ClearText();
    EXPECT_EQ(m_view->GetText(), "");
    // An empty text still counts as one line.
    EXPECT_EQ(m_edit->GetLineCount(), 1);
}

// Scripts of 10 to 10 000 lines with every line marked, scrolled to where
// the numbers gain a digit. On every numbered row the arrow's columns hold
// only the arrow and the margin's grey; the numbers end right-aligned left
// of the arrow; the text starts 5 pixels right of the margin, which widens
// with the script's line count.
TEST_F(EditorWindow, NumbersStayClearOfTheArrow) {
    const struct {
        int lines;
        int shorter;  // the last number of fewer digits; the next one has more
    } scripts[] = {{10, 9}, {100, 99}, {1000, 999}, {10000, 9999}};
    const int h = LineHeight();
    const auto isGreen = [](const Rgb& c) { return Is(c, kGreen); };
    // The digits are black on white: their ink is a dark neutral grey.
    const auto isInk = [](const Rgb& c) { return c.r == c.g && c.g == c.b && c.r < 128; };
    int previousWidth = 0;
    std::vector<wxImage> crops;
    for (const auto& script : scripts) {
        wxString text;
        for (int i = 1; i <= script.lines; ++i)
            text += wxString::Format(i < script.lines ? "// line %d\r\n" : "// line %d", i);
        m_edit->SetText(text);
        g_guide->Reset();
        g_guide->RecordStep(-1, StepType::template_, EditReplace, script.lines);
        ASSERT_EQ(g_guide->LatestStep().m_line, 0);
        m_edit->SetFirstVisibleLine(script.shorter - 4);
        PumpPending();
        const int first = m_edit->GetFirstVisibleLine();
        ASSERT_EQ(first, script.shorter - 4);
        const wxPoint origin = MarginOnScreen();
        const int height = m_margin->GetClientSize().y;
        // The margin ends where the editor's black begins: the first column
        // that is black from top to bottom.
        const auto widthIn = [&](const Screenshot& shot) {
            for (int x = 1; x < 200; ++x) {
                bool black = true;
                for (int y = 0; y < height && black; ++y)
                    black = Is(shot.At(origin.x + x, origin.y + y), kBlack);
                if (black)
                    return x;
            }
            return 0;
        };
        const std::string name = "editor-margin-" + std::to_string(script.lines) + "-lines";
        const Screenshot shot = ShotWhen(
            name, [&](const Screenshot& seen) { return widthIn(seen) > previousWidth; }, "the margin widened for " + name);
        const int width = widthIn(shot);
        EXPECT_GT(width, previousWidth) << script.lines << " lines: the margin widens with the digits";
        previousWidth = width;

        std::map<int, int> inkRight;  // per shown line number, the right edge of its digits
        for (int row = 0; row * h + h <= height && first + row < script.lines; ++row) {
            const int line = first + row + 1;
            int arrowLeft = width, arrowRight = -1, numberLeft = width, numberRight = -1;
            for (int y = row * h; y < row * h + h; ++y)
                for (int x = 0; x < width; ++x) {
                    const Rgb c = shot.At(origin.x + x, origin.y + y);
                    if (isGreen(c)) {
                        arrowLeft = std::min(arrowLeft, x);
                        arrowRight = std::max(arrowRight, x);
                    }
                    if (isInk(c)) {
                        numberLeft = std::min(numberLeft, x);
                        numberRight = std::max(numberRight, x);
                    }
                }
            ASSERT_GE(arrowRight, arrowLeft) << "line " << line << " is marked";
            ASSERT_GE(numberRight, numberLeft) << "line " << line << " has its number";
            EXPECT_LT(numberRight, arrowLeft) << "line " << line << ": the digits end left of the arrow";
            int foreign = 0;
            for (int y = row * h; y < row * h + h; ++y)
                for (int x = arrowLeft; x <= arrowRight; ++x) {
                    const Rgb c = shot.At(origin.x + x, origin.y + y);
                    foreign += !isGreen(c) && !Is(c, kGrey);
                }
            EXPECT_EQ(foreign, 0) << "line " << line << ": only arrow and grey in the arrow's columns";
            inkRight[line] = numberRight;

            int textInk = -1;
            for (int x = width; x < width + 40 && textInk < 0; ++x)
                for (int y = row * h; y < row * h + h && textInk < 0; ++y)
                    if (shot.At(origin.x + x, origin.y + y).r > 128)
                        textInk = x - width;
            EXPECT_GE(textInk, 5) << "line " << line;
            EXPECT_LE(textInk, 8) << "line " << line;
        }
        ASSERT_TRUE(inkRight.count(script.shorter) && inkRight.count(script.shorter + 1));
        EXPECT_NEAR(inkRight[script.shorter], inkRight[script.shorter + 1], 2)
            << script.shorter << " and " << script.shorter + 1 << " end at the same x";
        const wxImage kept(g_artifacts + "/" + name + ".png", wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(kept.IsOk()) << name;
        crops.push_back(kept.GetSubImage(wxRect(origin, wxSize(width + 80, 8 * h))));
    }
    // The four margins side by side, for a person to look at.
    int total = 0;
    for (const wxImage& crop : crops)
        total += crop.GetWidth() + 10;
    wxImage all(total, crops[0].GetHeight());
    all.SetRGB(wxRect(0, 0, total, crops[0].GetHeight()), 255, 255, 255);
    int x = 0;
    for (const wxImage& crop : crops) {
        all.Paste(crop, x, 0);
        x += crop.GetWidth() + 10;
    }
    EXPECT_TRUE(all.SaveFile(g_artifacts + "/editor-margins-10-to-10000.png", wxBITMAP_TYPE_PNG));
}

TEST_F(EditorWindow, MarginFollowsThePane) {
    LoadScript();
    Record({kAddition});
    m_view->ScrollToArrow();
    const auto expectInPlace = [&](const char* how, const std::function<bool()>& laidOut) {
        EXPECT_TRUE(PumpUntil(laidOut)) << how << ": the pane was never laid out anew";
        const auto inPlace = [&] {
            const wxRect margin = m_margin->GetScreenRect();
            return margin.GetPosition() == m_view->GetScreenPosition() && margin.width == Geometry().width &&
                   margin.height == m_edit->GetClientSize().y && m_edit->GetScreenPosition().x == margin.x + margin.width;
        };
        EXPECT_TRUE(PumpUntil(inPlace)) << how << ": the margin never followed the pane";
        const wxRect margin = m_margin->GetScreenRect();
        const int width = Geometry().width;
        EXPECT_EQ(margin.GetPosition(), m_view->GetScreenPosition()) << how;
        EXPECT_EQ(margin.width, width) << how;
        EXPECT_EQ(margin.height, m_edit->GetClientSize().y) << how;
        EXPECT_EQ(m_edit->GetScreenPosition().x, margin.x + width) << how;
        const Screenshot shot = Shot("editor-moved");
        EXPECT_EQ(ColourAt(shot, margin.GetPosition() + wxPoint(width - 5, 2)), Spelled(kGrey)) << how;
        EXPECT_EQ(ColourAt(shot, margin.GetBottomLeft() + wxPoint(width - 5, -2)), Spelled(kGrey)) << how;
        EXPECT_NE(ColourAt(shot, margin.GetPosition() + wxPoint(-8, 2)), Spelled(kGrey)) << how;
    };
    const int paneLeft = m_view->GetScreenPosition().x;
    m_splitter->SetSashPosition(320);
    expectInPlace("sash moved", [&] { return m_view->GetScreenPosition().x > paneLeft; });
    m_frame->SetSize(640, 300);
    expectInPlace("frame resized", [&] { return m_edit->GetScreenRect().GetBottom() < m_frame->GetScreenPosition().y + 300; });
}

TEST_F(EditorWindow, FocusGoesToTheText) {
    m_view->SetFocus();
    PumpUntil([this] { return wxWindow::FindFocus() == m_edit; });
    EXPECT_EQ(wxWindow::FindFocus(), m_edit);
}

TEST_F(EditorWindow, TextStopsAtTheLimit) {
    m_edit->SetText(wxString(1048570, 'a'));
    m_edit->GotoPos(m_edit->GetLength());
    m_edit->AddText("0123456789");
    EXPECT_EQ(m_edit->GetLength(), 1048575);
    EXPECT_EQ(m_view->GetText().substr(1048570), "01234");
    ClickInEditor(200, 0);
    m_edit->GotoPos(0);
    Type('z');
    EXPECT_EQ(m_edit->GetLength(), 1048575);
    EXPECT_EQ(m_view->GetText()[0], 'a');
}

class TestApp : public wxApp {
public:
    // Makes no window, as the fixture creates its own; returning true lets the start go on.
    bool OnInit() override { return true; }
};

}  // namespace

// Leaves main to this file, which has to set up GoogleTest and wx together.
wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    // Takes GoogleTest's own flags out of argv, so it has to run before argv[1] is read as the
    // folder.
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        g_artifacts = argv[1];
    // Starts wx in steps, because the usual wxEntry would also run the application's main loop and
    // come back only at its end.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    // Without the image handlers the screenshots could not be read from PNG nor the joined
    // pictures saved as PNG.
    wxInitAllImageHandlers();
    int result = 0;
    {
        // The loop is made active but not run, which is what Pump needs to find it. The block ends
        // loop and activator before wx is taken down below.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
