// Breaking a box's text into lines of a width, measured here as a box
// would in a font where a full-width character is twice as wide as a
// half-width one: 1 for a byte of ASCII, 2 for any other character.
#include <gtest/gtest.h>

#include <string>

#include "TextWrap.h"
#include "Utf8Text.h"

namespace {

int Columns(std::string_view line) {
    int columns = 0;
    for (std::size_t at = 0; at < line.size(); at += Utf8CharLength(line, at))
        columns += static_cast<unsigned char>(line[at]) < 0x80 ? 1 : 2;
    return columns;
}

TEST(TextWrap, BreaksLinesToTheWidthBetweenCharactersAndAtSpaces) {
    const struct {
        const char* what;
        const char* text;
        int width;
        const char* lines;
    } cases[] = {
        {"a short text stays", "保存しました", 20, "保存しました"},
        {"Japanese between any two characters", "前の作業を保存できなかったため", 10,
         "前の作業を\n保存できな\nかったため"},
        {"never before a closing mark", "作業はエディターに残っています。", 16,
         "作業はエディター\nに残っています。"},
        {"the closing mark takes its character along", "ありません。作業", 10, "ありませ\nん。作業"},
        {"never after an opening mark", "保存先: 「/tmp/a」", 10, "保存先:\n「/tmp/a」"},
        {"at a space in the line's latter half, which goes", "ゲームが 5 秒以上応答していません", 14,
         "ゲームが 5\n秒以上応答して\nいません"},
        {"a path without spaces between its characters", "/home/user/.local/state/lumostudio", 12,
         "/home/user/.\nlocal/state/\nlumostudio"},
        {"its own line breaks stay", "一行目\n二行目です", 8, "一行目\n二行目で\nす"},
        {"a character wider than the line stands alone", "字字", 1, "字\n字"},
    };
    for (const auto& c : cases) {
        const std::string wrapped = WrapText(c.text, c.width, Columns);
        EXPECT_EQ(wrapped, c.lines) << c.what;
        std::string kept, original;
        for (char byte : wrapped) kept += byte == '\n' || byte == ' ' ? "" : std::string(1, byte);
        for (const char* at = c.text; *at; ++at) original += *at == '\n' || *at == ' ' ? "" : std::string(1, *at);
        EXPECT_EQ(kept, original) << c.what << ": characters lost or added";
    }
}

}  // namespace
