#include "HspScriptFile.h"

#include <algorithm>
#include <optional>

#include "Cp932Text.h"

// Line by line: every line end (CR LF, LF or CR alone) becomes CR LF, and a
// line the code page cannot store is known by its number at once.
HspScriptFile HspScriptFileOf(const std::string& utf8) {
    HspScriptFile file;
    std::string bytes;
    bytes.reserve(utf8.size() + utf8.size() / 16);
    std::int32_t number = 1;
    for (std::size_t start = 0; start <= utf8.size(); ++number) {
        const std::size_t end = std::min(utf8.find_first_of("\r\n", start), utf8.size());
        const std::optional<std::string> line = Utf8ToCp932(utf8.substr(start, end - start));
        if (!line) {
            file.unstorableLine = number;
            return file;
        }
        bytes += *line;
        if (end == utf8.size()) break;
        bytes += "\r\n";
        start = end + (utf8.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    file.bytes = std::move(bytes);
    return file;
}
