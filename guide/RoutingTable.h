#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "PageWriterId.h"
#include "StepType.h"

// Which object a page's step is recorded for.
enum class StepObject {
    Newest,  // the newest object, whatever number the page name carries
    Page,    // the number in the page name, 0 when it carries none
};

// Who opens the page file before the page is written.
enum class PageOpener {
    None,    // no page is written
    Writer,  // the writer is given the path
    Router,  // the router opens the file and hands it over
};

// One row of the routing table: the steps and pages of one page name.
struct RouteRow {
    std::string_view keyword;
    StepObject object;
    StepType type;
    std::int32_t mode;  // EditMode
    std::int32_t lineCount;
    PageWriterId writer;
    PageOpener opener;
    bool numberToWriter;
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
