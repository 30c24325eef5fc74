/*
 * Drives and observes an X display for the window tests by running command-line tools and reading
 * what they print. Nearly everything goes through Run: screenshots come back as PPM bytes and are
 * parsed into pixels, while window lists, geometry and the pointer's place come back as text.
 * Clicks and keys go out the same way, to whatever is under the pointer or has the focus, so
 * callers place or focus first. Rect's right and bottom edges are part of the area, and the loops
 * here count on it.
 */
#include "Desktop.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "Waiting.h"

void Rect::Add(int x, int y) {
    // The first point sets all four edges; later ones only widen them. Adding (5,7) and then (3,9)
    // gives left 3, top 7, right 5, bottom 9.
    if (Empty()) {
        left = right = x;
        top = bottom = y;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

Screenshot::Screenshot(int width, int height, std::vector<std::uint8_t> rgb)
    : m_width(width), m_height(height), m_rgb(std::move(rgb)) {}

Rgb Screenshot::At(int x, int y) const {
    // No real pixel has a channel of -1, so Differences counts a point outside just one of two
    // screenshots as changed, and a point outside both as equal.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {-1, -1, -1};
    const std::uint8_t* p = &m_rgb[(std::size_t(y) * m_width + x) * 3];
    return {p[0], p[1], p[2]};
}

int Screenshot::Differences(const Screenshot& other, const Rect& area) const {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            Rgb a = At(x, y), b = other.At(x, y);
            count += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    return count;
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    // Each channel is judged on its own: with a tolerance of 40, {215,80,0} still counts as near
    // {255,40,40}.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Returns the command's standard output byte for byte, zero bytes included, which the screenshots
// need. The exit status is dropped, so a command that fails or cannot start shows only as missing
// output.
std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        std::size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

Screenshot TakeScreenshot(const std::string& keepAs) {
    const std::string ppm = Run("import -window root -depth 8 ppm:- 2>/dev/null");
    if (!keepAs.empty()) {
        // One file per test process: window tests of other suites may take
        // their own screenshots at the same time.
        const std::string file = "/tmp/lumo-shot-" + std::to_string(getpid()) + ".ppm";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // convert reads it.
        std::ofstream(file, std::ios::binary) << ppm;
        Run("convert " + file + " '" + keepAs + "'");
        std::remove(file.c_str());
    }
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more could
    // swallow pixel bytes that happen to look like whitespace. With no output at all, width and
    // height stay 0 and the screenshot is empty.
    in.get();
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    return Screenshot(width, height, std::move(rgb));
}

Rect ScreenArea() {
    const Screenshot shot = TakeScreenshot();
    return {0, 0, shot.Width() - 1, shot.Height() - 1};
}

Screenshot Settled(const Rect& area) {
    Screenshot last = TakeScreenshot();
    // Start of the present quiet stretch; the wait ends once it has lasted 300 ms.
    auto since = std::chrono::steady_clock::now();
    Until("the screen to settle", [&] {
        Screenshot next = TakeScreenshot();
        const auto now = std::chrono::steady_clock::now();
        Rect moved;
        for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x) {
                const Rgb a = next.At(x, y), b = last.At(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) moved.Add(x, y);
            }
        // A change at most 3 wide and 40 high, such as a blinking caret, does not restart the
        // wait. Changes are boxed together, so two small ones far apart do restart it.
        if (!moved.Empty() && (moved.Width() > 3 || moved.Height() > 40)) since = now;
        // Each screenshot is compared with the one just before it, not with the first.
        last = std::move(next);
        return now - since >= std::chrono::milliseconds(300);
    });
    return last;
}

// xdotool's --sync waits for the pointer to move, which it never does when
// it already stands there.
void MovePointer(int x, int y) {
    const std::string at = Run("xdotool getmouselocation --shell");
    // The newline is part of the match, so that X=12 is not found in X=120.
    if (at.find("X=" + std::to_string(x) + "\n") != std::string::npos &&
        at.find("Y=" + std::to_string(y) + "\n") != std::string::npos)
        return;
    Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
}

void Click(int x, int y, int button) {
    MovePointer(x, y);
    Run("xdotool click " + std::to_string(button));
}

void DoubleClick(int x, int y) {
    MovePointer(x, y);
    Run("xdotool click --repeat 2 --delay 80 1");
}

// Takes several keys separated by spaces: "Home ctrl+v" presses Home, then pastes.
void PressKeys(const std::string& keys) { Run("xdotool key --delay 60 " + keys); }

// xdotool cannot read titles outside ASCII; xwininfo can.
std::vector<std::string> FindWindows(const std::string& titlePattern) {
    const std::regex pattern(titlePattern);
    // xwininfo prints a title in the locale's encoding and escapes what the
    // locale cannot show; the patterns are UTF-8 whatever locale runs the tests.
    std::istringstream tree(Run("LC_ALL=C.UTF-8 xwininfo -root -children 2>/dev/null"));
    std::vector<std::string> windows;
    for (std::string line; std::getline(tree, line);) {
        const std::size_t open = line.find(" \"");
        const std::size_t close = line.find("\":", open + 2);
        if (open == std::string::npos || close == std::string::npos) continue;
        // The id lies between the line's indent and the quoted title. Had no title been found, the
        // check above would already have skipped the line.
        const std::string id = line.substr(line.find_first_not_of(' '), open - line.find_first_not_of(' '));
        // The pattern may match anywhere in the title, so a caller that wants the whole title
        // anchors it with ^ and $.
        if (!std::regex_search(line.substr(open + 2, close - open - 2), pattern)) continue;
        // A pop-up (a menu, the editor's tip) bears the program's name too,
        // but it is no window of its own to a person: boxes, choosers and
        // frames are the ones a window manager would manage.
        const std::string info = Run("xwininfo -id " + id + " 2>/dev/null");
        // A window that closed since the listing gives no info and is left out here.
        if (info.find("IsViewable") != std::string::npos && info.find("Override Redirect State: yes") == std::string::npos)
            windows.push_back(id);
    }
    return windows;
}

void FocusWindow(const std::string& window) { Run("xdotool windowfocus --sync " + window + " 2>/dev/null"); }

Rect WindowGeometry(const std::string& window) {
    std::istringstream in(Run("xdotool getwindowgeometry --shell " + window));
    Rect r;
    int x = 0, y = 0, w = 0, h = 0;
    for (std::string line; std::getline(in, line);) {
        auto value = [&](const char* key) { return std::atoi(line.substr(std::string(key).size()).c_str()); };
        if (line.rfind("X=", 0) == 0) x = value("X=");
        if (line.rfind("Y=", 0) == 0) y = value("Y=");
        if (line.rfind("WIDTH=", 0) == 0) w = value("WIDTH=");
        if (line.rfind("HEIGHT=", 0) == 0) h = value("HEIGHT=");
    }
    // Turns a size into inclusive edges: x 10 and width 200 give right 209. If the tool prints
    // nothing, the result is {0, 0, -1, -1}.
    r = {x, y, x + w - 1, y + h - 1};
    return r;
}

// The timeout keeps a clipboard owner that never answers from hanging the test.
std::string ClipboardBytes() { return Run("timeout 5 xclip -o -selection clipboard 2>/dev/null"); }

void OfferOnClipboard(const std::string& bytes) {
    const std::string file = "/tmp/lumo-clip-" + std::to_string(getpid()) + ".txt";
    std::ofstream(file, std::ios::binary) << bytes;
    // xclip stays in the background to serve the clipboard. Its output must go elsewhere, or it
    // would hold Run's pipe open and Run would not return. It has read the file by the time its
    // foreground part exits, so the file can go.
    Run("xclip -selection clipboard -i '" + file + "' >/dev/null 2>&1");
    std::remove(file.c_str());
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

StandInWindowManager::StandInWindowManager() : m_pipe(popen(LUMO_WINDOW_MANAGER " > /dev/null", "w")) {}

StandInWindowManager::~StandInWindowManager() {
    // pclose ends the command's input and then waits for it to exit, so the command has to stop
    // when its input ends.
    if (m_pipe) pclose(m_pipe);
}

void StandInWindowManager::Send(const std::string& line) {
    if (!m_pipe) return;
    std::fputs((line + "\n").c_str(), m_pipe);
    // Without the flush the line would sit in the stream's buffer and reach the command late.
    std::fflush(m_pipe);
}
