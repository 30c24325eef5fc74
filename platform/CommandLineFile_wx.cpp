/*
 * Finds the raw bytes of a parsed argument by decoding the process's own arguments as wx does and
 * comparing.
 */
#include "CommandLineFile.h"

#include <fstream>
#include <iterator>

#include <wx/string.h>
#include <wx/strconv.h>

std::string CommandLineFileBytes(const wxString& parsed) {
    std::ifstream record("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
    // Arguments end in zero bytes; the first one is the program.
    std::size_t start = all.find('\0');
    // For "app\0a.txt\0", start is 3 and end 9, giving the 5 bytes between; start 9 then ends the
    // loop.
    while (start != std::string::npos && start + 1 < all.size()) {
        const std::size_t end = all.find('\0', start + 1);
        const std::string argument = all.substr(start + 1, end - start - 1);
        if (wxString(argument.c_str(), wxConvLocal) == parsed) return argument;
        start = end;
    }
    return parsed.utf8_string();
}
