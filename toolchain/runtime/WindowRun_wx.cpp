#include "WindowRun.h"

#include <wx/evtloop.h>
#include <wx/wx.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <set>

#include "Cp932Text.h"
#include "Interpreter.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest the window waits for events at a time, and so how late it may
// see a close request sent as a signal.
constexpr unsigned long kEventSliceMs = 50;

// SIGTERM is the close request of whoever started the game (the compiler
// library sends it when a newer run starts). It takes the way of a click on
// the window's close box, so that the script's onexit sees it too.
volatile sig_atomic_t g_closeSignalled = 0;

extern "C" void NoteCloseSignal(int) { g_closeSignalled = 1; }

void CatchCloseSignal() {
    struct sigaction action {};
    action.sa_handler = NoteCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

struct KeyRow {
    int wxKey;
    int virtualKey;
};

// wx key codes and the Windows virtual-key numbers scripts test; letters
// and digits have the same number in both.
constexpr KeyRow kKeys[] = {
    {WXK_BACK, 0x08},     {WXK_TAB, 0x09},       {WXK_RETURN, 0x0D},   {WXK_NUMPAD_ENTER, 0x0D},
    {WXK_SHIFT, 0x10},    {WXK_CONTROL, 0x11},   {WXK_RAW_CONTROL, 0x11}, {WXK_ALT, 0x12},
    {WXK_ESCAPE, 0x1B},   {WXK_SPACE, 0x20},     {WXK_PAGEUP, 0x21},   {WXK_PAGEDOWN, 0x22},
    {WXK_END, 0x23},      {WXK_HOME, 0x24},      {WXK_LEFT, 0x25},     {WXK_UP, 0x26},
    {WXK_RIGHT, 0x27},    {WXK_DOWN, 0x28},      {WXK_INSERT, 0x2D},   {WXK_DELETE, 0x2E},
    {WXK_NUMPAD_LEFT, 0x25}, {WXK_NUMPAD_UP, 0x26}, {WXK_NUMPAD_RIGHT, 0x27}, {WXK_NUMPAD_DOWN, 0x28},
    {WXK_F1, 0x70},       {WXK_F2, 0x71},        {WXK_F3, 0x72},       {WXK_F4, 0x73},
    {WXK_F5, 0x74},       {WXK_F6, 0x75},        {WXK_F7, 0x76},       {WXK_F8, 0x77},
    {WXK_F9, 0x78},       {WXK_F10, 0x79},       {WXK_F11, 0x7A},      {WXK_F12, 0x7B},
};

int VirtualKey(int wxKey) {
    if ((wxKey >= 'A' && wxKey <= 'Z') || (wxKey >= '0' && wxKey <= '9'))
        return wxKey;
    if (wxKey >= 'a' && wxKey <= 'z')
        return wxKey - 'a' + 'A';
    for (const KeyRow& row : kKeys)
        if (row.wxKey == wxKey)
            return row.virtualKey;
    return -1;
}

wxString FromCp932(const std::string& cp932) { return wxString::FromUTF8(Cp932ToUtf8(cp932).value_or(cp932)); }

class PicturePanel : public wxPanel {
public:
    PicturePanel(wxWindow* parent, std::set<int>& keys) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), m_keys(keys) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (m_bitmap.IsOk())
                dc.DrawBitmap(m_bitmap, 0, 0);
        });
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            if (const int vk = VirtualKey(e.GetKeyCode()); vk >= 0)
                m_keys.insert(vk);
        });
        Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
            if (const int vk = VirtualKey(e.GetKeyCode()); vk >= 0)
                m_keys.erase(vk);
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            m_keys.clear();
            e.Skip();
        });
    }

    void Show(const Image& image) {
        wxImage picture(image.width, image.height, const_cast<unsigned char*>(image.rgb.data()), true);
        m_bitmap = wxBitmap(picture);
        Refresh(false);
        Update();
    }

private:
    std::set<int>& m_keys;
    wxBitmap m_bitmap;
};

