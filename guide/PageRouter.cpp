#include "PageRouter.h"

#include "RouteDecision.h"
#include "SafePageFile.h"

PageRouter::PageRouter(const PageWriterTable& writers, const std::string& pageFolder)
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

void PageRouter::WritePage(const RouteRow& row, const std::string& path, std::int32_t number,
                           const GuideState& state) const {
    const PageWriter& writer = m_writers[static_cast<std::size_t>(row.writer)];
    switch (row.opener) {
    case PageOpener::None:
        break;
    case PageOpener::Writer:
        if (writer.byPath && MayWritePageFile(path))
            writer.byPath(path, number, state);
        break;
    case PageOpener::Router:
        if (writer.byFile)
            if (std::FILE* file = OpenPageFile(path))
                writer.byFile(file, number, state);
        break;
    }
}
