#include <iconv.h>

#include <cerrno>

#include "Cp932Text.h"

namespace {

std::optional<std::string> Convert(const char* to, const char* from, const std::string& input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string output;
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    bool ok = true;
    while (ok) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // A null input flushes the converter's shift state once the text is done.
        const std::size_t rc = iconv(cd, inLeft ? &in : nullptr, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        if (rc != static_cast<std::size_t>(-1)) {
            if (inLeft == 0)
                break;
        } else if (errno != E2BIG) {
            ok = false;
        }
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return output;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(const std::string& utf8) { return Convert("CP932", "UTF-8", utf8); }

std::optional<std::string> Cp932ToUtf8(const std::string& cp932) { return Convert("UTF-8", "CP932", cp932); }

std::string Utf8ToCp932Lossy(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return utf8;
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // The whole UTF-8 sequence that could not be stored becomes one '?'.
            out += '?';
            do {
                ++in;
                --inLeft;
            } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    iconv_close(cd);
    return out;
}
