#include "Snippets.h"

#include "FragmentTexts.h"
#include "ScriptBlocks.h"

namespace {

// The fragments that put no block of their own into the script: the
// template is the script itself, and the animated display line rewrites one
// line of a display block.
constexpr Snippet kOtherSnippets[] = {
    {StepType::template_, fragment::kTemplate, Placeholders::None},
    {StepType::progress_character, fragment::kAnimatedDisplayLine, Placeholders::HandleAndFrame},
};

}  // namespace

const Snippet* FindSnippet(StepType type) {
    if (const ScriptBlock* block = FindBlock(type))
        return &block->snippet;
    for (const Snippet& snippet : kOtherSnippets)
        if (snippet.type == type)
            return &snippet;
    return nullptr;
}
