#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the compiler makes of each byte of a script, for an editor to colour
// it by: the compiler's own lexer and table of names decide, so that the
// colours never tell of a language other than the one compiled.
enum class ScriptStyle : std::uint8_t {
    Default,         // blanks, operators, commas, brackets
    Command,         // HSP's commands and the statements the compiler shapes
    Function,        // HSP's functions
    E3dCommand,      // the E3D plug-in's commands and functions
    SystemVariable,  // cnt, stat, dir_cur …
    Preprocessor,    // a whole '#' line
    Label,           // *main
    String,
    Number,
    Comment,
    Unknown,         // a name the compiler does not know: the script's own
    Slip,            // a full-width character in code, or one that starts nothing
};
inline constexpr int kScriptStyleCount = static_cast<int>(ScriptStyle::Slip) + 1;

// The style of every byte of code page 932 text that begins at a line start
// outside any comment or long string. A line starts inside a block comment
// or a long string exactly when the line end before it has that style: an
// editor restarts at a line whose line end before it has neither.
std::vector<ScriptStyle> StyleScript(const std::string& cp932);

// The style of a name alone, as the name table knows it.
ScriptStyle StyleOfName(const std::string& name);
