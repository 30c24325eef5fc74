/*
 * Builds guide histories by playing a simulated user forward, and names the page file a visit
 * leads to. The walk runs way by way, copying the user's state just before the visit that would
 * take it past a requested size.
 */
#include "GuideWalk.h"

#include <random>

#include "FileUrl.h"
#include "GuidePageTable.h"

std::vector<WalkSnapshot> WalkSnapshots(const std::vector<std::size_t>& historySizes, std::string& error) {
    SimulatedUser user;
    std::mt19937 random(20261218);
    std::vector<WalkSnapshot> snapshots;
    std::vector<PageVisit> way{{StepType::index}, {StepType::template_}, {StepType::index}};
    std::size_t nextSize = 0;
    while (nextSize < historySizes.size()) {
        for (const PageVisit& visit : way) {
            // The size check guards the index, since a way runs to its end even after the last
            // snapshot. Sizes must strictly ascend, because each visit yields at most one.
            if (nextSize < historySizes.size() && user.State().HistorySize() == historySizes[nextSize]) {
                snapshots.push_back({user.State(), visit});
                ++nextSize;
            }
            error = user.Visit(visit);
            if (!error.empty())
                return {};
        }
        const auto choices = user.Choices();
        way = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    }
    return snapshots;
}

std::string PageUrl(const std::string& pageFolder, PageVisit visit) {
    const PageRow* row = GuidePageTable().RowOf(visit.type);
    std::string name = row ? std::string(row->keyword) : "index";
    // Only rows about a page object carry a number: object 3 adds "3" before ".html".
    if (row && row->object == StepObject::Page)
        name += std::to_string(visit.object);
    return FileUrlOfLocalPath(pageFolder + "/" + name + ".html");
}
