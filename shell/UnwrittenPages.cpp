/*
 * Fills the folder into the notice at the first call and sets a flag that silences later ones.
 */
#include "UnwrittenPages.h"

const char kPagesNotWrittenText[] =
    "ガイドのページをフォルダー「%s」に書き込めません。\nディスクの空きと、そのフォルダーに書き込めるかを確かめてください。";

std::optional<std::string> UnwrittenPages::NoticeFor(const std::string& pageFolder) {
    if (m_told) return std::nullopt;
    m_told = true;
    std::string text = kPagesNotWrittenText;
    return text.replace(text.find("%s"), 2, pageFolder);
}
