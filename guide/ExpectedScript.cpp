/*
 * Puts the expected script together by copying the template from the top and setting the standing
 * blocks in at each section's place. One position in the template and one in the blocks move only
 * forward, so the blocks must come in the order of the section table: one out of order would hold
 * back itself and those after it.
 */
#include "ExpectedScript.h"

#include "GuideState.h"
#include "ScriptBlocks.h"
#include "Snippets.h"

namespace {

// Only text closed by a line end counts: "a\r\nb" adds "a" alone.
void AppendLines(std::vector<std::string>& lines, const std::string& crlfText) {
    std::size_t pos = 0;
    for (std::size_t end; (end = crlfText.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.emplace_back(crlfText, pos, end - pos);
}

std::vector<std::string> BlockLines(const ScriptLayout::Standing& standing) {
    std::vector<std::string> lines;
    AppendLines(lines, FilledSnippet(standing.block->Step(), standing.object, false));
    if (const StepOnBlock* rewrite = standing.rewrittenBy) {
        std::vector<std::string> over;
        AppendLines(over, FilledSnippet(rewrite->step, standing.object, false));
        const auto height = static_cast<std::int32_t>(lines.size());
        const std::int32_t first = rewrite->offset < 0 ? height + rewrite->offset : rewrite->offset;
        for (std::size_t i = 0; i < over.size() && first + static_cast<std::int32_t>(i) < height; ++i)
            lines[static_cast<std::size_t>(first) + i] = over[i];
    }
    return lines;
}

}  // namespace

ExpectedScript ExpectedScriptOf(const GuideState& state) {
    const ScriptLayout& layout = state.Layout();
    if (!layout.HasTemplate())
        return ExpectedScript();
    return ExpectedScriptOf(layout.StandingBlocks());
}

ExpectedScript ExpectedScriptOf(const std::vector<ScriptLayout::Standing>& standing) {
    ExpectedScript script;
    std::vector<std::string> templateLines;
    AppendLines(templateLines, FindSnippet(StepType::template_)->text);

    std::size_t next = 0;  // the next template line to copy
    // Stops at the template's end, so asking for more lines than are left is harmless.
    auto copyTemplate = [&](std::size_t count) {
        for (; count > 0 && next < templateLines.size(); --count)
            script.lines.push_back(templateLines[next++]);
    };
    auto block = standing.begin();
    for (const SectionLead& lead : kSectionLeads) {
        copyTemplate(static_cast<std::size_t>(lead.templateLines));
        // The template's own camera code gives way to the camera block that stands.
        if (lead.section == Section::Camera)
            next += static_cast<std::size_t>(CameraBlock(GuideFlags::kFixedCamera).Height());
        for (; block != standing.end() && block->block->section == lead.section; ++block) {
            std::vector<std::string> lines = BlockLines(*block);
            // Recorded before the lines are added, while the script's size is still the block's
            // first line: 40 lines so far and a block of 5 give {40, 5}.
            script.blocks.push_back({static_cast<std::int32_t>(script.lines.size()), static_cast<std::int32_t>(lines.size())});
            for (std::string& line : lines)
                script.lines.push_back(std::move(line));
        }
    }
    // The full count is more than enough to copy whatever follows the last section.
    copyTemplate(templateLines.size());
    return script;
}
