// How page text reaches the file: numbers, fragment blocks, code page 932
// and CR LF line ends.
#include <gtest/gtest.h>

#include <climits>

#include "BodyLine.h"
#include "PageBytes.h"
#include "PageTestSupport.h"
#include "PageText.h"

using namespace pagetest;

namespace {

struct NumberCase {
    const char* text;
    std::int32_t number;
    const char* filled;
};

// The edges of the scan: two marks in one text are both filled, a percent at the very end is kept
// although no letter follows it, and %x is no mark. INT32_MIN has no positive counterpart in 32
// bits, so its digits cannot come from negating it first.
const NumberCase kNumberCases[] = {
    {"addition%d.html", 0, "addition0.html"},
    {"addition%d.html", 12, "addition12.html"},
    {"<a href=\"x%d\">%d</a>", 7, "<a href=\"x7\">7</a>"},
    {"%d", -5, "-5"},
    {"%d", INT32_MIN, "-2147483648"},
    {"no number", 3, "no number"},
    {"100%", 3, "100%"},
    {"%x%", 3, "%x%"},
};

TEST(FillNumber, ReplacesEveryPercentDAndNothingElse) {
    for (const NumberCase& c : kNumberCases)
        EXPECT_EQ(FillNumber(c.text, c.number), c.filled) << c.text << " with " << c.number;
}

struct EncodingCase {
    const char* name;
    std::string utf8;
    std::string stored;
};

// The utf8 column relies on narrow literals being compiled as UTF-8. The stored column is raw
// bytes: ソ is 83 5C and 表 is 95 5C, while 5C alone is a backslash, so a byte that looks like one
// may be half of a character. A line feed that already follows a CR gets no second one.
const EncodingCase kEncodingCases[] = {
    {"line feeds become CR LF", "a\nb\n", "a\r\nb\r\n"},
    {"CR LF stays one line end", "a\r\nb\r\n", "a\r\nb\r\n"},
    {"a lone CR is kept", "a\rb", "a\rb"},
    {"no line feed, no change", "<h1>x</h1>", "<h1>x</h1>"},
    {"wave dash and full-width letters", "～Ｙ１？\n", "\x81\x60\x82\x78\x82\x50\x81\x48\r\n"},
    {"kana whose trail byte is a backslash", "ソ表\n", "\x83\x5c\x95\x5c\r\n"},
    {"empty", "", ""},
};

TEST(EncodePageText, StoresCodePage932WithCrLf) {
    for (const EncodingCase& c : kEncodingCases) {
        const std::optional<std::string> stored = EncodePageText(c.utf8);
        // An absent result means refusal, so the empty text must come back as a present string of
        // length zero. Stopping here also keeps the next line from reading an absent value.
        ASSERT_TRUE(stored) << c.name;
        EXPECT_EQ(*stored, c.stored) << c.name;
    }
}

// The first text is valid UTF-8 for a character the code page lacks; the second cuts a three-byte
// character short after E3 81. Either way the whole text is refused.
TEST(EncodePageText, RefusesWhatCodePage932CannotStore) {
    EXPECT_FALSE(EncodePageText("emoji \xF0\x9F\x98\x80\n"));
    EXPECT_FALSE(EncodePageText("broken \xE3\x81\n"));
}

// These bodies must stay above kBlockCases, which is initialised from them in order of definition.
// The block brings the line end after its closing tag, so the last Line adds the blank line.
const BodyLine kRedBody[] = {Line("<h1>H</h1>"), FragmentBlock(kRedBlock), Line("\n")};
const BodyLine kGreenBody[] = {Line("<h1>H</h1>"), FragmentBlock(kGreenBlock), Line("\n")};

struct BlockCase {
    const char* name;
    PageBody body;
    std::string fragment;
    std::string stored;  // the body as it is stored
};

// Fragments are program text, not page text: with page number 5 a %d in one stays %d, and angle
// brackets and ampersands are not turned into entities. Only line ends change, and of those only
// the bare line feeds.
const BlockCase kBlockCases[] = {
    {"empty red", kRedBody, "", "<h1>H</h1><pre></pre>\r\n\r\n"},
    {"empty green", kGreenBody, "", "<h1>H</h1><pre class=\"green\"></pre>\r\n\r\n"},
    {"starting with a line break leaves the tag alone on its line", kRedBody, "\n\tmmplay 1\n",
     "<h1>H</h1><pre>\r\n\tmmplay 1\r\n</pre>\r\n\r\n"},
    {"starting with code runs on from the tag", kGreenBody, "\t\tE3DRender scid1\n",
     "<h1>H</h1><pre class=\"green\">\t\tE3DRender scid1\r\n</pre>\r\n\r\n"},
    {"percent, angle bracket and ampersand as they stand", kRedBody, "a %d %s 100% <b> &amp; &\n",
     "<h1>H</h1><pre>a %d %s 100% <b> &amp; &\r\n</pre>\r\n\r\n"},
    {"CR LF in the fragment is not doubled", kRedBody, "\r\n\tend\r\n", "<h1>H</h1><pre>\r\n\tend\r\n</pre>\r\n\r\n"},
};

TEST(FragmentBlock, HoldsTheFragmentUnchangedBetweenItsTags) {
    const GuideState state;
    for (const BlockCase& c : kBlockCases) {
        const std::optional<std::string> stored = EncodePageText(ComposePage(c.body, 5, state, c.fragment));
        ASSERT_TRUE(stored) << c.name;
        const std::string frameEnd = "<body>\r\n";
        const std::size_t bodyStart = stored->find(frameEnd) + frameEnd.size();
        // Leaves out the 18 bytes of the two closing lines, so that only the body is compared. For
        // the empty red block that is 25 bytes, from the heading to the blank line.
        EXPECT_EQ(stored->substr(bodyStart, stored->size() - bodyStart - std::string("</body>\r\n</html>\r\n").size()),
                  c.stored)
            << c.name;
    }
}

TEST(PageFrame, WrapsEveryBodyInTheSameOpeningAndClosingLines) {
    const GuideState state;
    const std::optional<std::string> stored = EncodePageText(ComposePage(kRedBody, 0, state, "x"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, ExpectedPageBytes("<h1>H</h1><pre>x</pre>\n\n"));
    // Two carriage returns in a row would mean that a line end was expanded twice.
    EXPECT_EQ(stored->find("\r\r"), std::string::npos);
    EXPECT_EQ(stored->find("<title"), std::string::npos);
}

// The fragments a writer shows are those of the step just recorded, with the
// object's number in them and their carriage returns taken out.
TEST(FragmentPages, ShowTheFragmentOfTheStepJustRecorded) {
    TempDir dir;
    GuideState state = StateWithObjects(13);
    // Object 12 is the last of the thirteen, 0 to 12, and its number must reach both hsid(12) and
    // frameno12.
    state.RecordStep(12, StepType::progress_character, 1, 1);
    ASSERT_TRUE(CallWriter(StepType::progress_character, dir.File("p.html"), 12, state));
    EXPECT_NE(ReadFile(dir.File("p.html")).find("<pre class=\"green\">\t\tE3DRender scid1, hsid(12), 0, frameno12, 0\r\n</pre>\r\n"),
              std::string::npos);

    // With -1 the state picks the object. Objects 0 to 12 exist already, so the added one is 13,
    // and the fragment reads hsid(13) although the writer is given page number 0.
    state.RecordStep(-1, StepType::add_character, 0, 8);
    ASSERT_TRUE(CallWriter(StepType::add_character, dir.File("a.html"), 0, state));
    // Four backslashes in the literal are two in the page. The search text has no closing tag, so
    // what follows the load line is not checked here.
    EXPECT_NE(ReadFile(dir.File("a.html"))
                  .find("<pre>\r\n\tpathbuf.0 = dir_cur+\"\\\\Jersey.sig\"\r\n\r\n\tE3DSigLoad pathbuf.0, hsid(13)\r\n"),
              std::string::npos);
}

// Both steps show the page that tells the reader to delete the range, so neither the step type nor
// the file name may leave a trace in the bytes.
TEST(RangePages, DeleteAndModifyGiveTheSameFile) {
    TempDir dir;
    GuideState state = StateWithObjects(1);
    state.RecordStep(-1, StepType::delete_movable_range, 2, 18);
    ASSERT_TRUE(CallWriter(StepType::delete_movable_range, dir.File("delete_movable_range.html"), 0, state));
    state.RecordStep(-1, StepType::modify_movable_range, 2, 18);
    ASSERT_TRUE(CallWriter(StepType::modify_movable_range, dir.File("modify_movable_range.html"), 0, state));
    EXPECT_EQ(ReadFile(dir.File("delete_movable_range.html")), ReadFile(dir.File("modify_movable_range.html")));
}

TEST(PageFile, RewritingTheSamePageGivesTheSameBytes) {
    TempDir dir;
    const GuideState state = StateWithObjects(1);
    const std::string path = dir.File("delete_conflict0.html");
    ASSERT_TRUE(CallWriter(StepType::delete_conflict, path, 0, state));
    // Read before the second call, which writes to the same path. Had that call appended, the file
    // would be twice as long and the comparison would fail.
    const std::string first = ReadFile(path);
    ASSERT_TRUE(CallWriter(StepType::delete_conflict, path, 0, state));
    EXPECT_EQ(ReadFile(path), first);
}

TEST(PageFile, AnOlderLongerPageIsEmptiedFirst) {
    TempDir dir;
    const GuideState state = StateWithObjects(1);
    const std::string path = dir.File("erase_character0.html");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // Far longer than the page, so a writer that overwrote from the start without emptying the
        // file would leave a tail of x.
        const std::string old(100000, 'x');
        std::fwrite(old.data(), 1, old.size(), f);
        // Closing flushes the filler; bytes still buffered could otherwise land on top of the page
        // later.
        std::fclose(f);
    }
    ASSERT_TRUE(CallWriter(StepType::erase_character, path, 0, state));
    ASSERT_TRUE(CallWriter(StepType::erase_character, dir.File("fresh.html"), 0, state));
    EXPECT_EQ(ReadFile(path), ReadFile(dir.File("fresh.html")));
}

}  // namespace

