#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The compiler reads a script and the files it includes as one text, with
// its lines counted through all of them: the script's own from 1, and each
// included file's after every line read before it. The passes compare
// lines as plain numbers; only a message turns one back into a file's own.
struct IncludedFile {
    std::string name;         // as the script's folder reaches it: "sub.as", "lib/sub.as"
    std::int32_t firstLine;   // the file's line 1 is the line after this one
};

// A line as a person finds it: in the script itself (file empty) or in
// one of the files it includes.
struct SourcePlace {
    std::string file;
    std::int32_t line = 0;
};

// The included files in the order of their lines.
inline SourcePlace PlaceOfLine(const std::vector<IncludedFile>& includes, std::int32_t line) {
    const auto after = std::upper_bound(includes.begin(), includes.end(), line,
                                        [](std::int32_t l, const IncludedFile& f) { return l <= f.firstLine; });
    if (after == includes.begin())
        return {{}, line};
    const IncludedFile& in = *(after - 1);
    return {in.name, line - in.firstLine};
}
