#pragma once
#include <string>

#include "GuideState.h"
#include "PageTable.h"
#include "RouterHost.h"

// What became of one navigation.
enum class NavigationOutcome {
    PassedThrough,  // left alone: a web URL, or no main window yet
    Unmatched,      // no guide page: nothing recorded, only the after-steps
    Routed,         // a step recorded and its page written where possible
};

// Turns a navigation of the guide pane into a recorded step and a freshly
// written page, before the browser loads it. It never cancels a navigation:
// whatever it does, the browser goes on to load the URL, unless the host,
// told that the page could not be written, shows it from memory instead.
class PageRouter {
public:
    // `pages` outlives the router. pageFolder holds the pages; every page
    // the writers write goes there.
    PageRouter(const PageTable& pages, const std::string& pageFolder);

    NavigationOutcome Route(const std::string& url, RouterHost& host, GuideState& state) const;

private:
    void WritePage(const PageRow& row, const std::string& path, std::int32_t number, const GuideState& state,
                   RouterHost& host) const;

    const PageTable& m_pages;
    std::string m_pageFolder;
};
