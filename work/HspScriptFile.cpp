/*
 * Line ends are made CR LF first and the whole text is then converted; only when that fails is the
 * same text searched for the line to report, and the bytes stay empty.
 */
#include "HspScriptFile.h"

#include "Cp932Text.h"
#include "FirstUnstorableLine.h"

namespace {

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // Skips the LF of a pair so that it counts as one line end: "a\r\nb\r" gives
            // "a\r\nb\r\n".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

HspScriptFile HspScriptFileOf(const std::string& utf8) {
    HspScriptFile file;
    const std::string crlf = WithCrLf(utf8);
    if (std::optional<std::string> bytes = Utf8ToCp932(crlf))
        file.bytes = std::move(*bytes);
    else
        file.unstorableLine = FirstUnstorableLine(crlf);
    return file;
}
