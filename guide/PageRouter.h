#pragma once
#include <functional>
#include <string>

#include "GuideState.h"
#include "PageTable.h"
#include "RouteAnswer.h"

// Turns a navigation of the guide pane into a recorded step and a freshly
// written page, before the browser loads it, and answers what it did. It
// never cancels a navigation: the browser goes on to load the URL, unless
// the window, answered that the page could not be written, shows it from
// memory instead.
class PageRouter {
public:
    // What a page gets beyond its writer's bytes, put into them before they
    // are written: the writers' pages stay what they are, and so do the
    // pages of a router without additions.
    using PageAddition = std::function<void(std::string& page, const PageRow& row, const GuideState& state)>;

    // `pages` outlives the router. pageFolder holds the pages; every page
    // the writers write goes there.
    PageRouter(const PageTable& pages, const std::string& pageFolder, PageAddition addition = nullptr);

    RouteAnswer Route(const std::string& url, GuideState& state) const;

private:
    // The page that could not be written, if any.
    std::optional<UnwrittenPage> WritePage(const PageRow& row, const std::string& path, std::int32_t number,
                                           const GuideState& state) const;

    const PageTable& m_pages;
    std::string m_pageFolder;
    PageAddition m_addition;
};
