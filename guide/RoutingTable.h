#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "StepType.h"

// Which object a page's step is recorded for.
enum class StepObject {
    Newest,  // the newest object, whatever number the page name carries
    Page,    // the number in the page name, 0 when it carries none
};

// One row of the routing table: a page name and the step its visit records.
// Which page text the step shows is the page writers' business.
struct RouteRow {
    std::string_view keyword;
    StepObject object;
    StepType type;
    std::int32_t mode;  // EditMode
    std::int32_t lineCount;
    bool numberToWriter;  // the page's number goes to the writer, else 0
};

// The rows in the order in which they are tried.
extern const RouteRow kRoutingTable[46];

struct RouteMatch {
    const RouteRow* row;
    std::int32_t number;  // read from the page name after the keyword
};

// The first row whose keyword begins the page name, and the number that
// follows the keyword; nothing for an empty name or one no keyword begins.
std::optional<RouteMatch> MatchRoute(std::string_view pageName);
