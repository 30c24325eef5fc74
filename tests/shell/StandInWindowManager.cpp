// The part of a window manager that maximising needs, for a test session
// without one: it announces that it handles the window states, and on
// request maximises a window (state set, screen-sized), restores it
// (state cleared, given size) or asks it to close, as its close box would. It keeps running until it is ended, since
// toolkits forget a window manager whose check window is gone.
// Usage: stand_in_window_manager, reading "max WINDOW", "restore WINDOW W H"
// and "close WINDOW" lines from standard input.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

void SetAtoms(Display* d, Window w, const char* property, const std::initializer_list<const char*>& names) {
    std::vector<Atom> atoms;
    for (const char* n : names) atoms.push_back(Intern(d, n));
    XChangeProperty(d, w, Intern(d, property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms.data()), int(atoms.size()));
}

}  // namespace

int main() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const Window root = DefaultRootWindow(d);
    const Window check = XCreateSimpleWindow(d, root, -10, -10, 1, 1, 0, 0, 0);
    for (Window w : {root, check})
        XChangeProperty(d, w, Intern(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    SetAtoms(d, root, "_NET_SUPPORTED",
             {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    XFlush(d);
    std::cout << "ready" << std::endl;

    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string command;
        unsigned long window = 0;
        in >> command >> std::hex >> window >> std::dec;
        if (command == "max") {
            SetAtoms(d, window, "_NET_WM_STATE", {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
            XMoveResizeWindow(d, window, 0, 0, unsigned(DisplayWidth(d, 0)), unsigned(DisplayHeight(d, 0)));
        } else if (command == "restore") {
            unsigned width = 0, height = 0;
            in >> width >> height;
            XChangeProperty(d, window, Intern(d, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace, nullptr, 0);
            XMoveResizeWindow(d, window, 0, 0, width, height);
        } else if (command == "close") {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = Intern(d, "WM_PROTOCOLS");
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(Intern(d, "WM_DELETE_WINDOW"));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(d, window, False, NoEventMask, &event);
        }
        XFlush(d);
        std::cout << "done" << std::endl;
    }
    XCloseDisplay(d);
    return 0;
}
