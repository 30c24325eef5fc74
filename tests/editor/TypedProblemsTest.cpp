/*
 * Checks how problems in a script become marks over its text, and which message comes first.
 * Diagnostics count lines from 1 and marks from 0, and a mark's start and length are byte offsets
 * into the text. The first tests hand made-up diagnostics to MarksOfProblems, while the later ones
 * run whole scripts through CheckTypedScript with a reader that serves included files from memory.
 */
#include "TypedProblems.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Cp932Text.h"

namespace {

// A reader answers nullopt for a file it cannot supply, so with this one no include is ever found.
const IncludeReader kNoFiles = [](const std::string&) { return std::nullopt; };

// An empty file name stands for the script in the editor; any other name puts the problem in an
// included file.
Diagnostic At(std::int32_t line, Problem problem = Problem::SyntaxError, std::string file = {}) {
    Diagnostic d(line, problem);
    d.file = std::move(file);
    return d;
}

struct Span {
    int line;
    std::string underlined;
    int rows;  // of the message
};

// Turns offsets into the text they cover, so that rows can be read without counting bytes. A start
// beyond the end of the text makes substr throw, which fails the test.
std::vector<Span> SpansOf(const std::string& text, const std::vector<ProblemMark>& marks) {
    std::vector<Span> spans;
    for (const ProblemMark& mark : marks) {
        // Messages of one line are joined by line feeds, so two problems give two rows.
        int rows = 1;
        for (const char c : mark.message)
            rows += c == '\n';
        spans.push_back({mark.line, text.substr(mark.start, mark.length), rows});
    }
    return spans;
}

// Comparing vectors of Span in EXPECT_EQ needs this operator, and PrintTo below makes a mismatch
// readable.
bool operator==(const Span& a, const Span& b) {
    return a.line == b.line && a.underlined == b.underlined && a.rows == b.rows;
}
void PrintTo(const Span& s, std::ostream* os) { *os << s.line << " [" << s.underlined << "] " << s.rows; }

TEST(TypedProblems, EachProblemOfTheScriptUnderlinesItsLinesVisibleCharacters) {
    const std::string text =
        "mes 1\r\n"
        "\t  mse  \"あ\"\t \r\n"
        "\r\n"
        "　mes 2\r\n"
        "end";
    struct Case {
        const char* name;
        std::vector<Diagnostic> problems;
        std::vector<Span> marks;
    };
    const Case cases[] = {
        {"blanks at both ends left out, Japanese counted in bytes", {At(2)}, {{1, "mse  \"あ\"", 1}}},
        {"a full-width space is underlined as the slip it is", {At(4, Problem::FullWidthSpace)}, {{3, "　mes 2", 1}}},
        {"the last line, without a line end", {At(5)}, {{4, "end", 1}}},
        {"an empty line has nothing to underline", {At(3)}, {{2, "", 1}}},
        {"past the last line: at the last line", {At(40)}, {{4, "end", 1}}},
        {"two problems of a line: one mark, both messages", {At(2), At(2, Problem::UnknownCommand)}, {{1, "mse  \"あ\"", 2}}},
        {"in line order whatever the order told", {At(5), At(1)}, {{0, "mes 1", 1}, {4, "end", 1}}},
        {"a problem of an included file is at no line of the editor", {At(2, Problem::SyntaxError, "sub.as")}, {}},
        {"the file as a whole is at no line either", {At(0, Problem::SourceNotReadable)}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpansOf(text, MarksOfProblems(text, c.problems)), c.marks) << c.name;
}

TEST(TypedProblems, MarksAreFoundByLineAndByPosition) {
    const std::string text = "mes 1\r\n  mse 2\r\nend\r\n";
    const std::vector<ProblemMark> marks = MarksOfProblems(text, {At(2)});
    ASSERT_EQ(marks.size(), 1u);
    // The result points into the vector passed in, so it is valid only as long as that vector is
    // unchanged.
    EXPECT_EQ(MarkOnLine(marks, 1), &marks[0]);
    EXPECT_EQ(MarkOnLine(marks, 0), nullptr);
    // "mse 2" is five bytes long, so the positions from start to start + 5 find the mark and those
    // on either side do not.
    const std::size_t start = text.find("mse");
    EXPECT_EQ(MarkAt(marks, start), &marks[0]);
    EXPECT_EQ(MarkAt(marks, start + 5), &marks[0]);  // just after the last character
    EXPECT_EQ(MarkAt(marks, start - 1), nullptr);
    EXPECT_EQ(MarkAt(marks, start + 6), nullptr);
}

TEST(TypedProblems, TheCompilerSaysWhatAndWhere) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<Span> marks;
        std::string first;
    };
    const Case cases[] = {
        {"a sound script", "mes \"こんにちは\"\r\nstop\r\n", {}, ""},
        {"a misspelt command",
         "mes 1\r\n\tmse 2\r\nstop\r\n",
         {{1, "mse 2", 1}},
         "Default.hsp(2) : error : 「mse」という命令はありません（「mes」の間違いではありませんか）"},
        {"a character code page 932 cannot store, at its line, as the compile would say",
         "mes 1\r\nmes \"😀\"\r\n",
         {{1, "mes \"😀\"", 1}},
         "2行目に、保存できない文字（シフトJISにない文字）があります。コンパイルを中止します。"},
    };
    for (const Case& c : cases) {
        const TypedProblems found = CheckTypedScript(c.script, kNoFiles);
        EXPECT_EQ(SpansOf(c.script, found.marks), c.marks) << c.name;
        EXPECT_EQ(found.first, c.first) << c.name;
    }
}

// The included files are read as the compile reads them; a problem in one,
// though at no line of the editor, is the script's first all the same.
TEST(TypedProblems, IncludedFilesAreReadThroughTheReader) {
    std::vector<std::string> asked;
    const IncludeReader files = [&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        if (name == "sub.as")
            return std::string("mse 1\r\n");
        return std::nullopt;
    };
    const std::string missing = "#include \"sub.as\"\r\nmes 1\r\n#include \"none.as\"\r\n";
    const TypedProblems notFound = CheckTypedScript(missing, files);
    // Compared before the second check, which uses the same reader and would add to the list.
    EXPECT_EQ(asked, (std::vector<std::string>{"sub.as", "none.as"}));
    EXPECT_EQ(SpansOf(missing, notFound.marks), (std::vector<Span>{{2, "#include \"none.as\"", 1}}));
    // The missing include is the first problem even though sub.as, included above it, holds a
    // misspelt command.
    EXPECT_EQ(notFound.first, "Default.hsp(3) : error : インクルードするファイル「none.as」が見つかりません");

    const TypedProblems inIncluded = CheckTypedScript("#include \"sub.as\"\r\nmes 1\r\n", files);
    EXPECT_TRUE(inIncluded.marks.empty());
    EXPECT_EQ(inIncluded.first, "sub.as(1) : error : 「mse」という命令はありません（「mes」の間違いではありませんか）");
}

}  // namespace
