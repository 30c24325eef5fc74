/*
 * Turns a diagnostic into the line of text shown to the user, with its place, its severity and a
 * Japanese message. The wording is kept as UTF-8 in one table, which is converted to code page 932
 * on first use and then looked up by problem. FormatDiagnostic builds the whole line and takes the
 * message from MessageText, which puts the diagnostic's names into the wording. Severity is not
 * part of the table: IsWarning decides it apart.
 */
#include <map>

#include "Cp932Text.h"
#include "Problem.h"

namespace {

struct MessageRow {
    Problem problem;
    const char* text;  // UTF-8; each "%s" takes the next of the diagnostic's names
    bool nameAfter = false;  // the first name, when there is one, follows the text in brackets
};

// The order of the rows does not matter, as they are looked up by problem, but of two rows for one
// problem only the first would count. Names are filled in by position, so the order of the "%s" in
// a text must agree with the order in which the names are stored in the diagnostic.
constexpr MessageRow kMessages[] = {
    {Problem::UnexpectedCharacter, "使えない文字「%s」があります"},
    {Problem::UnterminatedString, "文字列が「\"」で閉じられていません"},
    {Problem::MissingCloseParen, "括弧「(」が「)」で閉じられていません"},
    {Problem::ExtraCloseParen, "対応する「(」のない「)」があります"},
    {Problem::ExtraCloseBrace, "対応する「{」のない「}」があります"},
    {Problem::BraceNeverClosed, "「{」が「}」で閉じられていません"},
    {Problem::CloserWithoutOpener, "対応する「%s」のない「%s」があります"},
    {Problem::OpenerNeverClosed, "「%s」が「%s」で閉じられていません"},
    {Problem::UndefinedLabel, "ラベル「*%s」が定義されていません"},
    {Problem::DuplicateLabel, "ラベル「*%s」が二重に定義されています"},
    {Problem::LabelExpected, "「%s」の後にはラベルを書いてください"},
    {Problem::UnknownCommand, "「%s」という命令はありません（「%s」の間違いではありませんか）"},
    {Problem::MissingOperand, "演算子「%s」の後に値がありません"},
    {Problem::NestedTooDeeply, "式の入れ子が深すぎます"},
    {Problem::SyntaxError, "「%s」の書き方が正しくありません"},
    {Problem::UnknownDirective, "「#%s」というプリプロセッサ命令はありません"},
    {Problem::ModuleCommandOutsideModule, "「#%s」は#moduleと#globalの間に書いてください"},
    {Problem::NestedModule, "#moduleの中で#moduleは使えません"},
    {Problem::ModuleNeverClosed, "#moduleが#globalで閉じられていません"},
    {Problem::ConditionCloserWithoutIf, "対応する#ifのない「#%s」があります"},
    {Problem::ConditionNeverClosed, "「#%s」が#endifで閉じられていません"},
    {Problem::IncludeNotFound, "インクルードするファイル「%s」が見つかりません"},
    {Problem::IncludeCycle, "ファイル「%s」が自分自身をインクルードしています"},
    {Problem::IncludeTooDeep, "インクルードの入れ子が深すぎます（「%s」）"},
    {Problem::RuntimeNotPlainName, "#runtimeにはフォルダを含まないファイル名を書いてください"},
    {Problem::SourceNotReadable, "ソースファイル「%s」を読み込めません"},
    {Problem::ObjectNotWritten, "オブジェクトファイル「%s」を書き込めません"},
    {Problem::ExecutableNotMade, "実行ファイル「%s」を作成できません"},
    {Problem::FullWidthSpace, "全角のスペースがあります（半角のスペースに直してください）"},
    {Problem::FullWidthCharacter, "全角の「%s」があります（半角の「%s」に直してください）"},
    {Problem::SingleQuotedString, "文字列は「'」ではなく「\"」で囲んでください"},
    {Problem::LabelWithoutMark, "ラベル名の前に「*」がありません（「*%s」と書いてください）"},
    {Problem::ElseWithoutIf, "対応する「if」のない「else」があります"},
    {Problem::JumpOutsideLoop, "「%s」はrepeat～loopなどのループの中でしか使えません"},
    {Problem::BraceOnLineAfterIf, "「{」は「%s」と同じ行の終わりに書いてください"},
    {Problem::AssignmentToSystemVariable, "システム変数「%s」には代入できません"},
    {Problem::AssignmentToConstant, "定数「%s」には代入できません"},
    {Problem::NotInRuntime, "「%s」はこのランタイムでは使えません"},
    // A command nobody defines that the checker let through (one it could not
    // tell from a variable) is told as one this run-time lacks.
    {Problem::UndefinedCommand, "「%s」はこのランタイムでは使えません"},
    {Problem::MacroArguments, "マクロ「%s」の引数が多すぎます"},
    {Problem::MacroTooLarge, "マクロ「%s」を展開すると大きくなりすぎます"},
    {Problem::Ungrammatical, "文法が間違っています", true},
    {Problem::NotAVariable, "変数が指定されていません", true},
    {Problem::BlocksTooDeep, "サブルーチンやループのネストが深すぎます", true},
    {Problem::LoopCloserOutsideLoop, "repeat外でのloopは無効です", true},
    {Problem::ArgumentLeftOut, "パラメータの省略はできません", true},
    {Problem::ConstantDividesByZero, "0で除算しました", true},
    {Problem::ConstantOfWrongType, "パラメータの型が違います", true},
    {Problem::ExternalCall, "「%s」は外部のライブラリの関数なので、このランタイムでは使えません"},
    {Problem::StringOpenAtLineEnd, "文字列が「\"」で閉じられていません（行の終わりで閉じました）"},
    {Problem::CommentOpenAtEnd, "コメント「/*」が「*/」で閉じられていません（ファイルの終わりで閉じました）"},
};

struct Pattern {
    std::string text;  // code page 932
    bool nameAfter = false;
};

// The table in code page 932, converted once.
const std::map<Problem, Pattern>& Patterns() {
    // Built by the first call and constant afterwards, so the reference handed out stays valid and
    // later messages cost only a look-up.
    static const std::map<Problem, Pattern> patterns = [] {
        std::map<Problem, Pattern> converted;
        for (const MessageRow& row : kMessages)
            converted.emplace(row.problem, Pattern{Utf8ToCp932Lossy(row.text), row.nameAfter});
        return converted;
    }();
    return patterns;
}

}  // namespace

