/*
 * Measures a text by stepping over whole characters from its start.
 */
#include "FitText.h"

#include "Cp932Text.h"

std::size_t FittingLength(const std::string& cp932, std::size_t room) {
    std::size_t length = 0;
    while (length < cp932.size()) {
        const std::size_t next = length + (IsCp932LeadByte(static_cast<unsigned char>(cp932[length])) ? 2 : 1);
        // A lead byte with nothing after it is left out too.
        if (next > room || next > cp932.size())
            break;
        length = next;
    }
    return length;
}
