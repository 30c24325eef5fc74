/*
 * Handles the "check PATH" lines of guide-replay. CheckedFile tells such a line from a navigation
 * and yields its path; ReplayCheck then compares that file's bytes with the script expected from
 * the guide state and writes the finding as one JSON object. The state is only read, so a check
 * between two navigations does not change the guide's history.
 */
#include "ReplayCheck.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "ExpectedScript.h"
#include "ReplayReport.h"
#include "ScriptCheck.h"

namespace {

constexpr char kCheckCommand[] = "check ";

std::string JsonLines(const std::vector<std::string>& lines) {
    std::string json = "[";
    for (const std::string& line : lines)
        json += (json.size() > 1 ? "," : "") + JsonString(line);
    return json + ']';
}

}  // namespace

std::optional<std::string> CheckedFile(const std::string& line) {
    // sizeof counts the terminating null, hence the - 1. A bare "check " without a path yields
    // nothing and is routed as a navigation.
    if (line.rfind(kCheckCommand, 0) != 0 || line.size() == sizeof kCheckCommand - 1)
        return std::nullopt;
    return line.substr(sizeof kCheckCommand - 1);
}

std::string ReplayCheck(const std::string& path, const GuideState& state) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "{\"check\":\"unreadable\"}";
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const ScriptFinding finding = CheckScript(text, ExpectedScriptOf(state));
    if (finding.same)
        return "{\"check\":\"same\"}";
    if (finding.kind == DepartureKind::Shifted)
        return "{\"check\":\"shifted\",\"line\":" + std::to_string(finding.line) + ",\"by\":" + std::to_string(finding.by) + '}';
    return "{\"check\":\"departs\",\"line\":" + std::to_string(finding.line) + ",\"kind\":" +
           JsonString(DepartureKindName(finding.kind)) + ",\"expected\":" + JsonLines(finding.expected) +
           ",\"found\":" + JsonLines(finding.found) + '}';
}
