#pragma once
#include <string_view>
#include <vector>

#include "ScriptStyles.h"

// The compiler's styles for the editor's UTF-8 text, one a byte: every byte
// of a character takes the style the compiler gives the character in code
// page 932. The text begins at a line start outside any comment or long
// string.
std::vector<ScriptStyle> StyleUtf8Script(std::string_view utf8);

// Whether the line after a line end of this style starts inside a block
// comment or a long string, so that colouring cannot restart there.
inline bool ContinuesOnNextLine(ScriptStyle lineEndStyle) {
    return lineEndStyle == ScriptStyle::Comment || lineEndStyle == ScriptStyle::String;
}
