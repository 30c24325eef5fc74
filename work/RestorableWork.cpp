/*
 * Turns works into the lines of a list to pick from. RestorableRows filters and sorts indexes, not
 * the works, so each row still refers to a position in the caller's vector and is valid only while
 * that order stands. Row then joins the time, line count, summary and source of each listed work.
 */
#include "RestorableWork.h"

#include <algorithm>
#include <cstdio>

#include "StepNames.h"
#include "StepType.h"
#include "WorkLoading.h"

namespace {

constexpr std::size_t kSummaryCharacters = 30;

const char* SourceText(RestorableSource source) {
    switch (source) {
    case RestorableSource::Current: return "（今の作業）";
    case RestorableSource::Recovery: return "（自動保存）";
    case RestorableSource::Kept: return "（保存した作業）";
    }
    return "";
}

// The first `count` characters of a UTF-8 text, and "…" when there were more.
std::string Shortened(const std::string& text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size(); ++at) {
        // Continuation bytes are passed over, so the text is only cut in front of a character's
        // first byte.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        // Tested before counting: with a count of 30, the 31st character causes the cut, and a
        // text of exactly 30 comes back whole.
        if (characters++ == count) return text.substr(0, at) + "…";
    }
    return text;
}

std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

std::string Row(const RestorableWork& entry) {
    const std::tm& t = entry.local;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min);
    return std::string(stamp) + "　" + std::to_string(ScriptLineCount(entry.work.script)) + " 行　" +
           WorkSummary(entry.work) + SourceText(entry.source);
}

}  // namespace

std::size_t ScriptLineCount(const std::string& script) {
    std::size_t lines = 0;
    // The CR of a CR LF is not counted, as its LF is: "a\r\nb" has one line end and an open last
    // line, which makes 2.
    for (std::size_t at = 0; at < script.size(); ++at)
        lines += script[at] == '\n' || (script[at] == '\r' && script.compare(at, 2, "\r\n") != 0);
    const bool openLast = !script.empty() && script.back() != '\n' && script.back() != '\r';
    return lines + (openLast ? 1 : 0);
}

std::string WorkSummary(const Work& work) {
    // A step whose code is unknown or has no name is passed over; the script is consulted only
    // when no step gives a name.
    for (const RecordedStep& step : work.steps)
        if (IsStepCode(step.m_type))
            if (const char* name = StepName(static_cast<StepType>(step.m_type))) return name;
    for (std::size_t start = 0; start < work.script.size();) {
        const std::size_t end = std::min(work.script.find_first_of("\r\n", start), work.script.size());
        const std::string line = Trimmed(work.script.substr(start, end - start));
        if (!line.empty()) return Shortened(line, kSummaryCharacters);
        // Moving on by one character makes CR LF yield an extra empty line, which the test above
        // skips.
        start = end + 1;
    }
    return {};
}

std::vector<RestorableRow> RestorableRows(const std::vector<RestorableWork>& works) {
    // Found in a pass of its own because the current work may stand anywhere in the vector. While
    // it is empty, no kept work is left out.
    std::string currentDocument;
    for (const RestorableWork& entry : works)
        if (entry.source == RestorableSource::Current) currentDocument = entry.path;
    std::vector<std::size_t> listed;
    for (std::size_t i = 0; i < works.size(); ++i) {
        const RestorableWork& entry = works[i];
        if (IsBlankWork(entry.work.script)) continue;
        if (entry.source == RestorableSource::Kept && !currentDocument.empty() && entry.path == currentDocument) continue;
        listed.push_back(i);
    }
    // The current work comes first whatever its time. Works written in the same second keep the
    // order they were given in.
    std::stable_sort(listed.begin(), listed.end(), [&](std::size_t a, std::size_t b) {
        const bool currentA = works[a].source == RestorableSource::Current;
        const bool currentB = works[b].source == RestorableSource::Current;
        if (currentA != currentB) return currentA;
        return works[a].written > works[b].written;
    });
    std::vector<RestorableRow> rows;
    for (const std::size_t i : listed) rows.push_back({i, Row(works[i])});
    return rows;
}
