/*
 * Builds the path by text alone; an empty name stays empty, since joining it would name the folder
 * itself.
 */
#include "FullPath.h"

#include <filesystem>

std::string FullPath(const std::string& name, const std::string& currentDir) {
    if (name.empty()) return {};
    const std::filesystem::path given(name);
    const std::filesystem::path full = given.is_absolute() ? given : std::filesystem::path(currentDir) / given;
    return full.lexically_normal().string();
}
