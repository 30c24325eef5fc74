#pragma once
#include <optional>
#include <string>
#include <vector>

// What the arguments of a start ask for, read before the window system is
// reached, so that the help, the version and a wrong option are answered
// on a terminal without a display.
enum class StartKind { Open, Help, Version, UnknownOption };

struct StartRequest {
    StartKind kind = StartKind::Open;
    // The option that was not understood.
    std::string option;
};

// The first option decides; "--" ends the options, so that a file whose
// name starts with '-' can be named after it. Any other argument, "-"
// alone included, is a file to open.
StartRequest ReadStartArguments(const std::vector<std::string>& arguments);

enum class MessageLanguage { English, Japanese };

// The language of the messages, from the locale's variables in the order
// in which they count (LC_ALL, LC_MESSAGES, LANG; null when unset).
MessageLanguage MessageLanguageOf(const char* lcAll, const char* lcMessages, const char* lang);

struct StartAnswer {
    int status = 0;
    std::string out;
    std::string err;
};

// What the program says and ends with instead of starting; nothing for a
// start that opens the window.
std::optional<StartAnswer> AnswerStart(const StartRequest& request, MessageLanguage language,
                                       const std::string& version);
