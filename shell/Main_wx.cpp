// The program's entry: the options that answer on the terminal are read
// before wx starts, since wx needs a display for anything it does.
#include <cstdio>
#include <cstdlib>

#include <wx/app.h>

#include "StartArguments.h"

int main(int argc, char** argv) {
    const std::optional<StartAnswer> answer =
        AnswerStart(ReadStartArguments({argv + 1, argv + argc}),
                    MessageLanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")),
                    LUMO_VERSION);
    if (!answer) return wxEntry(argc, argv);
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    return answer->status;
}
