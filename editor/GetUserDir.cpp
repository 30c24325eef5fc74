/*
 * Chooses the user directory from an environment variable, falling back to GetModuleDir().
 */
#include "GetUserDir.h"

#include <cstdlib>

#include "GetModuleDir.h"
#include "ModulePath.h"

std::string UserDirFrom(const char* named, const std::string& programDir) {
    // An empty value also returns here, so back() below has a character.
    if (!named || named[0] != kPathSeparator)
        return programDir;
    std::string dir = named;
    if (dir.back() != kPathSeparator)
        dir += kPathSeparator;
    return dir;
}

std::string GetUserDir() { return UserDirFrom(std::getenv(kUserDirVariable), GetModuleDir()); }
