#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The X desktop of the test session, used the way a person would: pointer
// and keys through xdotool, the clipboard through xclip, the screen through
// ImageMagick's import.

struct Rgb {
    int r, g, b;
};

struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool Empty() const { return right < left || bottom < top; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
    void Add(int x, int y);
};

class Screenshot {
public:
    Screenshot() = default;
    Screenshot(int width, int height, std::vector<std::uint8_t> rgb);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgb At(int x, int y) const;
    // The bounding box of the pixels within `area` that satisfy `match`.
    template <class Match>
    Rect Find(const Rect& area, Match match) const {
        Rect found;
        for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x)
                if (match(At(x, y))) found.Add(x, y);
        return found;
    }
    // The number of pixels in `area` that differ from the other shot's.
    int Differences(const Screenshot& other, const Rect& area) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgb;
};

bool Near(const Rgb& a, const Rgb& b, int tolerance);

// Runs a shell command and returns what it printed.
std::string Run(const std::string& command);
void Pause(int milliseconds);

// The whole screen; kept as a PNG file when `keepAs` is not empty.
Screenshot TakeScreenshot(const std::string& keepAs = "");

// The whole screen.
Rect ScreenArea();
// A shot once the area has stayed the same for a while, but for a blinking
// caret: a page, a menu, a tooltip or a box is drawn in a few goes.
Screenshot Settled(const Rect& area);

void Click(int x, int y, int button = 1);
void DoubleClick(int x, int y);
void MovePointer(int x, int y);
// Keys in xdotool's names ("ctrl+v", "alt+Left"), to the window with the focus.
void PressKeys(const std::string& keys);

// Visible windows whose title matches the regular expression, pop-ups
// (menus, tips) left out.
std::vector<std::string> FindWindows(const std::string& titlePattern);
void FocusWindow(const std::string& window);
Rect WindowGeometry(const std::string& window);

// The clipboard's bytes as the program offers them ("" when it is empty).
std::string ClipboardBytes();
// Puts the bytes on the clipboard, held by an xclip of its own until another
// program takes the clipboard; it may take a moment to be offered.
void OfferOnClipboard(const std::string& bytes);

std::string ReadFile(const std::string& path);

// The session has no window manager; a stand-in of ours plays its part in
// maximising, restoring and closing windows ("max W", "restore W width
// height", "close W"). Send returns once the line is on its way; the caller
// waits for what it does to show.
class StandInWindowManager {
public:
    StandInWindowManager();
    ~StandInWindowManager();
    StandInWindowManager(const StandInWindowManager&) = delete;
    StandInWindowManager& operator=(const StandInWindowManager&) = delete;
    void Send(const std::string& line);

private:
    FILE* m_pipe;
};
