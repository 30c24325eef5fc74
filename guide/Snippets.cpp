#include "Snippets.h"

#include <algorithm>

#include "FragmentTexts.h"
#include "ScriptBlocks.h"

namespace {

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size())
        result.append(text, pos, hit - pos).append(to);
    return result.append(text, pos, std::string::npos);
}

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

std::string FilledSnippet(StepType type, std::int32_t object, bool removeCarriageReturns) {
    const Snippet* snippet = FindSnippet(type);
    if (!snippet)
        return {};

    const std::string n = std::to_string(object);
    const std::string handle = std::string(kObjectHandles) + "(" + n + ")";
    std::string text = snippet->text;
    switch (snippet->placeholders) {
    case Placeholders::None: break;
    case Placeholders::Handle: text = ReplaceAll(text, "#c#", handle); break;
    case Placeholders::HandleAndFrame: text = ReplaceAll(ReplaceAll(text, "#c#", handle), "#f#", "frameno" + n); break;
    case Placeholders::GroundHandle: text = ReplaceAll(text, "#c#", std::string(kGroundHandles) + "(0)"); break;
    }

    // The fragments are plain ASCII, so every 0x0D byte is a carriage return.
    if (removeCarriageReturns)
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}
