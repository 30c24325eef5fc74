/*
 * Turns SIGTERM into a flag that is polled and cleared outside the handler.
 */
#include "CloseSignal.h"

#include <signal.h>

namespace {

volatile sig_atomic_t g_closeSignalled = 0;

extern "C" void NoteCloseSignal(int) { g_closeSignalled = 1; }

}  // namespace

void CatchCloseSignal() {
    struct sigaction action {};
    action.sa_handler = NoteCloseSignal;
    sigemptyset(&action.sa_mask);
    // Restartable system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeCloseSignal() {
    if (!g_closeSignalled)
        return false;
    g_closeSignalled = 0;
    return true;
}
