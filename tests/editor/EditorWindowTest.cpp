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

#include "CLineWnd.h"
#include "CProgrammingView.h"
#include <wx/stc/stc.h>
#include "GuideState.h"
#include "LineMarginGeometry.h"

namespace {

// Folder for the screenshots; main replaces it with the first argument that GoogleTest leaves
// over.
std::string g_artifacts = ".";

// Most checks compare these for equality, so the screen has to show colours exactly, without
// rounding to a smaller palette.
const wxColour kGrey(200, 200, 200);
const wxColour kRed(255, 0, 0);
const wxColour kGreen(0, 160, 0);
const wxColour kBlue(0, 0, 255);

// Turns the event loop by hand, since no main loop runs during the tests. Each round handles the
// waiting system events, then the queued ones, then idle work. The loop body runs at least once
// even for a time of 0, and a loop has to be active, which main sees to.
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

// A failed ASSERT leaves only this function, so the calling test goes on after a failed command,
// with the failure recorded.
void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// Waits first, so that pending repaints reach the screen. The picture shows the root window, so
// its pixels have screen coordinates. On failure the image is not valid, which callers test with
// IsOk.
wxImage Screenshot(const std::string& name) {
    Pump(150);
    const std::string path = g_artifacts + "/" + name + ".png";
    if (std::system(("import -window root " + path).c_str()) != 0)
        return wxImage();
    return wxImage(path, wxBITMAP_TYPE_PNG);
}

wxColour PixelAt(const wxImage& image, wxPoint p) {
    return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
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
    g_guideState->Reset();
    g_guideState->RecordStep(-1, StepType::index, EditInsert, 0);
    g_guideState->RecordStep(-1, StepType::template_, EditInsert, 45);
    g_guideState->RecordStep(-1, StepType::index, EditInsert, 0);
    for (const Visit& visit : visits)
        g_guideState->RecordStep(visit.object, visit.type, visit.mode, visit.lines);
}

// The latest step is a green 4-line replace at line 37.
void RecordGreen() { Record({kAddCharacter, kDispCharacter, kChangeMoveCamera}); }
// The latest step is a red insert at line 23.
void RecordRed() { Record({kAddCharacter}); }
// The latest step is a blue 4-line delete at line 43.
void RecordBlue() { Record({kAddCharacter, kDispCharacter, kEraseCharacter}); }

// Builds the frame, the view and the guide state anew for each test, so scroll position, text and
// history do not carry over. Tests set a text and a history, act on the view or through simulated
// input, let events run with Pump, and then read the control, the paint counter or a screenshot.
class EditorWindow : public testing::Test {
protected:
    void SetUp() override {
        // Has to exist before the view, which is given a reference to it.
        g_guideState = new GuideState;
        // Laid out as in the main frame: the editor is the right pane of a splitter.
        m_frame = new wxFrame(nullptr, wxID_ANY, "LumoEditorTest", wxPoint(0, 0), wxSize(720, 440));
        m_splitter = new wxSplitterWindow(m_frame, wxID_ANY);
        auto* guide = new wxPanel(m_splitter);
        m_view = new CProgrammingView(m_splitter, *g_guideState);
        m_splitter->SplitVertically(guide, m_view, 200);
        m_edit = &m_view->TextCtrl();
        m_frame->Show();
        m_frame->Raise();
        // The window needs its real size on screen before the view does its initial update.
        Pump(300);
        m_view->OnInitialUpdate();
        // The view does not hand out its margin, so it is looked up by type among the children.
        for (wxWindow* child : m_view->GetChildren())
            if (auto* margin = dynamic_cast<CLineWnd*>(child))
                m_margin = margin;
        ASSERT_NE(m_margin, nullptr);
        // Skip passes the event on to the margin's own paint handling; without it the counter
        // would work but the margin would stay undrawn.
        m_margin->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            event.Skip();
        });
        Pump(100);
    }

    void TearDown() override {
        m_frame->Destroy();
        // Destroy only queues a top-level window for deletion. The frame has to be really gone
        // before the guide state that its view refers to is deleted.
        Pump(100);
        delete g_guideState;
        g_guideState = nullptr;
    }

    void LoadScript() {
        m_edit->SetText(SixtyLines());
        m_edit->GotoPos(0);
        Pump(150);
    }

    int LineHeight() const { return m_edit->TextHeight(0); }
    wxPoint MarginOnScreen() const { return m_margin->ClientToScreen(wxPoint(0, 0)); }
    // Top of the i-th visible row of the editor's text, in screen coordinates.
    int EditorRowTop(int row) const {
        const int line = m_edit->GetFirstVisibleLine() + row;
        return m_edit->ClientToScreen(m_edit->PointFromPosition(m_edit->PositionFromLine(line))).y;
    }
    wxPoint InEditor(int x, int row) const {
        // The row's offset is measured from the margin's top, which works because margin and
        // editor begin at the same height. Half a line more lands in the middle of the row.
        return m_edit->ClientToScreen(wxPoint(x, 0)) + wxPoint(0, EditorRowTop(row) - MarginOnScreen().y + LineHeight() / 2);
    }
    // Where the margin's parts should stand for the script shown.
    MarginGeometry Geometry() const {
        // Worked out from the present line count, so the points tested move along when the margin
        // widens for more digits.
        return LineMarginGeometry(m_edit->GetLineCount(), m_margin->m_nDigitWidth, m_margin->m_nTextLeft);
    }
    // A point inside the arrow's shaft beside the given visible row.
    wxPoint ArrowShaft(int row) const {
        // Three pixels in from the arrow's left edge, at half the height of the row.
        return MarginOnScreen() + wxPoint(Geometry().arrowLeft + 3, row * LineHeight() + LineHeight() / 2);
    }

    // The first click activates the window, and the theme then animates the
    // change for a moment, redrawing the whole window on every frame; wait
    // until that has passed.
    // The text is white on black and starts 5 pixels right of the margin.
    void ExpectWhiteOnBlackFiveRightOfTheMargin(const wxImage& shot) const {
        // Looks at the first visible row only. Columns are walked from left to right, so the first
        // bright pixel found is the leftmost ink of the text.
        const wxPoint pane = m_view->ClientToScreen(wxPoint(0, 0));
        const int h = LineHeight();
        const int margin = m_margin->GetSize().x;
        int firstInk = -1;
        bool white = false;
        for (int x = margin; x < margin + 170; ++x)
            for (int y = 0; y < h; ++y) {
                const wxColour c = PixelAt(shot, pane + wxPoint(x, y));
                if (c.Red() > 128 && firstInk < 0)
                    firstInk = x;
                white = white || (c.Red() > 230 && c.Green() > 230 && c.Blue() > 230);
            }
        // The text starts at 5; up to 3 pixels more are allowed for the blank that the first
        // letter has on its left.
        EXPECT_GE(firstInk, margin + 5);
        EXPECT_LE(firstInk, margin + 8);
        EXPECT_TRUE(white);
        // One point lies between the margin and the text, the other far right of the short line;
        // both have to show bare background.
        EXPECT_EQ(PixelAt(shot, pane + wxPoint(margin + 2, h / 2)), *wxBLACK);
        EXPECT_EQ(PixelAt(shot, pane + wxPoint(margin + 370, h / 2)), *wxBLACK);
    }

    // The long wait at the end lets the redraws that follow the window's activation pass, as they
    // would otherwise count in m_paints.
    void ClickInEditor(int x, int row) {
        m_sim.MouseMove(InEditor(x, row));
        Pump(50);
        m_sim.MouseClick();
        Pump(800);
    }

    wxFrame* m_frame = nullptr;
    wxSplitterWindow* m_splitter = nullptr;
    CProgrammingView* m_view = nullptr;
    wxStyledTextCtrl* m_edit = nullptr;
    CLineWnd* m_margin = nullptr;
    // Runs on through the whole test, so a test sets it to 0 right before the action it wants to
    // measure.
    int m_paints = 0;
    wxUIActionSimulator m_sim;
};

