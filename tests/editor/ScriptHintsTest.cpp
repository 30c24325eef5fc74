/*
 * Looks up hints for the script editor and compares the results with what each input must give. A
 * call tip depends on a name alone, while completion also reads the script being edited, so the
 * second test builds one with definitions, labels and look-alikes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ScriptHints.h"

namespace {

TEST(ScriptHints, ACallTipTellsHowACommandIsWrittenAndWhatItDoes) {
    struct Case {
        const char* name;
        const char* tip;
    };
    // The asked name's letter case is ignored and the tip shows the table's spelling. A name
    // without a tip gives an empty text.
    const Case cases[] = {
        {"E3DSetPos", "E3DSetPos キャラクタID, x, y, z\nキャラクタの位置を決めます。"},
        {"e3dsetpos", "E3DSetPos キャラクタID, x, y, z\nキャラクタの位置を決めます。"},
        {"rnd", "rnd(範囲)\n0 から範囲より 1 小さい数までの乱数を返します。"},
        {"end", "end\nプログラムを終わります。"},
        {"score", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallTipOf(c.name), c.tip) << c.name;
}

TEST(ScriptHints, CompletionOffersTheTablesNamesAndTheScriptsOwn) {
    const std::string script =
        "#include \"e3dhsp3.as\"\r\n"
        "#deffunc e3dSetup int p\r\n"
        "\treturn\r\n"
        "#defcfunc 敵の数 int n\r\n"
        "\treturn n\r\n"
        "*e3dLoop\r\n"
        "\tgoto *e3dLoop ; a label used is not one more\r\n"
        "\tmes \"*e3dNotALabel\"\r\n"
        "*main\r\n";
    struct Case {
        const char* typed;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"E3DSetP", {"E3DSetPos"}},
        {"e3dsetpos", {"E3DSetPos"}},
        {"ma", {"main"}},
        {"敵", {"敵の数"}},
        {"zzq", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompletionsOf(c.typed, script), c.offered) << c.typed;

    const std::vector<std::string> e3d = CompletionsOf("e3d", script);
    // The script itself adds two names with this prefix, so more than 20 can only come from the
    // table.
    EXPECT_GT(e3d.size(), 20u);
    EXPECT_TRUE(std::is_sorted(e3d.begin(), e3d.end(), [](const std::string& a, const std::string& b) {
        std::string la = a, lb = b;
        // The cast matters for Japanese names, as std::tolower is undefined for negative char
        // values.
        for (char& ch : la) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (char& ch : lb) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return la < lb;
    }));
    for (const char* own : {"e3dSetup", "e3dLoop"})
        EXPECT_EQ(std::count(e3d.begin(), e3d.end(), own), 1) << own;
    EXPECT_EQ(std::count(e3d.begin(), e3d.end(), "e3dNotALabel"), 0);
}

}  // namespace
