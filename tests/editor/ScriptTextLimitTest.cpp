/*
 * Checks that an insertion is cut to the characters a text still has room for, and that length is
 * counted in UTF-8 characters, not bytes. A table drives one parameterized test through the
 * cutting rules; two plain tests cover the count and the default limit.
 */
#include "ScriptTextLimit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* insertion;
    // Characters already in the text. It may exceed the limit, as in 12 of 10, and then nothing
    // fits.
    std::size_t held;
    std::size_t limit;
    const char* fitted;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.insertion)) << " beside " << c.held << " of " << c.limit;
}

class FitInsertionCase : public testing::TestWithParam<FitCase> {};

TEST_P(FitInsertionCase, KeepsWhatFits) {
    const FitCase c = GetParam();
    EXPECT_EQ(FitInsertion(c.insertion, c.held, c.limit), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitInsertionCase,
                         testing::Values(FitCase{"abc", 0, 10, "abc"},
                                         FitCase{"abc", 7, 10, "abc"},
                                         FitCase{"abc", 8, 10, "ab"},
                                         FitCase{"abc", 10, 10, ""},
                                         FitCase{"abc", 12, 10, ""},
                                         // whole characters only: 日 and 本 are 3 bytes each
                                         FitCase{"\xE6\x97\xA5\xE6\x9C\xAC", 9, 10, "\xE6\x97\xA5"},
                                         FitCase{"a\xE6\x97\xA5", 8, 10, "a\xE6\x97\xA5"},
                                         // a CR LF is kept whole or left out whole
                                         FitCase{"ab\r\ncd", 6, 10, "ab\r\n"},
                                         FitCase{"ab\r\ncd", 7, 10, "ab"},
                                         FitCase{"", 10, 10, ""}));

TEST(ScriptTextLimit, CountsCharactersNotBytes) {
    EXPECT_EQ(Utf8CharacterCount(""), 0u);
    // CR and LF count as one character each, so room for three cuts "ab\r\ncd" to "ab", not to a
    // lone CR.
    EXPECT_EQ(Utf8CharacterCount("a\r\n"), 3u);
    EXPECT_EQ(Utf8CharacterCount("\xE6\x97\xA5\xE6\x9C\xAC!"), 3u);
}

TEST(ScriptTextLimit, DefaultLimitIsTheEditorsLimit) {
    // Room for one character is left, so y is dropped only if the omitted argument defaults to
    // kScriptTextLimit.
    EXPECT_EQ(FitInsertion("xy", kScriptTextLimit - 1), "x");
    EXPECT_EQ(kScriptTextLimit, 1048575u);
}

}  // namespace
