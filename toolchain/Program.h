#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Operators.h"
#include "SourceLines.h"
#include "Value.h"

// Where a named variable lives: in the program's table of variables, in
// the frame of the user command that is running, or in the instance of a
// module that the running #modfunc (#modcfunc, #modinit, #modterm) was
// called on (slot: the variable's place in the #module line).
enum class VariableScope : std::uint8_t { Global, Local, Member };

enum class ExprKind : std::uint8_t {
    Literal,
    Variable,     // slot, scope; args are the indices
    SystemValue,  // function: which one (SystemValueId, the order of the table of names)
    Builtin,      // function: its id in the table of names (HspNames.h); args
    UserFunction, // function: index into Program::functions; args
    Label,        // function: instruction index, -1 when the label is missing; literal: its name
                  // (a label has no value of its own, and a field of its own would grow every node);
                  // slot: for *@b and *@f, which nameless label
    Negate,
    Not,
    Binary,       // op; args: left and right
    External,     // function: index into Program::externals; args. Faults when it is worked out
};

// Every pass over a tree reads the small fields of each node: they come
// first, so that they share the node's first cache line.
struct Expr {
    ExprKind kind = ExprKind::Literal;
    bool omitted = false;  // an argument left out between commas
    BinaryOp op = BinaryOp::Add;
    VariableScope scope = VariableScope::Global;
    std::int32_t slot = 0;
    std::int32_t function = 0;
    std::int32_t depth = 1;  // levels of operands below and including this one
    std::vector<Expr> args;
    Value literal;
};

enum class SystemValueId : std::uint8_t {
    Cnt, Stat, Refstr, Refdval, DirCur, DirExe, Looplev, Sublev, Strsize, Notemax, Notesize,
};

enum class LoopKind : std::uint8_t { Repeat, Foreach, While, Do, For };

enum class Op : std::uint8_t {
    Nop,
    Assign,        // target; args: values; compound; step for ++ and --
    Command,       // command: its id in the table of names (HspNames.h); args
    Call,          // command: index into Program::functions; args
    JumpIfFalse,   // args[0]; target
    Jump,          // target
    Goto,          // args[0] is the label
    Gosub,
    OnGoto,        // args[0] picks one of the labels that follow
    OnGosub,
    OnExit,        // args[0]: the label for a request to close, or 0 for none; step 1 for gosub
    Return,        // args: the optional value
    EndOfFunction, // the body of a user command ends without return
    LoopHead,      // loop; args: count and start, condition, or for's variable, start, end, step; target: the tail
    LoopTail,      // loop; args: until's condition; target: the head
    Break,
    Continue,
    Switch,        // args[0]; cases: instruction indices of case and default; target: swend
    Case,          // args[0] (none for default)
    End,           // args: the optional exit code
    Stop,
    External,      // command: index into Program::externals; args. Faults when it runs
};

struct Instruction {
    Op op = Op::Nop;
    std::int32_t line = 0;
    std::int32_t target = -1;
    std::int32_t command = 0;
    LoopKind loop = LoopKind::Repeat;
    BinaryOp compound = BinaryOp::Add;
    bool isCompound = false;
    std::int32_t step = 0;  // +1 for ++, -1 for --
    // Most instructions assign nothing: the target, the biggest field, comes last.
    std::vector<Expr> args;
    std::vector<std::int32_t> cases;
    Expr assignTo;
};

enum class ParamType : std::uint8_t { Int, Double, Str, Var, Array, Local };

struct UserFunction {
    std::string name;
    std::vector<ParamType> params;  // locals come last and take no argument
    std::int32_t entry = 0;
    // The module whose instances it is called on (its first parameter, a
    // var, is the module variable's element: thismod); -1 for none.
    std::int32_t module = -1;
};

// A #module with variables of its own for each instance newmod makes.
struct ModuleType {
    std::string name;  // lower case
    std::int32_t members = 0;  // the variables the #module line names
    std::int32_t init = -1, term = -1;  // its #modinit and #modterm, -1 for none
};

struct Program {
    std::vector<Instruction> code;
    std::vector<UserFunction> functions;
    std::vector<ModuleType> modules;
    std::vector<std::string> variableNames;  // by global slot
    // The names of the functions and objects of other libraries the script
    // calls, as written: declared so that it compiles, but none is here.
    std::vector<std::string> externals;
    std::string scriptName;
    std::vector<IncludedFile> includes;  // where the lines of the included files lie
};
