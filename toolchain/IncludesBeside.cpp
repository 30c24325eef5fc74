#include "IncludesBeside.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "RegularFile.h"

namespace {

// A script, a file it includes or an object is a few megabytes at most; the
// bound keeps a name such as a device's from being read for ever.
constexpr std::size_t kMaxIncludeBytes = 256u << 20;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, const std::filesystem::path& relative) {
    std::error_code error;
    std::filesystem::path found = folder;
    for (const std::filesystem::path& part : relative) {
        std::filesystem::path next = found / part;
        if (!std::filesystem::exists(next, error) && std::filesystem::is_directory(found, error)) {
            const std::string wanted = Lower(part.string());
            for (const auto& entry : std::filesystem::directory_iterator(found, error))
                if (Lower(entry.path().filename().string()) == wanted) {
                    next = entry.path();
                    break;
                }
        }
        found = std::move(next);
    }
    return found;
}

}  // namespace

IncludeReader IncludesBeside(const std::string& folder) {
    return [folder](const std::string& name) -> std::optional<std::string> {
        FileBytes file = ReadRegularFile(FindIgnoringCase(folder, name).string(), kMaxIncludeBytes);
        if (file.status != FileRead::Read)
            return std::nullopt;
        return std::move(file.bytes);
    };
}
