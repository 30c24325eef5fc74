/*
 * Tries send first, for its MSG_NOSIGNAL, and stays with write once the descriptor proves to be no
 * socket.
 */
#include "WriteAll.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

int WriteAll(int fd, std::string_view bytes) {
    bool socket = true;
    while (!bytes.empty()) {
        ssize_t written = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) : -1;
        if (written < 0 && socket && errno == ENOTSOCK) {
            socket = false;
            continue;
        }
        if (!socket) written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // Bytes are still left here, so retrying after 0 could loop forever.
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}
