/*
 * Converts UTF-8 text to code page 932 with iconv, 256 output bytes at a time, putting '?' for
 * each sequence that fails.
 */
#include <iconv.h>

#include <cerrno>

#include "Cp932Encoding.h"

std::string Cp932FromUtf8(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    // With no converter the text comes back unchanged, still in UTF-8.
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
        // E2BIG only means the buffer is full: the next round goes on from in.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // Skip the whole UTF-8 sequence that could not be stored.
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
