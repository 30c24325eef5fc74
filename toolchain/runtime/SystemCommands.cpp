#include <sys/time.h>

#include <ctime>
#include <filesystem>

#include "FileAccess.h"
#include "Machine.h"
#include "RuntimeError.h"

namespace {

// logmes: a line for the one who debugs; the test mode's state keeps them.
void Logmes(Machine& m, Arguments& a) { m.logged.push_back(a.Text(0)); }

// gettime(n), in local time: 0 year, 1 month, 2 day of the week (0 Sunday),
// 3 day, 4 hour, 5 minute, 6 second, 7 millisecond.
Value Gettime(Machine&, Arguments& a) {
    const std::int32_t which = a.Int(0, 0);
    if (which < 0 || which > 7)
        throw RuntimeError{Fault::BadParameter, 0, {}};
    timeval now{};
    gettimeofday(&now, nullptr);
    const std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int32_t parts[] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_wday, local.tm_mday,
                                  local.tm_hour,        local.tm_min,     local.tm_sec,  static_cast<std::int32_t>(now.tv_usec / 1000)};
    return Value::Int(parts[which]);
}

// exec "target", 16: the desktop opens the file (beside the script) or the
// web address with the program it associates with it. Starting a command
// line is refused: a game has no business running programs on this system.
void Exec(Machine& m, Arguments& a) {
    const std::string target = a.Text(0);
    if ((a.Int(1, 0) & 16) == 0)
        throw RuntimeError{Fault::Unsupported, 0, "exec " + target};
    const bool address = target.find("://") != std::string::npos;
    std::error_code problem;
    const std::filesystem::path file = address ? std::filesystem::path() : std::filesystem::absolute(LocalPath(target), problem);
    if (!address && (problem || !std::filesystem::exists(file, problem)))
        FileFault(target);
    m.opened.push_back(target);
    m.host.OpenWithDesktop(address ? target : file.string());
}

// chgdisp 0 leaves the display as it is; changing its resolution is refused,
// since the display is the user's, shared with every other window.
void Chgdisp(Machine& m, Arguments& a) {
    if (a.Int(0, 0) != 0)
        throw RuntimeError{Fault::Unsupported, 0, "chgdisp"};
    m.stat = 0;
}

// sendmsg hands a message to a Windows window by its handle; no window
// here takes Windows messages, and a made-up answer would be a silent
// wrong one.
void Sendmsg(Machine&, Arguments&) { throw RuntimeError{Fault::WindowsMessage, 0, "sendmsg"}; }

}  // namespace

const std::vector<CommandRow>& SystemCommands() {
    static const std::vector<CommandRow> rows = {
        {"logmes", Logmes}, {"exec", Exec}, {"chgdisp", Chgdisp}, {"sendmsg", Sendmsg},
    };
    return rows;
}

const std::vector<FunctionRow>& SystemFunctions() {
    static const std::vector<FunctionRow> rows = {
        {"gettime", Gettime},
    };
    return rows;
}
