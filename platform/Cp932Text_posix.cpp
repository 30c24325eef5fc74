#include <iconv.h>

#include <cerrno>

#include "Cp932Text.h"

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Opening a converter loads the code page's tables, which costs more than
// converting a whole page: each thread opens one per direction and keeps it.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != kNoConverter)
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The converter in its initial state, or kNoConverter.
    iconv_t Fresh() const {
        if (m_cd != kNoConverter)
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }

private:
    iconv_t m_cd;
};

iconv_t ToCp932() {
    thread_local const Converter converter("CP932", "UTF-8");
    return converter.Fresh();
}

iconv_t FromCp932() {
    thread_local const Converter converter("UTF-8", "CP932");
    return converter.Fresh();
}

// Converts the whole input. A character the target cannot store fails the
// conversion, or, where a replacement is given, becomes that replacement
// (the input is then UTF-8, stepped past a whole character).
std::optional<std::string> Convert(iconv_t cd, const std::string& input, const char* replacement = nullptr) {
    if (cd == kNoConverter)
        return std::nullopt;
    std::string output;
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (true) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // A null input flushes the converter's shift state once the text is done.
        const std::size_t rc = iconv(cd, inLeft ? &in : nullptr, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        if (rc != static_cast<std::size_t>(-1)) {
            if (inLeft == 0)
                break;
        } else if (errno != E2BIG) {
            if (!replacement)
                return std::nullopt;
            output += replacement;
            do {
                ++in;
                --inLeft;
            } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    return output;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(const std::string& utf8) { return Convert(ToCp932(), utf8); }

std::optional<std::string> Cp932ToUtf8(const std::string& cp932) { return Convert(FromCp932(), cp932); }

std::string Utf8ToCp932Lossy(const std::string& utf8) { return Convert(ToCp932(), utf8, "?").value_or(utf8); }
