#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Problem.h"
#include "Program.h"
#include "Token.h"

// An expression as the parser leaves it: small and plain, so that a script
// of a million bytes makes no allocation for each of its operands. All the
// nodes of a program lie in one pool, the operands of a node side by side,
// and the texts of the literals and labels in one buffer.
struct ParsedExpr {
    ExprKind kind = ExprKind::Literal;
    bool omitted = false;
    BinaryOp op = BinaryOp::Add;
    VariableScope scope = VariableScope::Global;
    ValueType type = ValueType::Int;  // of a literal; a label's name is a text
    std::int32_t slot = 0;
    std::int32_t function = 0;
    std::int32_t depth = 1;
    std::uint32_t first = 0;  // the operands: nodes[first, first + count)
    std::uint32_t count = 0;
    std::int32_t i = 0;
    double d = 0;
    std::uint32_t text = 0;  // texts[text, text + size)
    std::uint32_t size = 0;
};

// An Instruction whose operands are nodes of the pool.
struct ParsedInstruction {
    Op op = Op::Nop;
    std::int32_t line = 0;
    std::int32_t target = -1;
    std::int32_t command = 0;
    LoopKind loop = LoopKind::Repeat;
    BinaryOp compound = BinaryOp::Add;
    bool isCompound = false;
    std::int32_t step = 0;
    std::uint32_t first = 0;  // the arguments: nodes[first, first + count)
    std::uint32_t count = 0;
    std::int32_t assignTo = -1;  // a node, for Op::Assign
    std::vector<std::int32_t> cases;
};

struct ParsedProgram {
    std::vector<ParsedInstruction> code;
    std::vector<ParsedExpr> nodes;
    std::string texts;
    std::vector<UserFunction> functions;
    std::vector<std::string> variableNames;  // by global slot
    std::vector<std::string> externals;
    std::string scriptName;
    std::vector<IncludedFile> includes;
    // What keeps the program from being run, at its line: every name of HSP
    // the run-time cannot carry out and every command nobody defines, or
    // else the one statement the parser could not read, where it stopped.
    std::vector<Diagnostic> problems;
    // Every call of a function or object of another library, at its line:
    // it compiles, and faults there.
    std::vector<Diagnostic> warnings;
};

// Turns the script's tokens, macros already put in and '#' lines among
// them, into the program that the run-time program runs: statements become
// instructions with their jumps worked out, names become variable slots and
// the ids of commands and functions. A statement it cannot read ends the
// parse, with that problem alone.
ParsedProgram ParseProgram(const std::vector<Token>& tokens, const std::string& scriptName);

// The same program as the run-time program holds it, each node owning its
// operands.
Program ToProgram(const ParsedProgram& parsed);

// The text of a string literal with HSP's escapes worked out.
std::string Unescape(const std::string& written);
