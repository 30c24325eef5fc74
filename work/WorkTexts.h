#pragma once
#include <string>

// What the program tells the user about the work it keeps, in UTF-8. A
// "%s" stands for a file's name or a reason, in the order they appear.
namespace WorkText {
inline constexpr char kRestored[] = "前回の作業を復元しました";
inline constexpr char kRecoveryUnreadable[] =
    "前回の作業を復元できませんでした。読めなかったファイルは「%s」として残してあります。新しい作業で始めます。";
inline constexpr char kRecoveryTooLong[] =
    "前回の作業のスクリプトは長すぎてエディターに入らないため、復元できませんでした。ファイルは「%s」として残してあります。新しい作業で始めます。";
inline constexpr char kRecoveryUnwritable[] =
    "作業を自動保存できませんでした（%s）。保存先: 「%s」\n作業はエディターに残っています。次に変更したときにもう一度保存します。";
inline constexpr char kRecoveryTooLarge[] =
    "前回の作業のファイルは大きすぎるため（64 MB、手順 100 万個まで）、復元できませんでした。ファイルは「%s」として残してあります。新しい作業で始めます。";
inline constexpr char kRecoveryNulBytes[] =
    "前回の作業のスクリプトには NUL 文字（値が 0 のバイト）があり、エディターではそのまま扱えないため、復元できませんでした。ファイルは「%s」として残してあります。新しい作業で始めます。";
inline constexpr char kKeptReplacedWork[] = "前の作業を「%s」に保存しました";
inline constexpr char kReplacedWorkUnsaved[] =
    "前の作業を次の場所に保存できなかったため（%s）、\n作業を入れ替えませんでした。作業はエディターに残っています。\n「%s」";
// A document that cannot be opened is told in one of these, followed by
// kCurrentWorkStays when there is a work in the window.
inline constexpr char kOpenUnreadable[] = "「%s」を開けませんでした（%s）。";
inline constexpr char kOpenNotWork[] = "「%s」は LumoStudio の作業ファイルではないため開けません。";
inline constexpr char kOpenNewerVersion[] = "「%s」はこれより新しいバージョンの LumoStudio で保存されたため開けません。";
inline constexpr char kOpenTooLong[] = "「%s」のスクリプトは長すぎてエディターに入らないため開けません。";
inline constexpr char kOpenTooLarge[] = "「%s」は大きすぎるため開けません（64 MB、手順 100 万個まで）。";
inline constexpr char kOpenNulBytes[] =
    "「%s」のスクリプトには NUL 文字（値が 0 のバイト）があり、エディターではそのまま扱えないため開けません。";
inline constexpr char kOpenDamaged[] = "「%s」は壊れているため開けません。";
inline constexpr char kCurrentWorkStays[] = "今の作業はそのまま残っています。";
inline constexpr char kSaveFailed[] =
    "「%s」に保存できませんでした（%s）。作業はエディターに残っています。別の場所に保存してください。";
inline constexpr char kHspScriptUnstorable[] =
    "%s 行目にシフトJISで保存できない文字があるため、HSPスクリプトとして保存できません。";
inline constexpr char kHspScriptFailed[] = "HSPスクリプトを「%s」に保存できませんでした（%s）。";
// Closing while the recovery file could not be written.
inline constexpr char kCloseUnsaved[] =
    "作業を自動保存できていません（%s）。\n最後に保存できたあとの変更は、まだどのファイルにもありません。\n保存先: 「%s」";
inline constexpr char kCloseSaveElsewhere[] = "別の場所に保存…";
inline constexpr char kCloseTryAgain[] = "もう一度保存";
inline constexpr char kCloseAnyway[] = "保存せずに閉じる";
inline constexpr char kCloseStay[] = "閉じない";
inline constexpr char kRestorableTitle[] = "復元できる作業";
inline constexpr char kRestorablePrompt[] =
    "開く作業を選んでください。今の作業は、新規作成のときと同じように先に保存されます。";
inline constexpr char kNothingRestorable[] = "復元できる作業はありません。";
inline constexpr char kSaveAsTitle[] = "名前を付けて保存";
inline constexpr char kOpenTitle[] = "開く";
inline constexpr char kHspScriptTitle[] = "HSPスクリプトとして保存";
inline constexpr char kHspScriptFilter[] = "HSP スクリプト (*.hsp)|*.hsp";
}  // namespace WorkText

// Fills the "%s" of a text in order.
std::string FillInText(const char* pattern, const std::string& first, const std::string& second = {});

// Why a file could not be read or written, for the user: a short Japanese
// reason for the errno, else the system's own text in the user's language.
std::string FileErrorText(int error);
