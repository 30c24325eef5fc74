/*
 * Turns a fault that stopped a program into text for a person, in two layers. FaultMessage finds
 * the fault's sentence in a constant table and works the name concerned into it; DescribeError
 * puts the line and the file in front of that.
 */
#include "RuntimeError.h"

namespace {

struct FaultText {
    Fault fault;
    const char* text;
};

// Rows are matched by their fault, not by position, so their order is free.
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
    {Fault::ExternalLibrary, "「%s」は外部のライブラリの関数なので、このランタイムでは使えません"},
    {Fault::WindowsMessage, "「%s」はWindowsのウィンドウにメッセージを送る命令なので、このランタイムでは使えません"},
    {Fault::ForeignPointer, "「%s」に渡されたポインタは、varptr で得た、いまもある変数のものではありません"},
    {Fault::NoModuleInstance, "モジュール変数の要素に、newmod で作ったものがありません"},
};

}  // namespace

// The name concerned goes where the text has "%s", or after the text.
std::string FaultMessage(const RuntimeError& error) {
    std::string text;
    for (const FaultText& row : kFaultTexts)
        if (row.fault == error.fault)
            text += row.text;
    // Only the first "%s" is filled. An empty detail fills it too, leaving nothing between the
    // quotation marks.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, error.detail);
    else if (!error.detail.empty())
        text += " (" + error.detail + ")";
    return text;
}

std::string DescribeError(const RuntimeError& error, const std::string& scriptName) {
    return "#Error in line " + std::to_string(error.line) + " (" + (error.file.empty() ? scriptName : error.file) +
           ")\n--> " + FaultMessage(error);
}
