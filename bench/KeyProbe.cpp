// Loaded into the program with LD_PRELOAD, this presses one key once the
// home page has loaded, with the pointer over the editor, as a person would,
// and prints on standard output, in CLOCK_MONOTONIC ns:
//   key <ns>      just before the key goes to the X server
//   answer <ns>   F7: the first paint of the status bar with a new text, or
//                 of a message box, whichever comes first; the program ends
// Environment:
//   LUMO_KEY_PROBE_KEY=F5|F7
//   LUMO_KEY_PROBE_CHILD=PATH   preloaded into the programs started after the
//                               key (the game), and into nothing before it
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/module.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class KeyProbe : public wxEventFilter {
public:
    KeyProbe() : m_key(Environment("LUMO_KEY_PROBE_KEY")), m_child(Environment("LUMO_KEY_PROBE_CHILD")) {}

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_WEBVIEW_LOADED && !m_pressed) {
            const wxString url = static_cast<wxWebViewEvent&>(event).GetURL();
            if (std::filesystem::path(wxFileSystem::URLToFileName(url).GetFullPath().utf8_string()).filename() == "index.html") {
                m_pressed = true;
                // After the load has been handled everywhere, as a person's key would come.
                wxTheApp->CallAfter([this] { Press(); });
            }
        } else if (type == wxEVT_PAINT && m_keyNs != 0 && Answers(event.GetEventObject())) {
            std::printf("answer %lld\n", MonotonicNs());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return Event_Skip;
    }

private:
    bool Answers(wxObject* painted) const {
        if (auto* bar = wxDynamicCast(painted, wxStatusBar))
            return bar->GetStatusText(0) != m_statusBefore;
        auto* window = wxDynamicCast(painted, wxWindow);
        return window && wxDynamicCast(wxGetTopLevelParent(window), wxDialog);
    }

    void Press() {
        auto* frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
        if (!frame)
            return;
        if (frame->GetStatusBar())
            m_statusBefore = frame->GetStatusBar()->GetStatusText(0);
        // Without a window manager, keys reach the window under the pointer:
        // the editor's half of the frame.
        const wxRect screen = frame->GetScreenRect();
        wxUIActionSimulator simulator;
        simulator.MouseMove(screen.x + screen.width * 3 / 4, screen.y + screen.height / 2);
        if (!m_child.empty())
            setenv("LD_PRELOAD", m_child.c_str(), 1);
        m_keyNs = MonotonicNs();
        std::printf("key %lld\n", m_keyNs);
        std::fflush(stdout);
        simulator.Char(m_key == "F7" ? WXK_F7 : WXK_F5);
    }

    const std::string m_key;
    const std::string m_child;
    bool m_pressed = false;
    long long m_keyNs = 0;
    wxString m_statusBefore;
};

class KeyProbeModule : public wxModule {
public:
    bool OnInit() override {
        // The web engine's helper processes must not carry the probe.
        unsetenv("LD_PRELOAD");
        wxEvtHandler::AddFilter(&m_probe);
        return true;
    }
    void OnExit() override { wxEvtHandler::RemoveFilter(&m_probe); }

private:
    KeyProbe m_probe;
    wxDECLARE_DYNAMIC_CLASS(KeyProbeModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(KeyProbeModule, wxModule);

}  // namespace
