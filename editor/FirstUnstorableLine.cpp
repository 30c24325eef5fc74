#include "FirstUnstorableLine.h"

#include "Cp932Text.h"

std::int32_t FirstUnstorableLine(const std::string& utf8) {
    std::int32_t number = 1;
    // A line feed byte never occurs inside a UTF-8 sequence, so each line
    // converts on its own.
    for (std::size_t start = 0; start <= utf8.size(); ++number) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos)
            end = utf8.size();
        if (!Utf8ToCp932(utf8.substr(start, end - start)))
            return number;
        start = end + 1;
    }
    return 0;
}
