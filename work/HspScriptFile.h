#pragma once
#include <cstdint>
#include <string>

// The script as a file for other HSP tools: code page 932, every line
// ending in CR LF whatever end it had in the editor.
struct HspScriptFile {
    std::string bytes;
    // The 1-based line holding the first character code page 932 cannot
    // store; 0 when the bytes are complete.
    std::int32_t unstorableLine = 0;
};

HspScriptFile HspScriptFileOf(const std::string& utf8);
