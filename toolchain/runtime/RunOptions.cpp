/*
 * Reads the command line into a RunOptions and answers, frame by frame, what the scripted keys and
 * mouse do. ParseRunOptions walks the arguments once and hands structured values to the small
 * parsers, which share WholeNumber for their numbers and, for ranges, ParseFrames. The parsers
 * report failure without a reason; ParseRunOptions puts the text into `problem` and returns
 * nothing. KeyHeld and MouseAt then search the lists that were built, with both ends of a range
 * included.
 */
#include "RunOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "NameKey.h"
#include "StandardHeader.h"

namespace {

// 0 to the largest int, as frames and milliseconds are counted.
std::optional<int> WholeNumber(const std::string& text) {
    // strtoll would itself accept a sign or a leading space, so these are turned away first, along
    // with empty text.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // spoil a good number.
    errno = 0;
    // Base 0 lets the prefix choose: 0x10 is 16 and 010 is 8. By the same rule 08 is refused,
    // since reading stops at the 8 and leaves text behind.
    const long long v = std::strtoll(text.c_str(), &end, 0);
    if (*end != '\0' || errno == ERANGE || v < 0 || v > INT_MAX)
        return std::nullopt;
    return static_cast<int>(v);
}

struct NamedKey {
    const char* name;
    int virtualKey;
};

// The mouse buttons are keys too (getkey, stick, --keys); the header the
// compiler brings in names only the keyboard's keys.
constexpr NamedKey kMouseButtons[] = {{"vk_lbutton", 1}, {"vk_rbutton", 2}, {"vk_mbutton", 4}};

std::optional<int> KeyNumber(const std::string& text) {
    // Text that reads as a number is settled here: 256 or more is refused and not tried as a name.
    if (const auto number = WholeNumber(text))
        return *number < 256 ? number : std::nullopt;
    const std::string base = SplitName(text).base;
    for (const NamedKey& button : kMouseButtons)
        if (base == button.name)
            return button.virtualKey;
    // A header constant of another type than Int cannot be a key.
    if (const auto named = FindStandardConstant(base); named && named->type == ValueType::Int)
        return named->i;
    return std::nullopt;
}

// FROM-TO or FRAME, before a colon; what follows it is left in `rest`.
bool ParseFrames(const std::string& text, int& from, int& to, std::string& rest) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string range = text.substr(0, colon);
    const std::size_t dash = range.find('-');
    // Without a dash, substr takes the whole range and `last` copies `first`: 10-20:65 gives 10,
    // 20 and the rest 65, while 5:65 gives 5 and 5. The outputs are written only once everything
    // has been checked.
    const auto first = WholeNumber(range.substr(0, dash));
    const auto last = dash == std::string::npos ? first : WholeNumber(range.substr(dash + 1));
    if (!first || !last || *last < *first)
        return false;
    from = *first;
    to = *last;
    rest = text.substr(colon + 1);
    return true;
}

// FROM-TO:X,Y or FRAME:X,Y, in the picture's pixels.
bool ParseMouse(const std::string& text, std::vector<MousePlace>& places) {
    MousePlace place;
    std::string at;
    if (!ParseFrames(text, place.from, place.to, at))
        return false;
    const std::size_t comma = at.find(',');
    if (comma == std::string::npos)
        return false;
    const auto x = WholeNumber(at.substr(0, comma));
    const auto y = WholeNumber(at.substr(comma + 1));
    // Each coordinate may be at most 32767; whether it lies inside the picture is not checked
    // here.
    if (!x || !y || *x > 0x7FFF || *y > 0x7FFF)
        return false;
    place.x = *x;
    place.y = *y;
    places.push_back(place);
    return true;
}

// FROM-TO:KEY+KEY or FRAME:KEY; a key by number or by name (VK_UP).
bool ParseKeys(const std::string& text, std::vector<KeyHold>& keys) {
    int from = 0, to = 0;
    std::string list;
    if (!ParseFrames(text, from, to, list))
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = list.find('+', start);
        const auto key = KeyNumber(list.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (!key)
            return false;
        // Each key gets an entry of its own with the same frames, so 3-5:37+38 adds two. Keys
        // ahead of a bad one stay in the list, which does no harm because the caller then drops
        // the whole options object.
        keys.push_back({from, to, *key});
        if (plus == std::string::npos)
            return true;
        start = plus + 1;
    }
}

