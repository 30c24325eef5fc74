// What the report of a game that ended badly without telling says.
#include <gtest/gtest.h>

#include <signal.h>

#include "Cp932Text.h"
#include "GameEnding.h"

namespace {

// `message` is the whole text expected, compared exactly; an empty one means that the ending is no
// fault.
struct EndingCase {
    ProgramEnding ending;
    std::string message;
};

TEST(GameEndingTest, ASignalIsNamedAndAnExitCodeOtherThanZeroGiven) {
    // The flag tells how the number is read: true for a signal, false for an exit code. SIGRTMIN +
    // 3 has no name to show, so its number stands alone, put together at run time because SIGRTMIN
    // need not be a constant.
    const EndingCase cases[] = {
        {{true, SIGSEGV}, "ゲームが異常終了しました（シグナル 11: セグメンテーション違反）"},
        {{true, SIGABRT}, "ゲームが異常終了しました（シグナル 6: 中止）"},
        {{true, SIGKILL}, "ゲームが異常終了しました（シグナル 9: 強制終了）"},
        {{true, SIGRTMIN + 3}, "ゲームが異常終了しました（シグナル " + std::to_string(SIGRTMIN + 3) + "）"},
        {{false, 3}, "ゲームが終了コード 3 で終わりました"},
        {{false, 255}, "ゲームが終了コード 255 で終わりました"},
        {{false, 0}, ""},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(GameEndingMessage(c.ending), c.message);
    }
}

TEST(GameEndingTest, TheReportIsALineAboutTheWholeScriptInCodePage932) {
    const std::string report = GameEndingReport("Default.hsp", {true, SIGSEGV});
    EXPECT_EQ(Cp932ToUtf8(report), "Default.hsp(0) : error : ゲームが異常終了しました（シグナル 11: セグメンテーション違反）\r\n");
    EXPECT_EQ(GameEndingReport("Default.hsp", {false, 0}), "") << "a sound end leaves no report";
}

}  // namespace
