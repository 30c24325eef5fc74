#include "PageFile.h"

#include <optional>
#include <string>

#include "GuideState.h"
#include "PageBytes.h"
#include "PageText.h"

bool WritePageFile(std::FILE* file, PageBody body, std::int32_t n, const GuideState& state) {
    if (!file)
        return false;
    const std::string fragment = HasFragmentBlock(body) ? state.BuildSnippet(true) : std::string();
    const std::optional<std::string> bytes = EncodePageText(ComposePage(body, n, state, fragment));
    return bytes && std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
}
