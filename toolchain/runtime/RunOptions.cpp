/*
 * Turns the command line into options in one pass from left to right, and later tells whether a
 * key is held in a given frame. An argument that begins with "--" takes the next one as its value;
 * a single other argument may name the object file. The first mistake ends the pass with a problem
 * text and no options. Whether --frames was given is checked after the pass, so the options may
 * come in any order.
 */
#include "RunOptions.h"

#include <cstdlib>

#include "NameKey.h"
#include "StandardHeader.h"

namespace {

std::optional<int> WholeNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: "0x26" gives 38 and "010" gives 8. A number too long
    // for a long comes back as the largest or smallest long, which the range check then refuses.
    const long v = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0' || v < 0 || v > 100000000)
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> KeyNumber(const std::string& text) {
    // A number of 256 or more is refused here and is not tried as a name.
    if (const auto number = WholeNumber(text))
        return *number < 256 ? number : std::nullopt;
    if (const auto named = FindStandardConstant(SplitName(text).base); named && named->type == ValueType::Int)
        return named->i;
    return std::nullopt;
}

// FROM-TO:KEY+KEY or FRAME:KEY; a key by number or by name (VK_UP).
bool ParseKeys(const std::string& text, std::vector<KeyHold>& keys) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string range = text.substr(0, colon);
    const std::size_t dash = range.find('-');
    const auto from = WholeNumber(range.substr(0, dash));
    // Without a dash the range is one frame: "12:37" holds key 37 from 12 to 12, while
    // "10-20:37+38" adds two holds, both from 10 to 20.
    const auto to = dash == std::string::npos ? from : WholeNumber(range.substr(dash + 1));
    if (!from || !to || *to < *from)
        return false;
    std::size_t start = colon + 1;
    for (;;) {
        const std::size_t plus = text.find('+', start);
        const auto key = KeyNumber(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (!key)
            return false;
        keys.push_back({*from, *to, *key});
        if (plus == std::string::npos)
            return true;
        start = plus + 1;
    }
}

}  // namespace

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& problem) {
    RunOptions options;
    bool haveObject = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            if (haveObject) {
                problem = "more than one object file: " + a;
                return std::nullopt;
            }
            options.objectFile = a;
            haveObject = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            problem = a + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, so a file name may itself begin
        // with "--". Stepping i here keeps the loop from reading the value as an option.
        const std::string& value = args[++i];
        if (a == "--frames") {
            const auto n = WholeNumber(value);
            if (!n) {
                problem = "--frames needs a number of frames";
                return std::nullopt;
            }
            options.frames = *n;
            // Zero frames is a valid request, so the flag, not the count, says that the test mode
            // is on.
            options.testMode = true;
        } else if (a == "--max-ms") {
            const auto n = WholeNumber(value);
            // Zero is refused because in the options it stands for no limit.
            if (!n || *n == 0) {
                problem = "--max-ms needs a number of milliseconds";
                return std::nullopt;
            }
            options.maxMilliseconds = *n;
        } else if (a == "--keys") {
            // A repeated --keys adds its holds to the earlier ones, whereas the other options keep
            // the last value given.
            if (!ParseKeys(value, options.keys)) {
                problem = "--keys wants FROM-TO:KEY[+KEY...], not " + value;
                return std::nullopt;
            }
        } else if (a == "--state") {
            options.stateFile = value;
        } else if (a == "--screenshot") {
            options.screenshotFile = value;
        } else if (a == "--trace") {
            options.traceFile = value;
        } else if (a == "--sound") {
            options.soundFolder = value;
        } else {
            problem = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (!options.testMode && (!options.keys.empty() || options.maxMilliseconds > 0 || !options.stateFile.empty() ||
                              !options.screenshotFile.empty() || !options.traceFile.empty() || !options.soundFolder.empty())) {
        problem = "the test mode's options need --frames";
        return std::nullopt;
    }
    return options;
}

bool KeyHeld(const std::vector<KeyHold>& keys, int frame, int virtualKey) {
    for (const KeyHold& k : keys)
        if (k.virtualKey == virtualKey && frame >= k.from && frame <= k.to)
            return true;
    return false;
}
