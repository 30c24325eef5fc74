#include "OpenStartFolder.h"

#include <filesystem>
#include <system_error>

std::string OpenStartFolder(const std::string& documentPath, const std::string& keptWorkFolder) {
    std::error_code error;
    for (const std::string& folder : {std::filesystem::path(documentPath).parent_path().string(), keptWorkFolder})
        if (!folder.empty() && std::filesystem::is_directory(folder, error))
            return folder;
    return {};
}
