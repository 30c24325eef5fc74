#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "GuideState.h"
#include "SimulatedUser.h"

// The guide state after a realistic walk: a beginner who starts with the
// first run (home, template, home) and then takes, again and again, one of
// the ways the menus offer, chosen at random with a fixed seed.
struct WalkSnapshot {
    GuideState state;
    PageVisit next;  // the page the walk visits right after this point
};

// One snapshot for each history size asked for (sizes ascending), all taken
// along one walk. Empty when the simulated user found a misplaced arrow,
// with the reason in error.
std::vector<WalkSnapshot> WalkSnapshots(const std::vector<std::size_t>& historySizes, std::string& error);

// The URL the guide pane reports for a visit to a page of pageFolder.
std::string PageUrl(const std::string& pageFolder, PageVisit visit);
