#include <iterator>

#include "Machine.h"
#include "RuntimeError.h"

namespace {

// HSP's hue goes round in 192 steps, 32 from one primary or secondary
// colour to the next; saturation and value go from 0 to 255.
Rgb FromHsv(std::int32_t hue, std::int32_t saturation, std::int32_t value) {
    const int h = ((hue % 192) + 192) % 192;
    const int s = saturation < 0 ? 0 : saturation > 255 ? 255 : saturation;
    const int v = value < 0 ? 0 : value > 255 ? 255 : value;
    const int part = h / 32, f = h % 32;
    const auto p = static_cast<std::uint8_t>(v * (255 - s) / 255);
    const auto q = static_cast<std::uint8_t>(v * (255 * 32 - s * f) / (255 * 32));
    const auto t = static_cast<std::uint8_t>(v * (255 * 32 - s * (32 - f)) / (255 * 32));
    const auto w = static_cast<std::uint8_t>(v);
    switch (part) {
    case 0: return {w, t, p};
    case 1: return {q, w, p};
    case 2: return {p, w, t};
    case 3: return {p, q, w};
    case 4: return {t, p, w};
    default: return {w, p, q};
    }
}

void Hsvcolor(Machine& m, Arguments& a) { m.colour = FromHsv(a.Int(0, 0), a.Int(1, 0), a.Int(2, 0)); }

// The colours of the desktop's parts, by the numbers Windows gives them,
// as a Windows desktop shows them unless its user changed them.
constexpr std::int32_t kSystemColours[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,  //  0 scroll bar … 7 menu text
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,  //  8 window text … 15 button face
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,  // 16 button shadow … 23 tip text
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,            // 24 tip … 30 menu bar
};

// syscolor n: the colour of that part of the desktop.
void Syscolor(Machine& m, Arguments& a) {
    const std::int32_t n = a.Int(0, 0);
    if (n < 0 || n >= static_cast<std::int32_t>(std::size(kSystemColours)))
        throw RuntimeError{Fault::BadParameter, 0, {}};
    const std::int32_t code = kSystemColours[n];
    m.colour = {static_cast<std::uint8_t>(code >> 16), static_cast<std::uint8_t>(code >> 8 & 0xFF), static_cast<std::uint8_t>(code & 0xFF)};
}

}  // namespace

const std::vector<CommandRow>& ColourCommands() {
    static const std::vector<CommandRow> rows = {{"hsvcolor", Hsvcolor}, {"syscolor", Syscolor}};
    return rows;
}
