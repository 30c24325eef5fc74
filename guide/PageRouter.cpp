/*
 * Handles one navigation from start to end: it lets web URLs through, has DecideRoute find the
 * page's row, records the step, writes the page and then has the host tidy up. The router itself
 * keeps only the table and the folder; what changes lives in the GuideState and the host passed
 * in.
 */
#include "PageRouter.h"

#include <filesystem>

#include "RouteDecision.h"
#include "SafePageFile.h"

PageRouter::PageRouter(const PageTable& pages, const std::string& pageFolder)
    : m_pages(pages), m_pageFolder(NormalPageFolder(pageFolder)) {}

NavigationOutcome PageRouter::Route(const std::string& url, RouterHost& host, GuideState& state) const {
    if (IsPassThroughUrl(url) || !host.MainWindowExists())
        return NavigationOutcome::PassedThrough;

    const RouteDecision decision = DecideRoute(url, m_pageFolder, m_pages);
    if (decision.match) {
        const PageRow& row = *decision.match->row;
        const std::int32_t number = decision.match->number;
        // The step is recorded before WritePage, because the writer makes its page from the state
        // that already holds it.
        state.RecordStep(row.object == StepObject::Page ? number : -1, row.type, row.mode, row.lineCount);
        WritePage(row, decision.pagePath, row.numberToWriter ? number : 0, state, host);
    }

    // These calls run for an unmatched URL too.
    host.ScrollToArrow();
    host.EmptyClipboard();
    host.ClearCopiedFlag();
    return decision.match ? NavigationOutcome::Routed : NavigationOutcome::Unmatched;
}

// The decision puts every page directly inside the page folder, so the
// page is its file name there.
void PageRouter::WritePage(const PageRow& row, const std::string& path, std::int32_t number, const GuideState& state,
                           RouterHost& host) const {
    if (!row.writer)
        return;
    const std::optional<std::string> page = row.writer(number, state);
    if (page && ReplacePageFile(m_pageFolder, std::filesystem::path(path).filename().native(), *page))
        return;
    // Reached when the writer made nothing, which passes an empty page, or when the file could not
    // be replaced.
    host.PageNotWritten(m_pageFolder, page.value_or(std::string()));
}