// A problem without a row in the table gives an empty message, so a new Problem needs a row there
// too.
std::string MessageText(const Diagnostic& diagnostic) {
    const auto found = Patterns().find(diagnostic.problem);
    if (found == Patterns().end())
        return {};
    const Pattern& row = found->second;
    // These texts are returned without a search for "%s", and names after the first are not shown.
    // With the name "loop" the result is the text followed by " (loop)"; without a name, or with
    // an empty one, it is the bare text.
    if (row.nameAfter)
        return diagnostic.names.empty() || diagnostic.names.front().empty() ? row.text
                                                                            : row.text + " (" + diagnostic.names.front() + ")";
    const std::string& pattern = row.text;
    // The names are code page 932 already. Neither byte of a two-byte
    // character can be '%', so the pattern is read byte by byte.
    std::string text;
    std::size_t next = 0;
    for (const char* p = pattern.c_str(); *p; ++p) {
        // At the last character p[1] is the terminating zero, so a '%' at the end is copied like
        // any other character.
        if (p[0] == '%' && p[1] == 's') {
            // A "%s" with no name left vanishes from the message, and surplus names are ignored. A
            // name goes straight to the output, so a "%s" inside it is not replaced in turn.
            if (next < diagnostic.names.size())
                text += diagnostic.names[next++];
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

// Every problem not listed here is reported as an error, a newly added one included.
bool IsWarning(Problem problem) {
    return problem == Problem::ExternalCall || problem == Problem::StringOpenAtLineEnd || problem == Problem::CommentOpenAtEnd;
}

std::string FormatDiagnostic(const std::string& referenceName, const Diagnostic& diagnostic) {
    const char* kind = IsWarning(diagnostic.problem) ? ") : warning : " : ") : error : ";
    // A diagnostic that names no file of its own is reported under referenceName.
    return (diagnostic.file.empty() ? referenceName : diagnostic.file) + "(" + std::to_string(diagnostic.line) + kind +
           MessageText(diagnostic);
}
