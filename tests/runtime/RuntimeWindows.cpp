/*
 * Lets tests watch and steer real X11 windows. Reading goes through shell commands, repeated until
 * the answer fits or waiting ends; closing goes through Xlib, over a display connection shared
 * with HasDisplay.
 */
#include "RuntimeWindows.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <vector>

#include "Desktop.h"
#include "Waiting.h"

namespace {

// Opened at the first call and kept; a failed attempt is kept too, as null.
Display* TheDisplay() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

std::string Shell(const std::string& command) {
    std::string out = Run(command);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

std::string OutputBecomes(const std::string& command, const std::string& expected) {
    std::string seen;
    // seen keeps the last output, so after a timeout the caller can show what came instead.
    Eventually([&] { return (seen = Shell(command)) == expected; });
    return seen;
}

std::string CaptionBecomes(const std::string& window, const std::string& expected) {
    return OutputBecomes("xdotool getwindowname " + window, expected);
}

std::string FindWindow(const std::string& caption) {
    // The caption becomes part of a pattern, anchored to match whole.
    std::vector<std::string> found;
    if (!Eventually([&] { return !(found = FindWindows("^" + caption + "$")).empty(); })) {
        ADD_FAILURE() << "no window \"" << caption << "\" appeared";
        return "";
    }
    return found.front();
}

bool HasDisplay() { return TheDisplay() != nullptr; }

void AskToClose(const std::string& window) {
    Display* display = TheDisplay();
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    // Base 0 accepts decimal and 0x ids.
    event.xclient.window = std::stoul(window, nullptr, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    // Xlib buffers requests; the flush sends this one now.
    XFlush(display);
}
