// The editor's colouring in a real window on a 10 000-line script: a
// keystroke to its repaint, beside the same editor with no lexer (floor);
// the same keystroke after a rest, while the check as the user types
// compiles the text on its thread, beside the text control alone after the
// same rest (floor); and colouring the whole script on load, beside
// Scintilla's own C++ lexer on the same text (floor). Prints each figure
// beside its floor.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>
#include <wx/utils.h>

#include "CProgrammingView.h"
#include "ExpectedScript.h"
#include "GuideState.h"
#include "TypingCheckSchedule.h"

namespace {

constexpr int kLines = 10000;
constexpr int kKeystrokes = 200;
// Each waits for the check of the one before to start: fewer of them.
constexpr int kCheckedKeystrokes = 30;
constexpr int kLoads = 7;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintRow(const char* what, double figure, double floor, const char* unit) {
    std::printf("%-44s %10.3f %-3s floor %10.3f %-3s ratio %6.2f\n", what, figure, unit, floor, unit,
                floor > 0 ? figure / floor : 0.0);
}

void Drain() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending())
        loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
}

// The guided game's script, with a Japanese comment on every block, again
// and again to 10 000 lines.
std::string LongScript() {
    GuideState guide;
    g_guideState = &guide;
    guide.RecordStep(-1, StepType::index, EditInsert, 0);
    guide.RecordStep(-1, StepType::template_, EditInsert, 45);
    guide.RecordStep(-1, StepType::index, EditInsert, 0);
    guide.RecordStep(-1, StepType::add_character, EditInsert, 8);
    std::vector<std::string> lines = ExpectedScriptOf(guide).lines;
    g_guideState = nullptr;
    lines.push_back("; キャラクタを動かす /* ここまで */");
    std::string text;
    for (int n = 0; n < kLines; ++n) {
        std::string line = lines[static_cast<std::size_t>(n) % lines.size()];
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line + "\r\n";
    }
    return text;
}

// Typing one character in the middle of the view and seeing it: the text
// put in, the styling it asks for, and the paint, each keystroke.
double KeystrokeMs(wxStyledTextCtrl& edit) {
    const int line = kLines / 2;
    edit.ScrollToLine(line - 10);
    edit.GotoPos(edit.GetLineEndPosition(line));
    edit.Update();
    Drain();
    std::vector<double> times;
    for (int i = 0; i < kKeystrokes; ++i) {
        const auto start = Clock::now();
        edit.AddText(i % 2 ? ")" : "\"");
        edit.Update();
        times.push_back(Ms(Clock::now() - start));
        Drain();
    }
    return Median(times);
}

// The same keystroke once the editor has stood still long enough for its
// check as the user types to start: the worker compiles the whole text
// meanwhile, and the last check's underlines stand on the text. A keystroke
// after a rest costs more than one in a run of typing, whatever the editor
// does, so its floor rests as long.
double RestedKeystrokeMs(wxStyledTextCtrl& edit, double* worst) {
    const int line = kLines / 2;
    edit.ScrollToLine(line - 10);
    edit.GotoPos(edit.GetLineEndPosition(line));
    edit.Update();
    std::vector<double> times;
    for (int i = 0; i < kCheckedKeystrokes; ++i) {
        // The pause is the check's own: it starts only once typing rests.
        const auto rested = Clock::now() + TypingCheckSchedule::kQuiet + std::chrono::milliseconds(30);
        while (Clock::now() < rested) {
            Drain();
            wxMilliSleep(2);
        }
        Drain();
        const auto start = Clock::now();
        edit.AddText(i % 2 ? ")" : "\"");
        edit.Update();
        times.push_back(Ms(Clock::now() - start));
    }
    *worst = *std::max_element(times.begin(), times.end());
    return Median(times);
}

// Colouring the whole text afresh, as a load does.
double WholeColouringMs(wxStyledTextCtrl& edit) {
    std::vector<double> times;
    for (int i = 0; i < kLoads; ++i) {
        edit.ClearDocumentStyle();
        const auto start = Clock::now();
        edit.Colourise(0, -1);
        times.push_back(Ms(Clock::now() - start));
        if (edit.GetEndStyled() < edit.GetLength())
            std::fprintf(stderr, "the whole text was not coloured: %d of %d\n", edit.GetEndStyled(), edit.GetLength());
    }
    return Median(times);
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        const wxString script = wxString::FromUTF8(LongScript());
        GuideState guide;
        g_guideState = &guide;

        auto* frame = new wxFrame(nullptr, wxID_ANY, "colouring bench", wxPoint(0, 0), wxSize(900, 700));
        auto* view = new CProgrammingView(frame, guide);
        frame->Show();
        Drain();
        wxStyledTextCtrl& coloured = view->TextCtrl();
        coloured.SetText(script);
        const double colouredKey = KeystrokeMs(coloured);
        view->SetScript(script.utf8_string());
        double checkedWorst = 0;
        const double checkedKey = RestedKeystrokeMs(coloured, &checkedWorst);
        coloured.SetText(script);
        const double colouredLoad = WholeColouringMs(coloured);

        // The same editor, uncoloured, and with Scintilla's own lexer.
        coloured.SetText(script);
        coloured.SetLexer(wxSTC_LEX_NULL);
        const double plainKey = KeystrokeMs(coloured);
        coloured.SetText(script);
        coloured.SetLexer(wxSTC_LEX_CPP);
        const double cppLoad = WholeColouringMs(coloured);

        // The floor of the rested keystroke: the editor's text control
        // alone, with neither lexer nor check.
        view->Hide();
        auto* bare = new wxStyledTextCtrl(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize());
        bare->StyleSetFont(wxSTC_STYLE_DEFAULT, coloured.StyleGetFont(wxSTC_STYLE_DEFAULT));
        bare->StyleClearAll();
        bare->SetEOLMode(wxSTC_EOL_CRLF);
        bare->SetText(script);
        Drain();
        double bareWorst = 0;
        const double bareRested = RestedKeystrokeMs(*bare, &bareWorst);

        PrintRow("keystroke to repaint, 10 000 lines", colouredKey, plainKey, "ms");
        PrintRow("keystroke to repaint, 10 000 lines, check on", checkedKey, bareRested, "ms");
        PrintRow("  its slowest keystroke", checkedWorst, bareWorst, "ms");
        PrintRow("colouring 10 000 lines on load", colouredLoad, cppLoad, "ms");
        frame->Destroy();
        Drain();
        g_guideState = nullptr;
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
