#include "RouteDecision.h"

#include <filesystem>

#include "FileUrl.h"
#include "PageName.h"
#include "Utf8Text.h"

namespace fs = std::filesystem;

namespace {

fs::path WithoutTrailingSeparator(fs::path path) {
    return path.has_relative_path() && !path.has_filename() ? path.parent_path() : path;
}

// A backslash is an ordinary byte of a file name here, but page names end
// at one; a name holding one would be routed by a part of itself.
bool IsPageFileName(const fs::path& name) {
    const std::string& text = name.native();
    return !text.empty() && text != "." && text != ".." && text.find('\\') == std::string::npos;
}

std::string PagePathOf(std::string_view url, const std::string& normalPageFolder) {
    const std::optional<std::string> local = LocalPathOfFileUrl(url);
    if (!local || local->empty() || local->front() != '/')
        return {};
    const fs::path path = fs::path(*local).lexically_normal();
    if (path.parent_path() != normalPageFolder || !IsPageFileName(path.filename()))
        return {};
    return path.native();
}

}  // namespace

bool IsPassThroughUrl(std::string_view url) {
    return ContainsAtCharBoundary(url, "http://", Utf8CharLength);
}

std::string NormalPageFolder(const std::string& folder) {
    // Should the working directory be gone, a relative folder stays
    // relative and no absolute page path will ever equal it.
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    if (error)
        absolute = folder;
    return WithoutTrailingSeparator(absolute.lexically_normal()).native();
}

RouteDecision DecideRoute(std::string_view url, const std::string& normalPageFolder, const PageTable& pages) {
    RouteDecision decision;
    decision.pagePath = PagePathOf(url, normalPageFolder);
    if (!decision.pagePath.empty())
        decision.match = pages.Match(PageNameOf(decision.pagePath, Utf8CharLength));
    return decision;
}