// The pixels of the margin row that shows the number of a visible line.
struct Row {
    std::vector<unsigned char> rgb;
    friend bool operator==(const Row& a, const Row& b) { return a.rgb == b.rgb; }
};

// Lays the pixels out row by row as plain bytes, so two pictures are equal only if each pixel
// matches. They compare sensibly only when taken with the same height and width.
Row RowImage(const wxImage& shot, wxPoint origin, int top, int height, int width) {
    Row row;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < width; ++x)
            for (unsigned char c : {shot.GetRed(origin.x + x, origin.y + y), shot.GetGreen(origin.x + x, origin.y + y),
                                    shot.GetBlue(origin.x + x, origin.y + y)})
                row.rgb.push_back(c);
    return row;
}

TEST_F(EditorWindow, MarginIsPlainGreyUntilAStepIsRecorded) {
    LoadScript();
    // Away from the top, so that a wrong scroll in either direction would show.
    m_edit->LineScroll(0, 10);
    Pump(150);
    m_paints = 0;
    m_view->ScrollToArrow();
    Pump(150);
    EXPECT_EQ(m_paints, 0) << "no step: ScrollToArrow does nothing at all";
    EXPECT_EQ(m_edit->GetFirstVisibleLine(), 10);
    m_view->OnInitialUpdate();
    EXPECT_GE(m_paints, 1) << "the initial update repaints";

    const wxImage shot = Screenshot("editor-no-step");
    ASSERT_TRUE(shot.IsOk());
    const wxPoint origin = MarginOnScreen();
    // Samples each third row and each second column. ASSERT ends the test at the first wrong pixel
    // instead of reporting hundreds.
    for (int y = 0; y < m_margin->GetClientSize().y; y += 3)
        for (int x = 0; x < m_margin->GetClientSize().x; x += 2)
            ASSERT_EQ(PixelAt(shot, origin + wxPoint(x, y)), kGrey) << x << "," << y;
}

