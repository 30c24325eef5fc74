#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Every kind of problem the compiler reports. Each has one message text.
enum class Problem {
    UnexpectedCharacter,
    UnterminatedString,
    MissingCloseParen,
    ExtraCloseParen,
    ExtraCloseBrace,
    BraceNeverClosed,
    CloserWithoutOpener,
    OpenerNeverClosed,
    UndefinedLabel,
    DuplicateLabel,
    LabelExpected,
    UnknownCommand,
    MissingOperand,
    NestedTooDeeply,
    SyntaxError,
    UnknownDirective,
    ModuleCommandOutsideModule,
    NestedModule,
    ModuleNeverClosed,
    ConditionCloserWithoutIf,
    ConditionNeverClosed,
    IncludeNotFound,
    IncludeCycle,
    IncludeTooDeep,
    RuntimeNotPlainName,
    SourceNotReadable,
    ObjectNotWritten,
    ExecutableNotMade,
    // The slips of a beginner, each named for what it is.
    FullWidthSpace,
    FullWidthCharacter,
    SingleQuotedString,
    LabelWithoutMark,
    ElseWithoutIf,
    JumpOutsideLoop,
    BraceOnLineAfterIf,
    AssignmentToSystemVariable,
    AssignmentToConstant,
    // What the compiled program cannot hold.
    NotInRuntime,
    MacroArguments,
    MacroTooLarge,
    // A statement the parser cannot build a program of, in the words the
    // run-time gives the same fault, the name concerned after them in
    // brackets; the rest of them follow the warnings.
    Ungrammatical,
    // Warnings: the script compiles. The call faults when it runs.
    ExternalCall,
    // HSP 3 closes them where they end, as their authors expected.
    StringOpenAtLineEnd,
    CommentOpenAtEnd,
    // More that the parser cannot build a program of.
    NotAVariable,
    BlocksTooDeep,
    LoopCloserOutsideLoop,
    ArgumentLeftOut,
    ConstantDividesByZero,
    ConstantOfWrongType,
    // A command nobody defines that the checker let through.
    UndefinedCommand,
};

// One problem at a source line (1-based; 0 for the file as a whole), with the
// texts its message names, in code page 932.
struct Diagnostic {
    Diagnostic() = default;
    Diagnostic(std::int32_t atLine, Problem what, std::vector<std::string> named = {})
        : line(atLine), problem(what), names(std::move(named)) {}

    std::int32_t line = 0;
    Problem problem = Problem::SyntaxError;
    std::vector<std::string> names;
    std::string file;  // the included file the line is in; empty for the script itself
};

// Whether the script still compiles with the problem.
bool IsWarning(Problem problem);

// The message of a problem, in Japanese and code page 932, its names filled in.
std::string MessageText(const Diagnostic& diagnostic);

// "<reference name>(<line>) : error : <message>", with the included file's
// name in place of the reference name for a line of that file, and
// "warning" for a warning.
std::string FormatDiagnostic(const std::string& referenceName, const Diagnostic& diagnostic);
