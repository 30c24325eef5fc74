#include "PageFile.h"

#include <optional>

#include "GuideState.h"
#include "PageBytes.h"
#include "PageText.h"

namespace {

std::optional<std::string> PageBytes(PageBody body, std::int32_t n, const GuideState& state) {
    const std::string fragment = HasFragmentBlock(body) ? state.BuildSnippet(true) : std::string();
    return EncodePageText(ComposePage(body, n, state, fragment));
}

void WriteAndClose(std::FILE* file, const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

bool WritePageFile(const std::string& path, PageBody body, std::int32_t n, const GuideState& state) {
    const std::optional<std::string> bytes = PageBytes(body, n, state);
    if (!bytes)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "w+t");
    if (!file)
        return false;
    WriteAndClose(file, *bytes);
    return true;
}

bool WritePageFile(std::FILE* file, PageBody body, std::int32_t n, const GuideState& state) {
    if (!file)
        return false;
    const std::optional<std::string> bytes = PageBytes(body, n, state);
    WriteAndClose(file, bytes.value_or(std::string()));
    return bytes.has_value();
}
