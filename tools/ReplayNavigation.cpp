/*
 * Tells a URL from a page name by the text alone; "about:" has its own test because about:blank
 * holds no "://".
 */
#include "ReplayNavigation.h"

#include "FileUrl.h"

std::string ReplayNavigationUrl(const std::string& line, const std::string& pageFolder) {
    if (line.find("://") != std::string::npos || line.rfind("about:", 0) == 0)
        return line;
    return FileUrlOfLocalPath(pageFolder + '/' + line);
}