namespace {

struct LeadOnCase {
    const char* page;
    StepType type;
    const char* lastLine;  // the link that leads on, just before the closing blank line
};

// Pages of a two-page task, and the display page, lead on instead of home.
const LeadOnCase kLeadOnCases[] = {
    {"erase_character", StepType::erase_character,
     "<h3><a href=\"delete_character12.html\">次のページ</a>でオブジェクト12を削除します。</h3>\n"},
    {"add_character", StepType::add_character,
     "<h3><a href=\"disp_character.html\">次は</a>オブジェクトを表示します。</h3>\n"},
    {"animation_character", StepType::animation_character,
     "<h3><a href=\"pose_character12.html\">次へ</a>進んでポーズをセットします。</h3>\n"},
    {"pose_character", StepType::pose_character,
     "<h3><a href=\"progress_character12.html\">次へ</a>進んでアニメーションを進行させます。</h3>\n"},
    {"add_ground", StepType::add_ground,
     "<h3><a href=\"disp_ground.html\">次は</a>オブジェクトを表示します。</h3>\n"},
    {"delete_disp_ground", StepType::delete_disp_ground,
     "<h3><a href=\"delete_ground.html\">背景を削除</a>へ戻ってください。</h3>\n"},
};

TEST(PagesWithoutHomeLink, EndWithTheLinkThatLeadsOn) {
    const std::string homeLink = *EncodePageText("<a href=\"index.html\">");
    for (const LeadOnCase& c : kLeadOnCases) {
        TempDir dir;
        // Built anew for each case, so that no step recorded for an earlier page carries over.
        GuideState state = StateWithObjects(13);
        Record(state, c.type, 12);
        ASSERT_TRUE(CallWriter(c.type, dir.File("page.html"), 12, state)) << c.page;
        const std::string page = ReadFile(dir.File("page.html"));
        EXPECT_EQ(page.find(homeLink), std::string::npos) << c.page;
        const std::string ending = *EncodePageText(std::string(c.lastLine) + "\n</body>\n</html>\n");
        // Sizes are unsigned: with a page shorter than the ending, the subtraction below would
        // wrap round and substr would throw.
        ASSERT_GE(page.size(), ending.size()) << c.page;
        EXPECT_EQ(page.substr(page.size() - ending.size()), ending) << c.page;
    }
}

TEST(PagesWithoutHomeLink, DeletePoseLeadsOnToTheAnimation) {
    TempDir dir;
    GuideState state = StateWithObjects(13);
    Record(state, StepType::delete_pose, 12);
    ASSERT_TRUE(CallWriter(StepType::delete_pose, dir.File("delete_pose12.html"), 12, state));
    const std::string page = ReadFile(dir.File("delete_pose12.html"));
    EXPECT_EQ(page.find(*EncodePageText("<a href=\"index.html\">")), std::string::npos);
    // The text ends with the closing body tag, so the link must be the last line before the blank
    // one. Its CR LF pairs pass through the encoder unchanged.
    EXPECT_NE(page.find(*EncodePageText("<h3><a href=\"delete_animation12.html\">次のページ</a>でオブジェクト12のポーズを削除します。</h3>\r\n\r\n</body>")),
              std::string::npos);
}

}  // namespace
