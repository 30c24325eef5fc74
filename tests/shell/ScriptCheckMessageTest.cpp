/*
 * Checks the Japanese text made from a ScriptFinding, one case for each of five kinds of
 * departure, and the note added to a compile failure. The findings are built by hand, so only the
 * wording, line numbers and quoted lines are tested, not how a departure is found.
 */
#include <gtest/gtest.h>

#include "ScriptCheckMessage.h"

namespace {

// Four lines, one more than a message quotes, so each message showing this block must end its
// quotation with "…".
const std::vector<std::string> kLoadBlock = {"pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"", "E3DSigLoad pathbuf.0, hsid(0)",
                                             "E3DSetPos hsid(0), 0, 0, 0", "E3DRotateY hsid(0), 0"};

// Each kind in plain words, lines counted from 1 as the margin shows them;
// a block shows its first three lines.
TEST(ScriptCheckMessage, SaysWhatIsWrongAndWhatTheGuideHasThere) {
    struct Case {
        ScriptFinding finding;
        const char* text;
    };
    const Case cases[] = {
        {{false, DepartureKind::Missing, 23, -1, kLoadBlock, {}},
         "24行目に、ガイドで書いたはずの行がありません。\nガイドでは、ここに次の行があります:\n\n"
         "    pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"\n    E3DSigLoad pathbuf.0, hsid(0)\n    E3DSetPos hsid(0), 0, 0, 0\n    …"},
        {{false, DepartureKind::Extra, 3, -1, {}, {"mes \"hello\""}},
         "4行目から、ガイドにない行があります:\n\n    mes \"hello\"\n\nガイドでは、ここには何もありません。"},
        {{false, DepartureKind::Changed, 28, -1, {"E3DSetPos hsid(0), 0, 0, 0"}, {"E3DSetPos2 hsid(0), 0, 0, 0"}},
         "29行目が、ガイドと違います:\n\n    E3DSetPos2 hsid(0), 0, 0, 0\n\nガイドでは、ここは次の通りです:\n\n    E3DSetPos hsid(0), 0, 0, 0"},
        {{false, DepartureKind::Moved, 26, 23, kLoadBlock, kLoadBlock},
         "27行目からのブロックは、ガイドと違う場所に貼り付けられています:\n\n"
         "    pathbuf.0 = dir_cur+\"\\\\Jersey.sig\"\n    E3DSigLoad pathbuf.0, hsid(0)\n    E3DSetPos hsid(0), 0, 0, 0\n    …\n\n"
         "ガイドでは、このブロックは24行目に入ります。"},
        {{false, DepartureKind::Twice, 32, 24, {}, {"E3DChkInView scid1, hsid(0)", "E3DRender scid1, hsid(0), 0, 0, 0"}},
         "33行目からのブロックは、二度貼り付けられています。同じブロックが25行目にもあります:\n\n"
         "    E3DChkInView scid1, hsid(0)\n    E3DRender scid1, hsid(0), 0, 0, 0\n\nどちらか一方を削除してください。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DepartureMessage(c.finding), c.text) << DepartureKindName(c.finding.kind);
}

TEST(ScriptCheckMessage, ACompileFailureGetsANoteOnlyWhenTheScriptDeparts) {
    // A default-constructed finding reports no departure and must add nothing, not even a line
    // feed.
    EXPECT_EQ(CompileFailureNote(ScriptFinding{}), "");
    const ScriptFinding extra{false, DepartureKind::Extra, 3, -1, {}, {"mes ("}};
    EXPECT_EQ(CompileFailureNote(extra), "\n\nスクリプトがガイドと違うところがあります。\n" + DepartureMessage(extra));
}

}  // namespace
