/*
 * Turns the way a game ended into a Japanese message and wraps that into one report line. The
 * message is built in UTF-8 and converted last, by itself, since the script's name beside it is
 * already in code page 932. An exit code of 0 gives an empty message, which in turn gives an empty
 * report.
 */
#include "GameEnding.h"

#include <signal.h>

#include "Cp932Text.h"

namespace {

struct SignalName {
    int signal;
    const char* name;  // UTF-8
};

// The signals that end a game unasked, by what they mean to a person.
constexpr SignalName kSignalNames[] = {
    {SIGHUP, "ハングアップ"},
    {SIGINT, "割り込み"},
    {SIGQUIT, "終了キー"},
    {SIGILL, "不正な命令"},
    {SIGTRAP, "トレース トラップ"},
    {SIGABRT, "中止"},
    {SIGBUS, "バス エラー"},
    {SIGFPE, "演算の例外"},
    {SIGKILL, "強制終了"},
    {SIGSEGV, "セグメンテーション違反"},
    {SIGPIPE, "パイプの切断"},
    {SIGALRM, "タイマー"},
    {SIGTERM, "終了要求"},
    {SIGXCPU, "CPU 時間の制限超過"},
    {SIGXFSZ, "ファイル サイズの制限超過"},
    {SIGSYS, "不正なシステム コール"},
};

std::string SignalPart(int signal) {
    std::string part = "シグナル " + std::to_string(signal);
    // A signal that is not in the table is told by its number alone.
    for (const SignalName& known : kSignalNames)
        if (known.signal == signal)
            part += std::string(": ") + known.name;
    return part;
}

}  // namespace

std::string GameEndingMessage(const ProgramEnding& ending) {
    if (ending.bySignal)
        return "ゲームが異常終了しました（" + SignalPart(ending.number) + "）";
    if (ending.number == 0)
        return {};
    return "ゲームが終了コード " + std::to_string(ending.number) + " で終わりました";
}

std::string GameEndingReport(const std::string& script, const ProgramEnding& ending) {
    const std::string message = GameEndingMessage(ending);
    if (message.empty())
        return {};
    return script + "(0) : error : " + Utf8ToCp932Lossy(message) + "\r\n";
}
