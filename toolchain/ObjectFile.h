#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Token.h"

// The compiled form of a script, as README.md describes it byte for byte.
struct ObjectCode {
    struct Label {
        std::string name;
        std::uint32_t token;  // index of the label's '*' token
    };
    std::vector<Token> tokens;
    std::vector<Label> labels;
    std::string runtime;    // empty when the script names none
    std::string reference;  // the name the script is known by in messages
};

inline constexpr char kObjectMagic[4] = {'L', 'H', 'S', 'O'};
inline constexpr std::uint32_t kObjectVersion = 1;

std::string WriteObject(const ObjectCode& object);

// Nothing when the bytes are not an object of this version or are damaged.
// Read-back tokens carry kind, line, text and value, not source offsets.
std::optional<ObjectCode> ReadObject(const std::string& bytes);
