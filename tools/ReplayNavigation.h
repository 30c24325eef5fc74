#pragma once
#include <string>

// The URL that one input line of guide-replay navigates to: the line itself
// when it is a URL (it holds "://" or begins with "about:"), otherwise the
// file URL of the file of that name in the page folder, which must be
// absolute.
std::string ReplayNavigationUrl(const std::string& line, const std::string& pageFolder);