TEST_F(EditorWindow, ScrollToArrowPutsTheTargetFourLinesBelowTheTopInTheStepsColour) {
    LoadScript();
    struct Shown {
        const char* name;
        void (*record)();
        int target;
        int span;
        wxColour colour;
    };
    const Shown shown[] = {
        {"editor-green-arrow", RecordGreen, 37, 4, kGreen},
        {"editor-red-arrow", RecordRed, 23, 1, kRed},
        {"editor-blue-arrow", RecordBlue, 43, 4, kBlue},
    };
    std::vector<wxImage> crops;
    for (const Shown& s : shown) {
        s.record();
        // Makes sure of the guide's own answer first, so that a wrong line there is not taken for
        // a scrolling error.
        ASSERT_EQ(g_guideState->LatestStep().m_line, s.target);
        m_paints = 0;
        m_view->ScrollToArrow();
        EXPECT_GE(m_paints, 1) << s.name;
        // For the three steps the top line becomes 33, 19 and 39.
        EXPECT_EQ(m_edit->GetFirstVisibleLine(), s.target - 4) << s.name;

        const wxImage shot = Screenshot(s.name);
        ASSERT_TRUE(shot.IsOk());
        // The target stands in row 4, as four lines are above it. A span of 4 fills rows 4 to 7,
        // so rows 3 and 8 must not show the colour.
        for (int row = 4; row < 4 + s.span; ++row)
            EXPECT_EQ(PixelAt(shot, ArrowShaft(row)), s.colour) << s.name << " row " << row;
        EXPECT_NE(PixelAt(shot, ArrowShaft(3)), s.colour) << s.name << " above the marked lines";
        EXPECT_NE(PixelAt(shot, ArrowShaft(4 + s.span)), s.colour) << s.name << " below the marked lines";
        // 14 pixels in is near the tip. Just below the last marked line the margin has to be grey
        // there, while the middle of the target line is coloured, so the arrow points at the line
        // and not at its edge.
        const int nearTip = Geometry().arrowLeft + 14;
        EXPECT_EQ(PixelAt(shot, MarginOnScreen() + wxPoint(nearTip, (4 + s.span) * LineHeight() + 2)), kGrey);
        // The arrow's tip stands at the middle of the line.
        EXPECT_EQ(PixelAt(shot, MarginOnScreen() + wxPoint(nearTip, 4 * LineHeight() + LineHeight() / 2)), s.colour);
        ExpectWhiteOnBlackFiveRightOfTheMargin(shot);
        // The screenshot shows the whole screen; only the frame's part goes into the picture for
        // viewing.
        crops.push_back(shot.GetSubImage(wxRect(m_frame->GetScreenPosition(), m_frame->GetSize())));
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
    Pump(100);
    g_guideState->Reset();
    g_guideState->RecordStep(-1, StepType::template_, EditInsert, 45);  // red at line 0
    m_view->ScrollToArrow();
    EXPECT_EQ(m_edit->GetFirstVisibleLine(), 0) << "asks for -24, stays at the top";

    // The last line may reach the top of the view.
    m_edit->LineScroll(0, 1000);
    // Lines count from 0, so 59 is the last of the 60.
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
    ASSERT_TRUE(g_guideState->LatestStepHasNoArrow());
    // Lets the repaints of the scroll above happen before the count starts.
    Pump(150);
    m_paints = 0;
    m_view->ScrollToArrow();
    EXPECT_EQ(m_edit->GetFirstVisibleLine(), 12);
    EXPECT_GE(m_paints, 1);
    const wxImage shot = Screenshot("editor-no-arrow");
    for (int row = 0; row < 10; ++row)
        EXPECT_NE(PixelAt(shot, ArrowShaft(row)), kRed) << row;
}

// Numbers start at the first visible line's number and their rows are the
// editor's rows, through every kind of vertical scroll.
TEST_F(EditorWindow, NumbersStayAlignedWithTheEditorsLines) {
    LoadScript();
    Record({kAddition});
    m_view->ScrollToArrow();
    const int h = LineHeight();
    // One row fewer than fits, so that a row cut off at the bottom is not compared.
    const int rows = m_margin->GetClientSize().y / h - 1;
    ASSERT_GE(rows, 15);

    // Every number as the margin shows it at the top, from 1 to 30.
    std::map<int, Row> numberImages;
    // Each pass puts another stretch of numbers on top and files the picture of each row under its
    // one-based number. Only the columns up to numbersRight are taken, so a picture holds the
    // number alone.
    for (int first = 0; first < 30; first += rows) {
        m_edit->LineScroll(0, first - m_edit->GetFirstVisibleLine());
        const wxImage shot = Screenshot("editor-numbers");
        for (int row = 0; row < rows; ++row)
            numberImages.emplace(first + row + 1, RowImage(shot, MarginOnScreen(), row * h, h, Geometry().numbersRight));
    }
    // Proves that the pictures tell numbers apart. If the margin drew nothing, all rows would look
    // alike and the later comparisons would pass for nothing.
    EXPECT_FALSE(numberImages.at(1) == numberImages.at(2));
    EXPECT_FALSE(numberImages.at(12) == numberImages.at(21));

    // Compares three things for each of eight rows or for the view: the margin's row height
    // against the editor's line position, the number shown against its reference picture, and the
    // presence of text ink in the first row.
    const auto expectAligned = [&](const char* how) {
        const int first = m_edit->GetFirstVisibleLine();
        const wxImage shot = Screenshot("editor-scrolled");
        const wxPoint origin = MarginOnScreen();
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(origin.y + row * h, EditorRowTop(row)) << how << " row " << row;
            const auto expected = numberImages.find(first + row + 1);
            // Numbers beyond the reference pictures are skipped; the position check above still
            // covers those rows.
            if (expected != numberImages.end()) {
                EXPECT_TRUE(RowImage(shot, origin, row * h, h, Geometry().numbersRight) == expected->second)
                    << how << ": row " << row << " should show " << first + row + 1;
            }
        }
        // The editor's text itself lies on the same rows: its first row has ink.
        bool ink = false;
        for (int x = 36; x < 120 && !ink; ++x)
            for (int y = 0; y < h && !ink; ++y)
                ink = PixelAt(shot, m_edit->ClientToScreen(wxPoint(x, 0)) + wxPoint(0, y)).Red() > 128;
        EXPECT_TRUE(ink) << how;
    };

    // Back to the top, so that the wheel has room to scroll down.
    m_edit->LineScroll(0, -m_edit->GetFirstVisibleLine());
    Pump(100);
    m_sim.MouseMove(InEditor(200, 5));
    Pump(50);
    // In X the wheel is a pair of buttons: 5 turns down and 4 turns up.
    Shell("xdotool click 5");
    Pump(300);
    EXPECT_GT(m_edit->GetFirstVisibleLine(), 0) << "the wheel scrolls";
    expectAligned("wheel down");

    Shell("xdotool click 4");
    Pump(300);
    expectAligned("wheel up");

    const int beforeMarginWheel = m_edit->GetFirstVisibleLine();
    // Over the margin the system sends the wheel event to another window than the text, so it has
    // to be passed on to scroll the script.
    m_sim.MouseMove(MarginOnScreen() + wxPoint(15, 5 * h));
    Pump(50);
    Shell("xdotool click 5");
    Pump(300);
    EXPECT_GT(m_edit->GetFirstVisibleLine(), beforeMarginWheel) << "the wheel over the margin scrolls the text";
    expectAligned("wheel over the margin");

    m_edit->LineScroll(0, 7);
    Pump(100);
    expectAligned("LineScroll 7");

    m_edit->LineScroll(0, -2);
    Pump(100);
    expectAligned("LineScroll -2");
}

