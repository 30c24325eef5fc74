#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Every kind of problem the compiler reports. Each has one message text.
enum class Problem {
    UnexpectedCharacter,
    UnterminatedString,
    UnterminatedComment,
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
    ProgramFault,
};

// One problem at a source line (1-based; 0 for the file as a whole), with the
// texts its message names, in code page 932.
struct Diagnostic {
    std::int32_t line = 0;
    Problem problem = Problem::SyntaxError;
    std::vector<std::string> names;
};

// The message of a problem, in Japanese and code page 932, its names filled in.
std::string MessageText(const Diagnostic& diagnostic);

// "<reference name>(<line>) : error : <message>"
std::string FormatDiagnostic(const std::string& referenceName, const Diagnostic& diagnostic);
