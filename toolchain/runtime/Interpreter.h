#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "Machine.h"
#include "Program.h"
#include "RuntimeError.h"

// Runs a loaded program on a machine, one instruction after the other,
// with HSP's stacks of loops and subroutine calls.
class Interpreter {
public:
    Interpreter(const Program& program, Machine& machine);

    // Runs until the program ends or stops, the host asks it to quit, or a
    // fault stops it; the fault is the answer then.
    std::optional<RuntimeError> Run();

private:
    friend class ExprArguments;

    struct Slot {
        Variable own;
        Variable* alias = nullptr;
        std::optional<std::size_t> aliasOffset;
    };
    struct CallFrame {
        std::int32_t returnTo = -1;  // -1: back to an expression that called a function
        std::size_t loopDepth = 0;
        std::int32_t function = -1;  // -1 for gosub
        std::vector<Slot> locals;
    };
    struct LoopFrame {
        std::int32_t head = 0;
        std::int32_t tail = 0;
        std::int32_t cnt = 0;
        std::int32_t start = 0;
        std::int32_t count = -1;  // -1: without end
    };
    struct Place {
        Variable* var;
        std::size_t offset;
    };

    // Executes until the call stack is back to the given depth.
    void Execute(std::size_t untilDepth);
    void Step(const Instruction& in);

    Value Eval(const Expr& e);
    Value SystemValue(SystemValueId id) const;
    Place Locate(const Expr& e, bool forWrite);
    Variable& WholeVariable(const Expr& e);
    Slot* LocalSlot(std::int32_t slot);
    void Store(const Place& place, const Value& value);

    void Assign(const Instruction& in);
    void EnterLoop(const Instruction& in, std::int32_t at);
    void LoopAgain(const Instruction& in);
    void Jump(std::int32_t target, bool fromGoto);
    std::int32_t LabelTarget(const Expr& e);
    void PushCall(CallFrame frame);
    CallFrame MakeCall(std::int32_t function, const std::vector<Expr>& args);
    void Return(const Instruction& in);
    Value CallFunction(std::int32_t function, const std::vector<Expr>& args);
    void SwitchTo(const Instruction& in);
    // Jumps to the onexit label when the user asked to close.
    bool TakeExit();
    // Jumps where a button, onkey or onclick leads when the user did so.
    bool TakeInterrupt();
    // Lets the host see to its window while the script runs without waiting.
    void Breathe();

    [[noreturn]] void Fail(Fault fault, const std::string& detail = {}) const;

    const Program& m_program;
    Machine& m_machine;
    std::vector<Variable> m_globals;
    std::deque<CallFrame> m_calls;
    std::vector<LoopFrame> m_loops;
    std::int32_t m_pc = 0;
    std::int32_t m_line = 0;
    Value m_returned;
    bool m_stopped = false;
    std::int32_t m_exitLabel = -1;
    bool m_exitBySubroutine = false;
    int m_stepsToBreath = kStepsBetweenBreaths;
};
