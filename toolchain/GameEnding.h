#pragma once
#include <string>

#include "ProgramEnding.h"

// What a game's ending says when the game left no fault report of its own,
// in UTF-8: 「ゲームが異常終了しました（シグナル 11: セグメンテーション違反）」
// for a signal, 「ゲームが終了コード 3 で終わりました」 for an exit code other than
// 0; empty for an exit with 0, which is no fault.
std::string GameEndingMessage(const ProgramEnding& ending);

// The fault report for that ending, as the run-time program writes its own
// (see RunFaultReport.h) but about the script as a whole, line 0:
// "<script>(0) : error : <message>" and CR LF, in code page 932; empty when
// the ending is no fault. `script` is in code page 932 already.
std::string GameEndingReport(const std::string& script, const ProgramEnding& ending);
