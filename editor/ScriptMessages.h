#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A message of the tool chain about the script: the compiler library's, or
// the one the run-time program leaves when a fault stops the game. Both come
// as lines "<script>(<line>) : error : <message>".
struct ScriptMessage {
    std::int32_t line = 0;  // from 1; 0 when it is about the script as a whole
    std::string text;       // the whole line as given, UTF-8
};

// One message per line of the text (CR LF or LF); empty lines are skipped.
std::vector<ScriptMessage> ParseScriptMessages(const std::string& utf8);

// The first message that names a line of the script; null when none does.
const ScriptMessage* FirstFailingLine(const std::vector<ScriptMessage>& messages);
