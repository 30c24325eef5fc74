// guide-replay --pages DIR
//
// The guide without a window: reads navigations from standard input, one per
// line, routes each as the guide view would with DIR as the page folder, and
// prints one JSON line per navigation. A line "check PATH" compares the
// editor's text in that file with the script the guide has led to.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "GuidePageTable.h"
#include "GuideState.h"
#include "PageRouter.h"
#include "ReplayCheck.h"
#include "ReplayNavigation.h"
#include "ReplayReport.h"
#include "RouteDecision.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "guide-replay: " << problem << " (usage: guide-replay --pages DIR)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--pages")
        return Usage("wrong arguments");
    std::error_code error;
    if (!std::filesystem::is_directory(argv[2], error))
        return Usage(std::string("no page folder ") + argv[2]);

    const std::string pageFolder = NormalPageFolder(argv[2]);
    const PageRouter router(GuidePageTable(), pageFolder);
    GuideState state;
    state.Reset();

    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (const std::optional<std::string> file = CheckedFile(line)) {
            std::cout << ReplayCheck(*file, state) << std::endl;
            continue;
        }
        const RouteAnswer answer = router.Route(ReplayNavigationUrl(line, pageFolder), state);
        std::cout << ReplayReport(answer, state) << std::endl;
    }
    return 0;
}