class WindowHost : public Host {
public:
    explicit WindowHost(wxGUIEventLoop& loop) : m_loop(loop) {
        m_frame = new wxFrame(nullptr, wxID_ANY, "HSP 3", wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX));
        m_panel = new PicturePanel(m_frame, m_keys);
        m_frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            if (m_catchClose && e.CanVeto()) {
                m_closeAsked = true;
                e.Veto();
                return;
            }
            m_closed = true;
            m_frame->Destroy();
            m_frame = nullptr;
        });
        SetSize(640, 480);
        m_frame->Show();
        m_panel->SetFocus();
        Pump();
    }
    ~WindowHost() override {
        if (m_frame)
            m_frame->Destroy();
        Pump();
    }

    void Present(const Machine& machine) override {
        if (m_frame)
            m_panel->Show(machine.canvas);
        Pump();
    }
    void Await(std::int32_t milliseconds) override { WaitUntil(m_lastAwait, std::chrono::milliseconds(milliseconds)); }
    std::int32_t PaceFrames(std::int32_t framesPerSecond) override {
        const auto before = m_lastPace;
        WaitUntil(m_lastPace, std::chrono::microseconds(framesPerSecond > 0 ? 1000000 / framesPerSecond : 0));
        const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(m_lastPace - before).count();
        return spent > 0 ? static_cast<std::int32_t>(1000000 / spent) : framesPerSecond;
    }
    bool KeyDown(int virtualKey) override { return m_keys.count(virtualKey) > 0; }
    void SetTitle(const std::string& cp932) override {
        if (m_frame)
            m_frame->SetTitle(FromCp932(cp932));
    }
    void SetSize(int width, int height) override {
        if (!m_frame)
            return;
        m_panel->SetMinSize(wxSize(width, height));
        m_frame->SetClientSize(width, height);
        m_panel->SetSize(0, 0, width, height);
    }
    std::int32_t Dialog(const std::string& text, std::int32_t type, const std::string& caption) override {
        const bool question = (type & 3) >= 2;
        const long style = (question ? wxYES_NO : wxOK) | ((type & 1) ? wxICON_WARNING : wxICON_INFORMATION);
        const int answer = wxMessageBox(FromCp932(text), FromCp932(caption), style, m_frame);
        return question ? (answer == wxYES ? 6 : 7) : 1;
    }
    void PlaySound(const PcmSound& sound) override { PlaySoundAsync(sound); }
    bool QuitRequested() override { return m_closed; }
    void CatchCloseRequests(bool catchThem) override { m_catchClose = catchThem; }
    bool TakeCloseRequest() override {
        const bool asked = m_closeAsked;
        m_closeAsked = false;
        return asked;
    }
    void WaitForClose() override {
        while (!m_closed && !m_closeAsked)
            Dispatch(kEventSliceMs);
    }
    void ReportError(const std::string& utf8) override {
        std::cerr << utf8 << std::endl;
        wxMessageBox(wxString::FromUTF8(utf8), "hsp3.exe", wxOK | wxICON_ERROR, m_frame);
    }

private:
    void Pump() {
        while (m_loop.Pending())
            m_loop.Dispatch();
        wxTheApp->ProcessIdle();
        CloseOnSignal();
    }

    void Dispatch(unsigned long milliseconds) {
        // DispatchTimeout's answer says nothing here: on GTK it is -1 after a timeout too.
        m_loop.DispatchTimeout(std::min(milliseconds, kEventSliceMs));
        CloseOnSignal();
    }

    void CloseOnSignal() {
        if (!g_closeSignalled || !m_frame)
            return;
        g_closeSignalled = 0;
        m_frame->Close();
    }

    // Lets the window live while the time passes. A close request that the
    // script catches cuts the wait short, so that its onexit label runs now.
    void WaitUntil(Clock::time_point& last, std::chrono::microseconds interval) {
        const auto due = last + interval;
        Pump();
        for (auto now = Clock::now(); now < due && !m_closed && !m_closeAsked; now = Clock::now()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
            Dispatch(static_cast<unsigned long>(std::max<long long>(1, left)));
        }
        const auto now = Clock::now();
        // A program that fell behind starts counting afresh instead of racing.
        last = now - due > std::chrono::milliseconds(100) ? now : std::max(due, last);
    }

    wxGUIEventLoop& m_loop;
    wxFrame* m_frame = nullptr;
    PicturePanel* m_panel = nullptr;
    std::set<int> m_keys;
    bool m_closed = false;
    bool m_catchClose = false;
    bool m_closeAsked = false;
    Clock::time_point m_lastAwait = Clock::now();
    Clock::time_point m_lastPace = Clock::now();
};

class RuntimeApp : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override { return 0; }
};

// wx without its own main loop: the interpreter is the loop, and lets the
// window's events through whenever the script waits or shows a frame.
struct WxSession {
    bool ready = false;
    WxSession(int& argc, char** argv) {
        wxApp::SetInstance(new RuntimeApp);
        ready = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }
    ~WxSession() {
        if (ready)
            wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

char kProgramName[] = "hsp3.exe";

}  // namespace

int RunInWindow(const Program& program, const std::string& currentDir, const std::string& programDir,
                std::optional<RuntimeError>& fault) {
    int argc = 1;
    char* argv[] = {kProgramName, nullptr};
    WxSession session(argc, argv);
    if (!session.ready) {
        std::cerr << "hsp3.exe: no display for the window" << std::endl;
        return 1;
    }
    CatchCloseSignal();
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    int code = 0;
    {
        WindowHost host(loop);
        Machine machine(host);
        machine.currentDir = currentDir;
        machine.programDir = programDir;
        machine.canvas.Resize(640, 480, {255, 255, 255});
        machine.depth.assign(640 * 480, 0);
        Interpreter interpreter(program, machine);
        if (const std::optional<RuntimeError> error = interpreter.Run()) {
            host.ReportError(DescribeError(*error, program.scriptName));
            fault = error;
            code = 1;
        } else {
            code = machine.exitCode;
        }
    }
    return code;
}

void ShowStartupProblem(const std::string& utf8) {
    std::cerr << utf8 << std::endl;
    int argc = 1;
    char* argv[] = {kProgramName, nullptr};
    WxSession session(argc, argv);
    if (session.ready)
        wxMessageBox(wxString::FromUTF8(utf8), "hsp3.exe", wxOK | wxICON_ERROR);
}
