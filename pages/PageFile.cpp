/*
 * Builds the snippet only for bodies with a fragment block, then composes the text and encodes it.
 */
#include "PageFile.h"

#include "GuideState.h"
#include "PageBytes.h"
#include "PageText.h"

std::optional<std::string> PageFileBytes(PageBody body, std::int32_t n, const GuideState& state) {
    const std::string fragment = HasFragmentBlock(body) ? state.BuildSnippet(true) : std::string();
    return EncodePageText(ComposePage(body, n, state, fragment));
}
