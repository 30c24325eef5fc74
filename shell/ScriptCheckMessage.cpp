/*
 * Words a ScriptFinding as Japanese text for a message box. DepartureMessage chooses the sentence
 * by the kind of departure and leaves shifted scripts to ShiftedMessage; CompileFailureNote puts
 * the same text behind a blank line for the box of a failed compile. Quoted blocks go through
 * Shown and line numbers through LineNumber.
 */
#include "ScriptCheckMessage.h"

namespace {

// A box shows a block's first lines; the rest are summed up.
constexpr std::size_t kLinesShown = 3;

// Each row starts with its own line break, so the text before it needs none. Five lines give three
// rows and a row with "…"; no lines give an empty text.
std::string Shown(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i)
        text += "\n    " + lines[i];
    if (lines.size() > kLinesShown)
        text += "\n    …";
    return text;
}

std::string LineNumber(std::int32_t line) { return std::to_string(std::int64_t{line} + 1); }

// More lines in the editor put the code lower than the guide counts, and
// its arrows point that many lines above where they should.
std::string ShiftedMessage(const ScriptFinding& f) {
    const std::string at = LineNumber(f.line) + "行目";
    // The sign picks the sentence below and the amount is shown without it: -2 gives "2行" and the
    // advice to add lines. Negating in 64 bits also works for the smallest 32-bit value.
    const std::string count = std::to_string(f.by > 0 ? std::int64_t{f.by} : -std::int64_t{f.by}) + "行";
    const std::string lead = "スクリプトはガイドの通りですが、空行の数がガイドと違うため、" + at + "から下では、ガイドの矢印が" + count;
    if (f.by > 0)
        return lead + "上の行を指します。\n\n" + at + "から空行（またはコメントだけの行）を" + count + "削除してください。";
    return lead + "下の行を指します。\n\n" + at + "に空行を" + count + "追加してください。";
}

}  // namespace

std::string DepartureMessage(const ScriptFinding& f) {
    const std::string at = LineNumber(f.line) + "行目";
    switch (f.kind) {
    case DepartureKind::Missing:
        return at + "に、ガイドで書いたはずの行がありません。\nガイドでは、ここに次の行があります:\n" + Shown(f.expected);
    case DepartureKind::Extra:
        return at + "から、ガイドにない行があります:\n" + Shown(f.found) + "\n\nガイドでは、ここには何もありません。";
    case DepartureKind::Changed:
        return at + "が、ガイドと違います:\n" + Shown(f.found) + "\n\nガイドでは、ここは次の通りです:\n" + Shown(f.expected);
    case DepartureKind::Moved:
        return at + "からのブロックは、ガイドと違う場所に貼り付けられています:\n" + Shown(f.found) +
               "\n\nガイドでは、このブロックは" + LineNumber(f.otherLine) + "行目に入ります。";
    case DepartureKind::Shifted:
        return ShiftedMessage(f);
    case DepartureKind::Twice:
        return at + "からのブロックは、二度貼り付けられています。同じブロックが" + LineNumber(f.otherLine) + "行目にもあります:\n" +
               Shown(f.found) + "\n\nどちらか一方を削除してください。";
    }
    return at + "が、ガイドと違います。";
}

std::string CompileFailureNote(const ScriptFinding& finding) {
    if (finding.same)
        return {};
    // A shifted script matches the guide apart from its empty lines, so the sentence saying that
    // it differs is left out.
    if (finding.kind == DepartureKind::Shifted)
        return "\n\n" + DepartureMessage(finding);
    return "\n\nスクリプトがガイドと違うところがあります。\n" + DepartureMessage(finding);
}
