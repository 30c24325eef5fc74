#include "StandardHeader.h"

#include <bitset>
#include <unordered_map>

namespace {

struct ConstantRow {
    const char* name;
    std::int32_t value;
};

// The Windows virtual-key numbers that E3DGetKeyboardState fills in.
constexpr ConstantRow kKeyNames[] = {
    {"vk_back", 0x08},   {"vk_tab", 0x09},     {"vk_return", 0x0D}, {"vk_shift", 0x10},  {"vk_control", 0x11},
    {"vk_menu", 0x12},   {"vk_escape", 0x1B},  {"vk_space", 0x20},  {"vk_prior", 0x21},  {"vk_next", 0x22},
    {"vk_end", 0x23},    {"vk_home", 0x24},    {"vk_left", 0x25},   {"vk_up", 0x26},     {"vk_right", 0x27},
    {"vk_down", 0x28},   {"vk_insert", 0x2D},  {"vk_delete", 0x2E}, {"vk_f1", 0x70},     {"vk_f2", 0x71},
    {"vk_f3", 0x72},     {"vk_f4", 0x73},      {"vk_f5", 0x74},     {"vk_f6", 0x75},     {"vk_f7", 0x76},
    {"vk_f8", 0x77},     {"vk_f9", 0x78},      {"vk_f10", 0x79},    {"vk_f11", 0x7A},    {"vk_f12", 0x7B},
};

// The standard header's names of the modes of screen, font, gmode, gsel
// and objmode.
constexpr ConstantRow kModeNames[] = {
    {"screen_normal", 0},   {"screen_palette", 1},  {"screen_hide", 2},     {"screen_fixedsize", 4},
    {"screen_tool", 8},     {"screen_frame", 16},   {"font_normal", 0},     {"font_bold", 1},
    {"font_italic", 2},     {"font_underline", 4},  {"font_strikeout", 8},  {"font_antialias", 16},
    {"gmode_gdi", 0},       {"gmode_mem", 1},       {"gmode_rgb0", 2},      {"gmode_alpha", 3},
    {"gmode_rgb0alpha", 4}, {"gmode_add", 5},       {"gmode_sub", 6},       {"gmode_pixela", 7},
    {"gsel_hide", -1},      {"gsel_show", 1},       {"gsel_activate", 2},   {"objmode_normal", 0},
    {"objmode_guifont", 1}, {"objmode_usefont", 2},
};

}  // namespace

std::optional<Value> FindStandardConstant(const std::string& key) {
    // Asked of every name a script uses, so kept in a hash table.
    static const std::unordered_map<std::string, Value> constants = [] {
        std::unordered_map<std::string, Value> table;
        for (const ConstantRow& row : kKeyNames)
            table.emplace(row.name, Value::Int(row.value));
        for (const ConstantRow& row : kModeNames)
            table.emplace(row.name, Value::Int(row.value));
        table.emplace("m_pi", Value::Double(3.14159265358979323846));
        return table;
    }();
    // Most names are variables: the first letters of the constants' names
    // tell most of them apart without hashing.
    static const std::bitset<256> firsts = [] {
        std::bitset<256> bits;
        for (const auto& [name, value] : constants)
            bits[static_cast<unsigned char>(name[0])] = true;
        return bits;
    }();
    if (key.empty() || !firsts[static_cast<unsigned char>(key[0])])
        return std::nullopt;
    const auto found = constants.find(key);
    if (found == constants.end())
        return std::nullopt;
    return found->second;
}

const std::vector<StandardMacro>& StandardMacros() {
    static const std::vector<StandardMacro> macros = {
        {"and", "&"}, {"or", "|"}, {"xor", "^"}, {"not", "!"},
    };
    return macros;
}
