// Loaded into the run-time with LD_PRELOAD, this prints on standard output
//   frame <CLOCK_MONOTONIC ns>
// when the game's first frame is painted in its window, and then ends the
// run-time. A frame is shown by turning the machine's picture into a bitmap
// and painting that at once; the paint that follows the first such bitmap
// is the first frame's. The bitmap's constructor is taken over here, by its
// name in the library, and handed on to the library's own.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/module.h>

namespace {

bool g_pictureMade = false;

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FrameProbe : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT && g_pictureMade && !m_told) {
            m_told = true;
            std::printf("frame %lld\n", MonotonicNs());
            std::fflush(stdout);
            // Once this paint is done.
            wxTheApp->CallAfter([] { std::_Exit(0); });
        }
        return Event_Skip;
    }

private:
    bool m_told = false;
};

class FrameProbeModule : public wxModule {
public:
    bool OnInit() override {
        unsetenv("LD_PRELOAD");
        wxEvtHandler::AddFilter(&m_probe);
        return true;
    }
    void OnExit() override { wxEvtHandler::RemoveFilter(&m_probe); }

private:
    FrameProbe m_probe;
    wxDECLARE_DYNAMIC_CLASS(FrameProbeModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(FrameProbeModule, wxModule);

constexpr char kBitmapFromImage[] = "_ZN8wxBitmapC1ERK7wxImageid";

}  // namespace

// wxBitmap::wxBitmap(const wxImage&, int depth, double scale).
extern "C" void BitmapFromImage(void* bitmap, const void* image, int depth, double scale) __asm__("_ZN8wxBitmapC1ERK7wxImageid");
extern "C" void BitmapFromImage(void* bitmap, const void* image, int depth, double scale) {
    using Constructor = void (*)(void*, const void*, int, double);
    static const auto library = reinterpret_cast<Constructor>(dlsym(RTLD_NEXT, kBitmapFromImage));
    g_pictureMade = true;
    library(bitmap, image, depth, scale);
}
