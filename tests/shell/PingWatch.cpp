/*
 * Measures from a second thread how long a window leaves a ping unanswered. The constructor starts
 * Watch, which sends one ping at a time and records its round trip before sending the next. The
 * results are plain fields that the thread writes without a lock, so they may be read only after
 * Stop has joined it.
 */
#include "PingWatch.h"

#include <poll.h>

#include <algorithm>

#include <X11/Xlib.h>

using namespace std::chrono_literals;

// Base 0 lets the prefix choose the base, so "0x1a" gives 26.
PingWatch::PingWatch(const std::string& window) : m_window(std::stoul(window, nullptr, 0)) {
    m_thread = std::thread([this] { Watch(); });
}

PingWatch::~PingWatch() { Stop(); }

// Joining waits for the ping under way, up to about five seconds if no answer comes. The joinable
// check lets the destructor call this again after an explicit Stop.
void PingWatch::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void PingWatch::Watch() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const Window root = DefaultRootWindow(display);
    // The toolkit sends its answer to the root window.
    XSelectInput(display, root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    for (long serial = 1; !m_stop; ++serial) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(ping);
        // The answer carries this number back, so a late answer to an earlier ping is not taken
        // for this one.
        event.xclient.data.l[1] = serial;
        event.xclient.data.l[2] = static_cast<long>(m_window);
        const auto sent = std::chrono::steady_clock::now();
        XSendEvent(display, m_window, False, NoEventMask, &event);
        XFlush(display);
        bool back = false;
        while (!back && std::chrono::steady_clock::now() - sent < 5s) {
            pollfd ready{ConnectionNumber(display), POLLIN, 0};
            // Xlib may already hold events it has read from the socket, which poll would not
            // report, so its queue is asked first.
            if (!XPending(display) && poll(&ready, 1, 50) <= 0) continue;
            XEvent answer;
            XNextEvent(display, &answer);
            back = answer.type == ClientMessage && answer.xclient.data.l[0] == static_cast<long>(ping) &&
                   answer.xclient.data.l[1] == serial;
        }
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - sent);
        ++(back ? m_answered : m_unanswered);
        // An unanswered ping counts here too, with its full wait of five seconds or more.
        m_longest = std::max(m_longest, took);
        // Pings close together, each as soon as the one before is answered
        // and a few milliseconds more, find every stall longer than that.
        std::this_thread::sleep_for(3ms);
    }
    XCloseDisplay(display);
}
