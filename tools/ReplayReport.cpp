/*
 * Builds the JSON that guide-replay prints. ReplayReport appends its fields in a fixed order and
 * passes the fragment through JsonString, which ReplayCheck also uses for script lines.
 */
#include "ReplayReport.h"

#include <cstdio>

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            // Without the cast, UTF-8 bytes would be negative where char is signed and would be
            // escaped here.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[7];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                json += escape;
            } else {
                json += c;
            }
        }
    }
    return json += '"';
}

std::string ReplayReport(const RouteAnswer& answer, const GuideState& state) {
    const bool routed = answer.outcome == NavigationOutcome::Routed;
    std::string json = std::string("{\"routed\":") + (routed ? "true" : "false");
    json += ",\"history\":" + std::to_string(state.HistorySize());
    // LatestStep is reached only with a step in the history. The keys are the same in both cases,
    // and a navigation that was not routed still reports the latest earlier step.
    if (state.HistorySize() == 0)
        return json + ",\"type\":null,\"object\":null,\"mode\":null,\"line\":null,\"lineCount\":null,"
                      "\"noArrow\":null,\"fragment\":null}";
    const RecordedStep& step = state.LatestStep();
    json += ",\"type\":" + std::to_string(step.m_type);
    json += ",\"object\":" + std::to_string(step.m_object);
    json += ",\"mode\":" + std::to_string(step.m_mode);
    json += ",\"line\":" + std::to_string(step.m_line);
    json += ",\"lineCount\":" + std::to_string(step.m_lineCount);
    json += std::string(",\"noArrow\":") + (state.LatestStepHasNoArrow() ? "true" : "false");
    json += ",\"fragment\":" + JsonString(state.BuildSnippet(false));
    return json + '}';
}
