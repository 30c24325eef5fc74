/*
 * Builds the wording of a RuntimeError in two layers: a table lookup gives the bare message, and
 * the longer form puts the line and script in front of it, so both word a fault alike.
 */
#include "RuntimeError.h"

namespace {

struct FaultText {
    Fault fault;
    const char* text;
};

// Rows are found by their fault value, so their order need not follow the enum.
constexpr FaultText kFaultTexts[] = {
    {Fault::Syntax, "文法が間違っています"},
    {Fault::BadParameter, "パラメータの値が異常です"},
    {Fault::BadExpression, "計算式でエラーが発生しました"},
    {Fault::MissingParameter, "パラメータの省略はできません"},
    {Fault::BadIndex, "配列の要素が無効です"},
    {Fault::NoLabel, "ラベルが定義されていません"},
    {Fault::NestingTooDeep, "サブルーチンやループのネストが深すぎます"},
    {Fault::ReturnOutsideSubroutine, "サブルーチン外のreturnは無効です"},
    {Fault::LoopWithoutRepeat, "repeat外でのloopは無効です"},
    {Fault::DivisionByZero, "0で除算しました"},
    {Fault::TypeMismatch, "パラメータの型が違います"},
    {Fault::NotAVariable, "変数が指定されていません"},
    {Fault::UnknownCommand, "命令が定義されていません"},
    {Fault::TooManyParameters, "パラメータの数が多すぎます"},
    {Fault::OutOfMemory, "メモリの確保ができませんでした"},
    {Fault::FileUnreadable, "ファイルが見つからないか無効な名前です"},
    {Fault::BufferOverflow, "バッファオーバーフローが発生しました"},
    {Fault::NoNoteSelected, "notesel でバッファが選ばれていません"},
    {Fault::Unsupported, "サポートされない機能を選択しました"},
};

}  // namespace

std::string FaultMessage(const RuntimeError& error) {
    std::string text;
    // The scan doesn't stop at a match: two rows for one fault would join their texts, and a fault
    // with no row adds nothing.
    for (const FaultText& row : kFaultTexts)
        if (row.fault == error.fault)
            text += row.text;
    if (!error.detail.empty())
        text += " (" + error.detail + ")";
    return text;
}

std::string DescribeError(const RuntimeError& error, const std::string& scriptName) {
    return "#Error in line " + std::to_string(error.line) + " (" + scriptName + ")\n--> " + FaultMessage(error);
}
