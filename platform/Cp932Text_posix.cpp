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

bool IsCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
