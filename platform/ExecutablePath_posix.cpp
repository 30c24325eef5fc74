#include <unistd.h>

#include <vector>

#include "ExecutablePath.h"

std::string ExecutablePath() {
    // readlink does not say whether the name was cut, so grow the buffer
    // until the answer fits with room to spare.
    for (std::size_t size = 256; size <= (1u << 16); size *= 2) {
        std::vector<char> buffer(size);
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    return {};
}