// FRAME:FILE; the file's name may hold colons of its own.
bool ParseShot(const std::string& text, std::vector<FrameShot>& shots) {
    const std::size_t colon = text.find(':');
    // A colon at the very end would leave the file without a name.
    if (colon == std::string::npos || colon + 1 == text.size())
        return false;
    const auto frame = WholeNumber(text.substr(0, colon));
    if (!frame)
        return false;
    shots.push_back({*frame, text.substr(colon + 1)});
    return true;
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
        // Every option takes a value, so this is checked before the name is looked at: an unknown
        // option in last place is reported as lacking a value.
        if (i + 1 >= args.size()) {
            problem = a + " needs a value";
            return std::nullopt;
        }
        // Stepping `i` here keeps the value from being read as an argument, even when it begins
        // with two dashes. Given twice, --keys, --mouse and --shot add to their lists; for the
        // other options the later value replaces the earlier.
        const std::string& value = args[++i];
        if (a == "--frames") {
            const auto n = WholeNumber(value);
            if (!n) {
                problem = "--frames needs a number of frames";
                return std::nullopt;
            }
            options.frames = *n;
            // Only --frames turns the test mode on, and a count of 0 does so too.
            options.testMode = true;
        } else if (a == "--max-ms") {
            const auto n = WholeNumber(value);
            // Zero is refused because in the options it stands for no limit.
            if (!n || *n == 0) {
                problem = "--max-ms needs a number of milliseconds";
                return std::nullopt;
            }
            options.maxMilliseconds = *n;
        } else if (a == "--memory-mb") {
            const auto n = WholeNumber(value);
            if (!n || *n == 0) {
                problem = "--memory-mb needs a number of megabytes";
                return std::nullopt;
            }
            options.memoryMegabytes = *n;
        } else if (a == "--keys") {
            if (!ParseKeys(value, options.keys)) {
                problem = "--keys wants FROM-TO:KEY[+KEY...], not " + value;
                return std::nullopt;
            }
        } else if (a == "--mouse") {
            if (!ParseMouse(value, options.mouse)) {
                problem = "--mouse wants FROM-TO:X,Y, not " + value;
                return std::nullopt;
            }
        } else if (a == "--answer") {
            if (value != "yes" && value != "no") {
                problem = "--answer wants yes or no, not " + value;
                return std::nullopt;
            }
            options.answerYes = value == "yes";
        } else if (a == "--state") {
            options.stateFile = value;
        } else if (a == "--screenshot") {
            options.screenshotFile = value;
        } else if (a == "--shot") {
            if (!ParseShot(value, options.shots)) {
                problem = "--shot wants FRAME:FILE, not " + value;
                return std::nullopt;
            }
        } else if (a == "--trace") {
            options.traceFile = value;
        } else if (a == "--sound") {
            options.soundFolder = value;
        } else {
            problem = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so that --frames may come anywhere among the arguments. --memory-mb
    // is left out, as it holds in the window too, and --answer yes passes because it equals the
    // default.
    if (!options.testMode && (!options.keys.empty() || !options.mouse.empty() || !options.answerYes || options.maxMilliseconds > 0 || !options.stateFile.empty() ||
                              !options.screenshotFile.empty() || !options.shots.empty() || !options.traceFile.empty() || !options.soundFolder.empty())) {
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

std::optional<std::pair<int, int>> MouseAt(const std::vector<MousePlace>& places, int frame) {
    std::optional<std::pair<int, int>> at;
    // The search runs to the end, so the last range covering the frame wins. With 0-100:10,10
    // followed by 50:200,80, frame 50 gives 200,80 and frame 51 is back at 10,10.
    for (const MousePlace& p : places)
        if (frame >= p.from && frame <= p.to)
            at = std::make_pair(p.x, p.y);
    return at;
}
