/*
 * Works out what a start asks for and what to reply, without printing or exiting itself.
 * ReadStartArguments turns the arguments into a request, MessageLanguageOf picks the language, and
 * AnswerStart joins the two into texts and an exit status, or nothing when the window is to open.
 */
#include "StartArguments.h"

#include <array>
#include <cstring>
#include <initializer_list>

namespace {

struct OptionRow {
    const char* name;
    StartKind kind;
};

constexpr std::array<OptionRow, 3> kOptions{{
    {"--help", StartKind::Help},
    {"-h", StartKind::Help},
    {"--version", StartKind::Version},
}};

// Both tables below fill these members by position, so a text added here needs its place in each
// of them.
struct Texts {
    const char* help;
    // %s: the option.
    const char* unknownOption;
    const char* licence;
};

constexpr Texts kEnglish{
    "Usage: lumostudio [OPTION] [FILE.lmst]\n"
    "Leads a beginner, click by click, to write a small 3D game in HSP 3.\n"
    "\n"
    "  FILE.lmst    the work to open; when the program already runs for the\n"
    "               same user, it opens the file in its window\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "  --           what follows is a file, even when it starts with '-'\n"
    "\n"
    "The manual page lumostudio(1) names the files the program keeps.\n",
    "lumostudio: unknown option '%s'\n"
    "Try 'lumostudio --help' for the options.\n",
    "MIT licence\n",
};

constexpr Texts kJapanese{
    "使い方: lumostudio [オプション] [ファイル.lmst]\n"
    "初心者を一歩ずつ導いて、HSP 3 で小さな 3D ゲームを作ります。\n"
    "\n"
    "  ファイル.lmst  開く作業のファイル。同じユーザーのプログラムが動いて\n"
    "                 いるときは、そのウィンドウで開きます\n"
    "  -h, --help     この説明を表示して終わります\n"
    "  --version      バージョンを表示して終わります\n"
    "  --             これより後はファイルです (名前が '-' で始まっても)\n"
    "\n"
    "プログラムが保存するファイルはマニュアル lumostudio(1) にあります。\n",
    "lumostudio: 不明なオプションです: '%s'\n"
    "オプションは 'lumostudio --help' で表示されます。\n",
    "MIT ライセンス\n",
};

// The pattern must contain "%s": without it, replace would get npos as position and throw. Just
// the first one is replaced, so a "%s" typed by the user stays as it is.
std::string Filled(const char* pattern, const std::string& value) {
    std::string text = pattern;
    return text.replace(text.find("%s"), 2, value);
}

}  // namespace

StartRequest ReadStartArguments(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        // An empty argument and "-" alone are too short for an option and are passed over as
        // files.
        if (argument.size() < 2 || argument[0] != '-') continue;
        for (const OptionRow& row : kOptions)
            if (argument == row.name) return {row.kind, {}};
        // Names must match whole, so "--help=x" ends here. The search stops at the first option:
        // "a.lmst --version --bad" asks for the version, and "--bad" is not reached.
        return {StartKind::UnknownOption, argument};
    }
    return {};
}

MessageLanguage MessageLanguageOf(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first value that is set and not empty decides, even when it is not Japanese: LC_ALL "C"
    // with LANG "ja_JP.UTF-8" gives English. Two letters are compared, so region and encoding do
    // not matter.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && value[0]) return std::strncmp(value, "ja", 2) == 0 ? MessageLanguage::Japanese : MessageLanguage::English;
    return MessageLanguage::English;
}

std::optional<StartAnswer> AnswerStart(const StartRequest& request, MessageLanguage language,
                                       const std::string& version) {
    const Texts& texts = language == MessageLanguage::Japanese ? kJapanese : kEnglish;
    switch (request.kind) {
    case StartKind::Open: return std::nullopt;
    case StartKind::Help: return StartAnswer{0, texts.help, {}};
    case StartKind::Version: return StartAnswer{0, "LumoStudio " + version + "\n" + texts.licence, {}};
    // A wrong option fills the error text and gives status 2; the help and the version fill the
    // normal output with status 0.
    case StartKind::UnknownOption: return StartAnswer{2, {}, Filled(texts.unknownOption, request.option)};
    }
    return std::nullopt;
}
