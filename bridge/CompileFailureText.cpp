/*
 * Joins the first kMessagesInBox messages with line breaks into the text of a box, or gives a
 * fixed sentence when there are none.
 */
#include "CompileFailureText.h"

#include "BridgeTexts.h"

std::string CompileFailureText(const std::vector<ScriptMessage>& messages) {
    if (messages.empty())
        return BridgeText::kCompileFailed;
    std::string text;
    for (std::size_t i = 0; i < messages.size() && i < kMessagesInBox; ++i)
        text += (i ? "\n" : "") + messages[i].text;
    if (messages.size() > kMessagesInBox) {
        std::string more = BridgeText::kMoreMessages;
        // The pattern must hold "%d", or replace throws.
        more.replace(more.find("%d"), 2, std::to_string(messages.size() - kMessagesInBox));
        text += "\n" + more;
    }
    return text;
}
