#include "Heartbeat.h"

#include <sys/socket.h>

#include <cstdlib>

#include "StartProgram.h"

namespace {

int BeatSocket() {
    static const int socket = [] {
        const char* named = std::getenv(kBeatVariable);
        if (!named)
            return -1;
        char* end = nullptr;
        const long fd = std::strtol(named, &end, 10);
        return end != named && *end == '\0' && fd >= 0 && fd < 65536 ? static_cast<int>(fd) : -1;
    }();
    return socket;
}

}  // namespace

void Heartbeat() {
    if (const int socket = BeatSocket(); socket >= 0) {
        // A watcher gone, or not reading, is no reason to wait or to end.
        const char beat = 1;
        (void)!send(socket, &beat, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
}
