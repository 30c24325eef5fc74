#include "PageRouter.h"

#include <filesystem>

#include "RouteDecision.h"
#include "SafePageFile.h"

PageRouter::PageRouter(const PageTable& pages, const std::string& pageFolder, PageAddition addition)
    : m_pages(pages), m_pageFolder(NormalPageFolder(pageFolder)), m_addition(std::move(addition)) {}

RouteAnswer PageRouter::Route(const std::string& url, GuideState& state) const {
    RouteAnswer answer;
    if (IsPassThroughUrl(url))
        return answer;

    const RouteDecision decision = DecideRoute(url, m_pageFolder, m_pages);
    if (!decision.match) {
        answer.outcome = NavigationOutcome::Unmatched;
        return answer;
    }
    const PageRow& row = *decision.match->row;
    const std::int32_t number = decision.match->number;
    state.RecordStep(row.object == StepObject::Page ? number : -1, row.type, row.mode, row.lineCount);
    answer.outcome = NavigationOutcome::Routed;
    answer.step = state.LatestStep();
    answer.marksLines = !state.LatestStepHasNoArrow();
    answer.unwritten = WritePage(row, decision.pagePath, row.numberToWriter ? number : 0, state);
    return answer;
}

// The decision puts every page directly inside the page folder, so the
// page is its file name there.
std::optional<UnwrittenPage> PageRouter::WritePage(const PageRow& row, const std::string& path, std::int32_t number,
                                                   const GuideState& state) const {
    if (!row.writer)
        return std::nullopt;
    std::optional<std::string> page = row.writer(number, state);
    if (page && m_addition)
        m_addition(*page, row, state);
    if (page && ReplacePageFile(m_pageFolder, std::filesystem::path(path).filename().native(), *page))
        return std::nullopt;
    return UnwrittenPage{m_pageFolder, std::move(page).value_or(std::string())};
}