TEST_F(EditorWindow, TypingWithinALineRepaintsNothingEnterRepaints) {
    LoadScript();
    RecordRed();
    ClickInEditor(200, 2);
    m_edit->LineEnd();
    Pump(100);
    const int lines = m_edit->GetLineCount();

    m_paints = 0;
    m_sim.Char('x');
    Pump(300);
    EXPECT_TRUE(m_view->GetText().find("// line 3x\r\n") != std::string::npos);
    EXPECT_EQ(m_paints, 0) << "a character within a line";
    // The text has changed, yet the control must not stay marked as modified.
    EXPECT_FALSE(m_edit->IsModified());

    m_sim.Char(WXK_TAB);
    Pump(300);
    EXPECT_TRUE(m_view->GetText().find("// line 3x\t\r\n") != std::string::npos) << "a tab is text";
    EXPECT_EQ(m_paints, 0) << "a tab within a line";
    m_sim.Char(WXK_BACK);
    Pump(200);
    EXPECT_FALSE(m_edit->GetModify());

    m_sim.Char(WXK_RETURN);
    Pump(300);
    EXPECT_EQ(m_edit->GetLineCount(), lines + 1);
    EXPECT_TRUE(m_view->GetText().find("// line 3x\r\n\r\n// line 4") != std::string::npos);
    EXPECT_GE(m_paints, 1) << "a new line";
    EXPECT_FALSE(m_edit->IsModified());
    EXPECT_FALSE(m_edit->GetModify());

    m_paints = 0;
    // Deletes the line end just typed. Lines below move up and get other numbers, so this has to
    // repaint as well.
    m_sim.Char(WXK_BACK);
    Pump(300);
    EXPECT_EQ(m_edit->GetLineCount(), lines);
    EXPECT_GE(m_paints, 1) << "a line joined";
}

