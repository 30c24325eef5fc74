// What the program reads at start-up before any window: the options that
// answer on the terminal, and the folder it writes in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UserFolder.h"
#include "StartArguments.h"

namespace {

TEST(StartArguments, TheFirstOptionDecidesAndFilesOpen) {
    struct Case {
        std::vector<std::string> arguments;
        StartKind kind;
        std::string option;
    };
    // The first option from the left settles the kind: "--version --help" is Version, and in
    // "--help --bogus" the second is not reported. A file name does not end the search, so
    // "game.lmst --version" is still Version. A lone "-" is no option, and "--" ends the options,
    // which lets a file called "-odd name.lmst" be opened.
    const Case cases[] = {
        {{}, StartKind::Open, ""},
        {{"game.lmst"}, StartKind::Open, ""},
        {{"game.lmst", "other.lmst"}, StartKind::Open, ""},
        {{"-"}, StartKind::Open, ""},
        {{"--help"}, StartKind::Help, ""},
        {{"-h"}, StartKind::Help, ""},
        {{"--version"}, StartKind::Version, ""},
        {{"game.lmst", "--version"}, StartKind::Version, ""},
        {{"--version", "--help"}, StartKind::Version, ""},
        {{"--help", "--bogus"}, StartKind::Help, ""},
        {{"--bogus", "--help"}, StartKind::UnknownOption, "--bogus"},
        {{"-x"}, StartKind::UnknownOption, "-x"},
        {{"--help=all"}, StartKind::UnknownOption, "--help=all"},
        {{"--verbose"}, StartKind::UnknownOption, "--verbose"},
        {{"--", "--help"}, StartKind::Open, ""},
        {{"--", "-odd name.lmst"}, StartKind::Open, ""},
    };
    for (const Case& c : cases) {
        // Brackets keep the arguments apart in a failure message, since one of them contains a
        // space.
        std::string shown;
        for (const std::string& argument : c.arguments) shown += " [" + argument + "]";
        const StartRequest request = ReadStartArguments(c.arguments);
        EXPECT_EQ(request.kind, c.kind) << shown;
        // For an unknown option this is the argument as given, so "--help=all" comes back with its
        // value attached.
        EXPECT_EQ(request.option, c.option) << shown;
    }
}

TEST(StartArguments, AnswersOnTheRightStreamWithTheirStatus) {
    // Opening has no answer for the terminal, so the result is empty and tests as false.
    EXPECT_FALSE(AnswerStart({StartKind::Open, ""}, MessageLanguage::English, "9.1"));

    const auto help = AnswerStart({StartKind::Help, ""}, MessageLanguage::English, "9.1");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->status, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(help->out.rfind("Usage: lumostudio ", 0), 0u) << help->out;
    for (const char* option : {"--help", "--version", "FILE.lmst"})
        EXPECT_NE(help->out.find(option), std::string::npos) << option;
    EXPECT_EQ(help->err, "");

    const auto version = AnswerStart({StartKind::Version, ""}, MessageLanguage::English, "9.1");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 0);
    // Compares the first line alone; without a line end, find gives npos and substr takes the
    // whole text.
    EXPECT_EQ(version->out.substr(0, version->out.find('\n')), "LumoStudio 9.1");
    EXPECT_EQ(version->err, "");

    const auto wrong = AnswerStart({StartKind::UnknownOption, "--bogus"}, MessageLanguage::English, "9.1");
    ASSERT_TRUE(wrong);
    // A wrong option ends with status 2 and writes to the error stream alone, so whoever reads the
    // normal output gets nothing mistaken for an answer.
    EXPECT_EQ(wrong->status, 2);
    EXPECT_EQ(wrong->out, "");
    EXPECT_EQ(wrong->err, "lumostudio: unknown option '--bogus'\nTry 'lumostudio --help' for the options.\n");
}

TEST(StartArguments, JapaneseUnderAJapaneseLocale) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        MessageLanguage language;
    };
    // The variables are asked in the order lcAll, lcMessages, lang. With "C" in lcAll the answer
    // is English although both others say Japanese. The bare language "ja" is enough, and the
    // encoding after the dot makes no difference.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, MessageLanguage::English},
        {nullptr, nullptr, "ja_JP.UTF-8", MessageLanguage::Japanese},
        {nullptr, nullptr, "C.UTF-8", MessageLanguage::English},
        {nullptr, "ja_JP.UTF-8", "en_GB.UTF-8", MessageLanguage::Japanese},
        {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", MessageLanguage::English},
        {"", "", "ja_JP.eucJP", MessageLanguage::Japanese},
        {"ja", nullptr, "en_US", MessageLanguage::Japanese},
    };
    // Null stands for an unset variable and is printed as "-", because streaming a null character
    // pointer is undefined.
    for (const Case& c : cases)
        EXPECT_EQ(MessageLanguageOf(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");

    const auto help = AnswerStart({StartKind::Help, ""}, MessageLanguage::Japanese, "9.1");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->out.rfind("使い方: lumostudio ", 0), 0u) << help->out;
    const auto wrong = AnswerStart({StartKind::UnknownOption, "-q"}, MessageLanguage::Japanese, "9.1");
    ASSERT_TRUE(wrong);
    // The status does not depend on the language of the message.
    EXPECT_EQ(wrong->status, 2);
    EXPECT_NE(wrong->err.find("'-q'"), std::string::npos) << wrong->err;
}

TEST(UserDir, TheLaunchersFolderOrElseTheProgramsOwn) {
    struct Case {
        const char* named;
        const char* dir;
    };
    // An absolute path is taken, while a relative one or one starting with "~" falls back to the
    // program's folder. The result ends in one slash: it is added where absent, not doubled where
    // present, and "/" stays as it is.
    const Case cases[] = {
        {nullptr, "/opt/app/"},
        {"", "/opt/app/"},
        {"relative/folder", "/opt/app/"},
        {"~/folder", "/opt/app/"},
        {"/home/u/.local/share/lumostudio", "/home/u/.local/share/lumostudio/"},
        {"/home/u/.local/share/lumostudio/", "/home/u/.local/share/lumostudio/"},
        {"/", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(UserFolderFrom(c.named, "/opt/app/"), c.dir) << (c.named ? c.named : "unset");
}

}  // namespace
