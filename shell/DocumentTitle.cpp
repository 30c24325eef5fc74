/*
 * Titles a document by its file name; a path ending in a slash stays whole.
 */
#include "DocumentTitle.h"

#include <filesystem>

std::string DocumentTitleOf(const std::string& path) {
    const std::string title = std::filesystem::path(path).filename().string();
    return title.empty() ? path : title;
}