TEST_F(EditorWindow, PasteThatKeepsTheLineCountRepaintsNothing) {
    LoadScript();
    RecordRed();
    ClickInEditor(200, 1);
    const auto setClipboard = [](const char* text) {
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes over the data object and deletes it, so it must not be freed here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    };
    setClipboard("abc");
    m_edit->SetSelection(m_edit->PositionFromLine(1), m_edit->PositionFromLine(1) + 2);
    Pump(100);
    m_paints = 0;
    m_sim.Char('v', wxMOD_CONTROL);
    Pump(300);
    EXPECT_TRUE(m_view->GetText().find("\r\nabc line 2\r\n") != std::string::npos);
    EXPECT_EQ(m_paints, 0);

    // Line feeds on the clipboard arrive as the editor's CR LF.
    setClipboard("p\nq");
    // The caret stands behind "abc" after the first paste, so "p" joins that line and "q" begins a
    // new one: 60 lines become 61.
    m_sim.Char('v', wxMOD_CONTROL);
    Pump(300);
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
    // Something to paste from the primary selection, served for a few seconds.
    Shell("(printf PRIMARY | timeout 8 xclip -quiet -selection primary >/dev/null 2>&1 &)");
    Pump(300);
    // Checks that the primary selection really holds text. With nothing there to paste, the middle
    // click would change nothing in any case.
    Shell("test \"$(xclip -o -selection primary)\" = PRIMARY");
    // Row 8 is away from the caret in row 3, so a caret moved by the click would be noticed.
    m_sim.MouseMove(InEditor(120, 8));
    Pump(50);
    m_sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    Pump(400);
    EXPECT_EQ(m_view->GetText(), before);
    EXPECT_EQ(m_edit->GetCurrentPos(), caret);
}

