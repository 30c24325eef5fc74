// Loaded into a wx program with LD_PRELOAD, this watches the events of every
// wxWebView in it without the program's help: a wxModule installs an event
// filter, which sees each event before the program's own handlers do.
//
// It prints, on standard output:
//   home <CLOCK_MONOTONIC ns>      the first load of an index.html
//   click <ns> <bytes>             navigation event to the new page's load
//   memory <self kB> <tree kB>     peak resident size of the program and of
//                                  it with all its helper processes
// and then ends the program. Environment:
//   LUMO_PROBE_CLICKS=N       after the home page, N clicks, each on a link
//                             of the page shown (chosen by a fixed rule)
//   LUMO_PROBE_KEEP=DIR       keeps a copy of each clicked page as DIR/N.html
//   LUMO_PROBE_PLAYLIST=DIR   instead of clicking links, goes to DIR/N.html
#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/module.h>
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

// A field such as VmHWM of /proc/PID/status, in kB; 0 when missing.
long StatusKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return 0;
}

pid_t ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the state and the
    // parent follow its closing parenthesis.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    char state = 0;
    int parent = 0;
    return std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 ? parent : 0;
}

bool DescendsFrom(pid_t pid, pid_t ancestor) {
    for (int depth = 0; pid > 1 && depth < 16; ++depth) {
        pid = ParentOf(pid);
        if (pid == ancestor)
            return true;
    }
    return false;
}

// The peak resident sizes of this process and of its whole tree; WebKit
// renders in helper processes of its own.
void PrintMemory() {
    const pid_t self = getpid();
    long tree = StatusKb(self, "VmHWM");
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid > 0 && pid != self && DescendsFrom(pid, self))
                tree += StatusKb(pid, "VmHWM");
        }
        closedir(proc);
    }
    std::printf("memory %ld %ld\n", StatusKb(self, "VmHWM"), tree);
}

std::string LocalPath(const wxString& url) { return wxFileSystem::URLToFileName(url).GetFullPath().utf8_string(); }

class Probe : public wxEventFilter {
public:
    Probe()
        : m_clicks(std::atoi(Environment("LUMO_PROBE_CLICKS").c_str())),
          m_keep(Environment("LUMO_PROBE_KEEP")),
          m_playlist(Environment("LUMO_PROBE_PLAYLIST")) {}

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_WEBVIEW_NAVIGATING && m_clicked && m_navigated == 0) {
            m_navigated = MonotonicNs();
            m_target = LocalPath(static_cast<wxWebViewEvent&>(event).GetURL());
        } else if (event.GetEventType() == wxEVT_WEBVIEW_LOADED) {
            OnLoaded(static_cast<wxWebViewEvent&>(event));
        }
        return Event_Skip;
    }

private:
    void OnLoaded(wxWebViewEvent& event) {
        const std::string path = LocalPath(event.GetURL());
        auto* view = static_cast<wxWebView*>(event.GetEventObject());
        if (!m_home) {
            // about:blank comes and goes before the program's own first page.
            if (std::filesystem::path(path).filename() != "index.html")
                return;
            m_home = true;
            std::printf("home %lld\n", MonotonicNs());
        } else {
            if (m_navigated == 0 || path != m_target)
                return;
            const long long took = MonotonicNs() - m_navigated;
            std::error_code error;
            const auto bytes = std::filesystem::file_size(path, error);
            std::printf("click %lld %llu\n", took, error ? 0ULL : static_cast<unsigned long long>(bytes));
            if (!m_keep.empty())
                std::filesystem::copy_file(path, m_keep + "/" + std::to_string(m_done) + ".html",
                                           std::filesystem::copy_options::overwrite_existing, error);
            ++m_done;
        }
        if (m_done >= m_clicks) {
            PrintMemory();
            std::fflush(stdout);
            std::_Exit(0);
        }
        m_clicked = false;
        m_navigated = 0;
        // After the load event has been handled everywhere, as a person's
        // click would come.
        wxTheApp->CallAfter([this, view] { Click(*view); });
    }

    void Click(wxWebView& view) {
        m_clicked = true;
        if (!m_playlist.empty()) {
            const std::string url = wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(m_playlist + "/" + std::to_string(m_done) + ".html"))).utf8_string();
            // Through a link, as the program's pages are left.
            view.RunScript("var a = document.createElement('a'); a.href = '" + wxString::FromUTF8(url) +
                           "'; document.body.appendChild(a); a.click();");
            return;
        }
        // A fixed rule spreads the clicks over the links a page offers: the
        // same walk on every run, and no short cycle between two pages.
        const unsigned pickNumber = (static_cast<unsigned>(m_done) + 1) * 2654435761u >> 16;
        const wxString pick = wxString::Format(
            "var links = Array.from(document.querySelectorAll('a[href]')).filter(a => a.href.startsWith('file:'));"
            "if (links.length) links[%u %% links.length].click();",
            pickNumber);
        view.RunScript(pick);
    }

    const int m_clicks;
    const std::string m_keep;
    const std::string m_playlist;
    bool m_home = false;
    bool m_clicked = false;
    int m_done = 0;
    long long m_navigated = 0;
    std::string m_target;
};

class ProbeModule : public wxModule {
public:
    bool OnInit() override {
        // The web engine's helper processes must not carry the probe too.
        unsetenv("LD_PRELOAD");
        wxEvtHandler::AddFilter(&m_probe);
        return true;
    }
    void OnExit() override { wxEvtHandler::RemoveFilter(&m_probe); }

private:
    Probe m_probe;
    wxDECLARE_DYNAMIC_CLASS(ProbeModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(ProbeModule, wxModule);

}  // namespace
