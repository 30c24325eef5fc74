/*
 * Checks the functions that find page names and search text one character at a time. PageNameOf
 * and ContainsAtCharBoundary are handed the function that measures a character, so the same bytes
 * can be read as UTF-8, as code page 932 or as single bytes, and the tests show where the answers
 * differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "Cp932Text.h"
#include "PageName.h"
#include "Utf8Text.h"

namespace {

// A lead byte takes its follower along, whatever that byte is; as the last byte of the text it
// counts as 1, so stepping never runs past the end.
std::size_t Cp932CharLength(std::string_view text, std::size_t pos) {
    return IsCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

std::size_t ByteLength(std::string_view, std::size_t) { return 1; }

struct NameCase {
    const char* text;
    const char* pageName;
};

}  // namespace

TEST(PageName, FromTheEndOfPathsAndUrls) {
    // Only the last ending goes: name.tar.html gives name.tar. The dot in dir.d stands before the
    // separator and does not count.
    const NameCase cases[] = {
        {"/app/LumoStudioHTML/modify_qua_file2.html", "modify_qua_file2"},
        {"C:\\app\\LumoStudioHTML\\modify_qua_file2.html", "modify_qua_file2"},
        {"about:blank", "about:blank"},
        {"index", "index"},
        {"index.html", "index"},
        {"dir/name.tar.html", "name.tar"},
        {"dir.d/name", "name"},
        {"mixed\\dir/last\\page.html", "page"},
        {"/app/LumoStudioHTML/", ""},
        {"/app/LumoStudioHTML/.html", ""},
        {"", ""},
        {"/", ""},
        {"/日本語/ページ.html", "ページ"},
        {"/broken\xE6/abc.html", "abc"},       // a lead byte cut short swallows no separator
        {"/broken\xE6\x97/abc.html", "abc"},
        {"/stray\x80\xBF.html", "stray\x80\xBF"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(PageNameOf(c.text, Utf8CharLength), c.pageName) << c.text;
}

TEST(PageName, Cp932TrailBytesAreNeitherSeparatorsNorDots) {
    // 表 and ソ end in 0x5C, the backslash.
    const std::string hyou = *Utf8ToCp932("表");
    const std::string so = *Utf8ToCp932("ソ");
    // The cases rest on this: a trail byte that equals the path separator.
    ASSERT_EQ(hyou.back(), '\\');
    const NameCase cases[] = {
        {"C:\\LumoStudioHTML\\\x95\x5C.html", "\x95\x5C"},
        {"C:\\\x83\x5C\\index.html", "index"},
        {"\x83\x5C\x83\x5C", "\x83\x5C\x83\x5C"},
        {"page\x81", "page\x81"},  // a lead byte at the very end stands alone
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(PageNameOf(c.text, Cp932CharLength), c.pageName) << c.text;
    EXPECT_EQ(PageNameOf("C:\\dir\\" + so + ".html", Cp932CharLength), so);
    // Byte by byte, the trail byte 0x5C passes for the last separator; .html is left, and without
    // its ending the name is empty.
    EXPECT_EQ(PageNameOf("C:\\dir\\" + so + ".html", ByteLength), "");
}

// Bytes that form no valid character count as 1: a sequence cut short, a stray 0x80, the overlong
// 0xC0 0x80, or 0xF5, which starts nothing in UTF-8. So the slash right after a lone 0xE6 is still
// seen.
TEST(TextStepping, Utf8CharacterLengths) {
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {
        {"a", 1}, {"\xC3\xA9", 2}, {"\xE6\x97\xA5", 3}, {"\xF0\x9F\x98\x80", 4},
        {"\xE6\x97", 1}, {"\xE6/x", 1}, {"\x80", 1}, {"\xC0\x80", 1}, {"\xF5\x80\x80\x80", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8CharLength(c.text, 0), c.length) << c.text;
}

TEST(TextStepping, SearchStartsOnlyOnCharacterBoundaries) {
    EXPECT_TRUE(ContainsAtCharBoundary("http://example.com/", "http://", Utf8CharLength));
    EXPECT_TRUE(ContainsAtCharBoundary("file:///x?u=http://y", "http://", Utf8CharLength));
    EXPECT_FALSE(ContainsAtCharBoundary("https://example.com/", "http://", Utf8CharLength));
    EXPECT_FALSE(ContainsAtCharBoundary("HTTP://example.com/", "http://", Utf8CharLength));
    EXPECT_FALSE(ContainsAtCharBoundary("", "http://", Utf8CharLength));
    // 0x83 0x68 is one code page 932 character: its trail byte is no 'h'.
    EXPECT_FALSE(ContainsAtCharBoundary("\x83http://x", "http://", Cp932CharLength));
    EXPECT_TRUE(ContainsAtCharBoundary("\x83http://x", "http://", ByteLength));
    // Here 0x83 0x40 is a whole character, so the h after it starts on a boundary.
    EXPECT_TRUE(ContainsAtCharBoundary("\x83\x40http://x", "http://", Cp932CharLength));
}
