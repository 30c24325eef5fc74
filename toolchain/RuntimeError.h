#pragma once
#include <cstdint>
#include <string>
#include <utility>

// What stops a program: the faults HSP reports while a script runs.
enum class Fault : std::uint8_t {
    Syntax,
    BadParameter,
    BadExpression,
    MissingParameter,
    BadIndex,
    NoLabel,
    NestingTooDeep,
    ReturnOutsideSubroutine,
    LoopWithoutRepeat,
    DivisionByZero,
    TypeMismatch,
    NotAVariable,
    UnknownCommand,
    TooManyParameters,
    OutOfMemory,
    FileUnreadable,
    BufferOverflow,
    NoNoteSelected,
    Unsupported,
    ExternalLibrary,
    WindowsMessage,
    ForeignPointer,
    NoModuleInstance,
};

struct RuntimeError {
    RuntimeError(Fault what, std::int32_t atLine, std::string about = {})
        : fault(what), line(atLine), detail(std::move(about)) {}

    Fault fault;
    std::int32_t line;  // 1-based script line, 0 when unknown
    std::string detail; // the name concerned, when there is one
    std::string file;   // the included file the line is in; empty for the script itself
};

// What went wrong, in UTF-8, with the name concerned: "0で除算しました (a)".
std::string FaultMessage(const RuntimeError& error);

// The text a person is shown, in UTF-8, naming the line and the script (or
// the included file the line is in).
std::string DescribeError(const RuntimeError& error, const std::string& scriptName);
