/*
 * Cuts the executable's path after its last separator: with '/', /opt/app/run gives /opt/app/.
 */
#include "ProgramFolder.h"

#include "ExecutablePath.h"

std::string ProgramFolder() {
    const std::string path = ExecutablePath();
    const std::size_t cut = path.rfind(kPathSeparator);
    if (cut == std::string::npos)
        return {};
    return path.substr(0, cut + 1);
}
