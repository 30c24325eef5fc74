#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Program.h"
#include "ProgramParser.h"

// The compiled form of a script, as README.md describes it byte for byte:
// the program the run-time program runs as it stands.
struct ObjectCode {
    Program program;        // its scriptName is the reference name
    std::string runtime;    // empty when the script names none
};

inline constexpr char kObjectMagic[4] = {'L', 'H', 'S', 'O'};
inline constexpr std::uint32_t kObjectVersion = 5;

std::string WriteObject(const ObjectCode& object);
// The same bytes for the program as the parser leaves it.
std::string WriteObject(const ParsedProgram& program, const std::string& runtime);

// Nothing when the bytes are not an object of this version, are damaged,
// or hold a program the run-time could not run safely: every count, text
// and index is checked against the file and the program it describes.
std::optional<ObjectCode> ReadObject(const std::string& bytes);
