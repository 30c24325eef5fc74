/*
 * Takes the folder from the environment variable when it holds an absolute path, otherwise the
 * program's folder unchanged.
 */
#include "UserFolder.h"

#include <cstdlib>

#include "ProgramFolder.h"
#include "ExecutablePath.h"

std::string UserFolderFrom(const char* named, const std::string& programDir) {
    // An empty value fails here too, so dir.back() below has a character to read.
    if (!named || named[0] != kPathSeparator)
        return programDir;
    std::string dir = named;
    if (dir.back() != kPathSeparator)
        dir += kPathSeparator;
    return dir;
}

std::string UserFolder() { return UserFolderFrom(std::getenv(kUserDirVariable), ProgramFolder()); }
