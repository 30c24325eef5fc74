#include "PageRouter.h"

#include <filesystem>

#include "RouteDecision.h"
#include "SafePageFile.h"

PageRouter::PageRouter(const PageWriters& writers, const std::string& pageFolder)
    : m_writers(writers), m_pageFolder(NormalPageFolder(pageFolder)) {}

NavigationOutcome PageRouter::Route(const std::string& url, RouterHost& host, GuideState& state) const {
    if (IsPassThroughUrl(url) || !host.MainWindowExists())
        return NavigationOutcome::PassedThrough;

    const RouteDecision decision = DecideRoute(url, m_pageFolder);
    if (decision.match) {
        const RouteRow& row = *decision.match->row;
        const std::int32_t number = decision.match->number;
        state.RecordStep(row.object == StepObject::Page ? number : -1, row.type, row.mode, row.lineCount);
        WritePage(row, decision.pagePath, row.numberToWriter ? number : 0, state);
    }

    host.ScrollToArrow();
    host.EmptyClipboard();
    host.ClearCopiedFlag();
    return decision.match ? NavigationOutcome::Routed : NavigationOutcome::Unmatched;
}

// The decision puts every page directly inside the page folder, so the
// page is its file name there.
void PageRouter::WritePage(const RouteRow& row, const std::string& path, std::int32_t number,
                           const GuideState& state) const {
    if (!m_writers.HasPage(row.type))
        return;
    ReplacePageFile(m_pageFolder, std::filesystem::path(path).filename().native(),
                    [&](std::FILE* file) { return m_writers.Write(row.type, file, number, state); });
}
