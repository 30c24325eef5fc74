#pragma once

// What the compiler bridge tells the user, in UTF-8. A "%s" or "%d" stands
// for the one value a text names.
namespace BridgeText {
inline constexpr char kLibraryNotFound[] =
    "HSP のコンパイラ「%s」が見つからないか、読み込めませんでした。コンパイル・実行と実行ファイル自動作成はできません。";
inline constexpr char kCompileFailed[] = "コンパイルに失敗しました（コンパイラからのメッセージはありません）。";
inline constexpr char kMoreMessages[] = "（ほかに%d件のエラーがあります）";
inline constexpr char kRuntimeMissing[] = "ゲームを動かす HSP の実行プログラムが見つからないか、起動できませんでした。";
inline constexpr char kExecutableMade[] = "実行ファイル「%s」を作成しました";
inline constexpr char kScriptNotSaved[] = "スクリプトをファイル「%s」に保存できませんでした。コンパイルを中止します。";
inline constexpr char kGameSilent[] = "ゲームが 5 秒以上応答していません。ゲームを終了しますか？";
inline constexpr char kUnstorableLine[] =
    "%d行目に、保存できない文字（シフトJISにない文字）があります。コンパイルを中止します。";
}  // namespace BridgeText
