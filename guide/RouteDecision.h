#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "PageTable.h"

// Navigations to the web are none of the guide's business: a URL that
// holds "http://" anywhere passes untouched. The test is made on the URL as
// the browser reports it.
bool IsPassThroughUrl(std::string_view url);

// The page folder as the router compares it: absolute, without "." or ".."
// parts and without a trailing separator.
std::string NormalPageFolder(const std::string& folder);

// What a navigation asks of the router. Only a file directly inside the
// page folder is a page: any other URL (another folder, another scheme,
// about:blank) routes to nothing, so that no link can make the guide
// overwrite a file elsewhere.
struct RouteDecision {
    std::string pagePath;  // absolute and normal; empty when the URL names no page file
    std::optional<RouteMatch> match;  // only for a page file
};

// Decided from the text and the table alone; the file system is not
// consulted.
RouteDecision DecideRoute(std::string_view url, const std::string& normalPageFolder, const PageTable& pages);
