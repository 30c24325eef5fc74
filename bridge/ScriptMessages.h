#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A message of the tool chain about the script: the compiler library's, or
// the one the run-time program leaves when a fault stops the game. Both come
// as lines "<file>(<line>) : error : <message>" (or ": warning :"), where
// the file is the script's reference name or a file the script includes.
struct ScriptMessage {
    std::int32_t line = 0;  // of the script, from 1; 0 when it names none of its lines
    bool error = false;     // an error, not a warning
    std::string text;       // the whole line as given, UTF-8
};

// One message per line of the text (CR LF or LF); empty lines are skipped.
// Only a message about the script itself, "<script>(<line>) : …", names a
// line of it: a line of an included file is not a line of the editor.
std::vector<ScriptMessage> ParseScriptMessages(const std::string& utf8, std::string_view script);

// The first error that names a line of the script; null when none does.
const ScriptMessage* FirstFailingLine(const std::vector<ScriptMessage>& messages);