TEST_F(EditorWindow, ContextMenuHoldsCutAndPasteAndPastesAtTheCaret) {
    LoadScript();
    RecordRed();
    ClickInEditor(200, 0);
    // Puts the caret in another line than the right click below, which shows that the paste goes
    // to the caret and not to the mouse.
    m_edit->GotoPos(m_edit->PositionFromLine(5));
    Pump(100);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("PASTED"));
    wxTheClipboard->Close();

    std::vector<std::pair<int, wxString>> items;
    wxTimer chooser;
    // The items are read off the event while the menu is open; the test body has no menu object of
    // its own to ask.
    m_view->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        if (event.GetMenu())
            for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
                items.emplace_back(item->GetId(), item->GetItemLabel());
        // The open menu holds up the code that shows it, so the keys have to come from a timer.
        // The 400 ms give it time to be drawn for the screenshot.
        chooser.StartOnce(400);
        event.Skip();
    });
    chooser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        Screenshot("editor-context-menu");
        m_sim.Char(WXK_UP);  // the last item
        wxMilliSleep(100);
        m_sim.Char(WXK_RETURN);
    });
    m_sim.MouseMove(InEditor(150, 10));
    Pump(50);
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Pump(1500);

    ASSERT_EQ(items.size(), 2u);
    // The mask clears the top bit of a 16-bit number: 57635 becomes 24867, and 57637 below becomes
    // 24869.
    EXPECT_EQ(items[0].first, 57635 & 0x7FFF);
    EXPECT_EQ(items[0].second, wxString::FromUTF8("切り取り"));
    EXPECT_EQ(items[1].first, 57637 & 0x7FFF);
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
    const auto isGreen = [](const wxColour& c) { return c == kGreen; };
    // The digits are black on white: their ink is a dark neutral grey.
    const auto isInk = [](const wxColour& c) {
        return c.Red() == c.Green() && c.Green() == c.Blue() && c.Red() < 128;
    };
    int previousWidth = 0;
    std::vector<wxImage> crops;
    for (const auto& script : scripts) {
        wxString text;
        for (int i = 1; i <= script.lines; ++i)
            text += wxString::Format(i < script.lines ? "// line %d\r\n" : "// line %d", i);
        m_edit->SetText(text);
        g_guideState->Reset();
        // A replace that covers the whole script puts a green arrow beside each line, so each
        // number shown has one next to it.
        g_guideState->RecordStep(-1, StepType::template_, EditReplace, script.lines);
        ASSERT_EQ(g_guideState->LatestStep().m_line, 0);
        // Zero-based, so for 10 lines the top line is 5, which is shown as number 6. The 9 then
        // stands in row 3 and the 10 in row 4, both in one picture.
        m_edit->SetFirstVisibleLine(script.shorter - 4);
        Pump(200);
        const int first = m_edit->GetFirstVisibleLine();
        ASSERT_EQ(first, script.shorter - 4);
        const wxImage shot = Screenshot("editor-margin-" + std::to_string(script.lines) + "-lines");
        ASSERT_TRUE(shot.IsOk());
        const wxPoint origin = MarginOnScreen();
        const int height = m_margin->GetClientSize().y;

        // The margin ends where the editor's black begins: the first column
        // that is black from top to bottom.
        int width = 0;
        // The width is measured in the picture and not asked from the geometry code, so an error
        // there cannot hide itself. The text begins a few pixels further in, so the column right
        // after the margin is black all the way down.
        for (int x = 1; x < 200 && width == 0; ++x) {
            bool black = true;
            for (int y = 0; y < height && black; ++y)
                black = PixelAt(shot, origin + wxPoint(x, y)) == *wxBLACK;
            if (black)
                width = x;
        }
        EXPECT_GT(width, previousWidth) << script.lines << " lines: the margin widens with the digits";
        previousWidth = width;

        std::map<int, int> inkRight;  // per shown line number, the right edge of its digits
        // Takes only rows that fit whole and lines that exist; the script of 10 lines gives five
        // rows.
        for (int row = 0; row * h + h <= height && first + row < script.lines; ++row) {
            const int line = first + row + 1;
            // The edges start out the wrong way round, so a row without an arrow or without a
            // number fails the two ASSERTs below instead of passing with made-up values.
            int arrowLeft = width, arrowRight = -1, numberLeft = width, numberRight = -1;
            for (int y = row * h; y < row * h + h; ++y)
                for (int x = 0; x < width; ++x) {
                    const wxColour c = PixelAt(shot, origin + wxPoint(x, y));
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
                    const wxColour c = PixelAt(shot, origin + wxPoint(x, y));
                    // Counts a pixel that is neither arrow nor background, such as part of a digit
                    // reaching under the arrow.
                    foreign += !isGreen(c) && c != kGrey;
                }
            EXPECT_EQ(foreign, 0) << "line " << line << ": only arrow and grey in the arrow's columns";
            inkRight[line] = numberRight;

            int textInk = -1;
            // Walks columns first, so the result is the leftmost ink, counted from the margin's
            // edge. It stays -1, and fails, if the row shows no text.
            for (int x = width; x < width + 40 && textInk < 0; ++x)
                for (int y = row * h; y < row * h + h && textInk < 0; ++y)
                    if (PixelAt(shot, origin + wxPoint(x, y)).Red() > 128)
                        textInk = x - width;
            EXPECT_GE(textInk, 5) << "line " << line;
            EXPECT_LE(textInk, 8) << "line " << line;
        }
        // Reading a map through [] would add a 0 for a number that was not shown, so both entries
        // are checked first.
        ASSERT_TRUE(inkRight.count(script.shorter) && inkRight.count(script.shorter + 1));
        // The two numbers end in 9 and 0, whose shapes reach differently far to the right; hence
        // the 2 pixels.
        EXPECT_NEAR(inkRight[script.shorter], inkRight[script.shorter + 1], 2)
            << script.shorter << " and " << script.shorter + 1 << " end at the same x";
        // The same eight rows for each script, so that the crops share one height, and 80 pixels
        // of text beside the margin.
        crops.push_back(shot.GetSubImage(wxRect(origin, wxSize(width + 80, 8 * h))));
    }
    // The four margins side by side, for a person to look at.
    int total = 0;
    // The 10 extra pixels after each crop stay white and separate the margins.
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
    // A step without an arrow, so the right part of the margin stays plain grey and can be sampled
    // below.
    Record({kAddition});
    m_view->ScrollToArrow();
    // Checks the layout twice: by what the windows report, and by pixels just inside the margin's
    // right edge at its top and bottom. A point 8 pixels left of it must not be grey, so no margin
    // is left behind at the old place.
    const auto expectInPlace = [&](const char* how) {
        Pump(300);
        const wxRect margin = m_margin->GetScreenRect();
        const int width = Geometry().width;
        EXPECT_EQ(margin.GetPosition(), m_view->GetScreenPosition()) << how;
        EXPECT_EQ(margin.width, width) << how;
        // The client height leaves out a horizontal scroll bar, so the margin ends where the text
        // does.
        EXPECT_EQ(margin.height, m_edit->GetClientSize().y) << how;
        EXPECT_EQ(m_edit->GetScreenPosition().x, margin.x + width) << how;
        const wxImage shot = Screenshot("editor-moved");
        EXPECT_EQ(PixelAt(shot, margin.GetPosition() + wxPoint(width - 5, 2)), kGrey) << how;
        EXPECT_EQ(PixelAt(shot, margin.GetBottomLeft() + wxPoint(width - 5, -2)), kGrey) << how;
        EXPECT_NE(PixelAt(shot, margin.GetPosition() + wxPoint(-8, 2)), kGrey) << how;
    };
    // The sash shifts the pane sideways; the frame's new size then changes its height too.
    m_splitter->SetSashPosition(320);
    expectInPlace("sash moved");
    m_frame->SetSize(640, 300);
    expectInPlace("frame resized");
}

TEST_F(EditorWindow, FocusGoesToTheText) {
    m_view->SetFocus();
    Pump(200);
    // The view has to pass the focus on to the text control, where typing goes.
    EXPECT_EQ(wxWindow::FindFocus(), m_edit);
}

TEST_F(EditorWindow, TextStopsAtTheLimit) {
    // Leaves room for five characters below the limit of 1048575, so of the ten digits only 01234
    // get in.
    m_edit->SetText(wxString(1048570, 'a'));
    m_edit->GotoPos(m_edit->GetLength());
    m_edit->AddText("0123456789");
    EXPECT_EQ(m_edit->GetLength(), 1048575);
    EXPECT_EQ(m_view->GetText().substr(1048570), "01234");
    ClickInEditor(200, 0);
    m_edit->GotoPos(0);
    // Typing goes another way than AddText and has to meet the same limit. The first character
    // still being "a" shows that the key was dropped and pushed nothing out at the end.
    m_sim.Char('z');
    Pump(200);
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
