#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "ConstantDivisor.h"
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
    // Whether the script reached stop and nothing led on from there.
    bool Stopped() const { return m_stopped; }

private:
    friend class ExprArguments;

    // What dupptr made of a variable: `count` elements of another
    // variable's from `element` on; no variable for none.
    struct View {
        Variable* variable = nullptr;
        std::size_t element = 0;
        std::size_t count = 0;
    };
    struct Slot {
        Variable own;
        Variable* alias = nullptr;
        std::optional<std::size_t> aliasOffset;
        View view;
    };
    // What newmod made: a module's own variables.
    struct Instance {
        std::int32_t module = 0;
        std::vector<Variable> members;
    };
    struct CallFrame {
        std::int32_t returnTo = -1;  // -1: back to an expression that called a function
        std::size_t loopDepth = 0;
        std::int32_t function = -1;  // -1 for gosub
        std::vector<Slot> locals;
    };
    // The locals a name of a parameter or local means: those of the innermost
    // call of a user command, which a gosub inside it keeps seeing.
    struct LocalsInView {
        Slot* first = nullptr;
        std::size_t count = 0;
    };
    struct LoopFrame {
        std::int32_t head = 0;
        std::int32_t tail = 0;
        std::int32_t cnt = 0;
        std::int32_t start = 0;
        std::int32_t count = -1;  // -1: without end

        // A repeat's: cnt may wrap around; the rounds done are its distance
        // from the start.
        bool RoundsLeft() const {
            return count < 0 || static_cast<std::uint32_t>(cnt) - static_cast<std::uint32_t>(start) <
                                    static_cast<std::uint32_t>(count);
        }
    };
    struct Place {
        Variable* var;
        std::size_t offset;
    };

    // Executes until the call stack is back to the given depth.
    void Execute(std::size_t untilDepth);
    void Step(const Instruction& in);

    Value Eval(const Expr& e);
    // What the interpreter works out once per run about each instruction:
    // its first argument as a tree of int code when that is an int
    // expression throughout (the int path without the general tree's
    // questions, each value passed on in a register), and the shortcut past
    // Step that the commonest instructions of a loop take.
    struct IntResult {
        std::int32_t value;
        bool ok;  // false: a value of another type, or a division by zero
    };
    struct IntNode {
        IntResult (*run)(Interpreter&, const IntNode&) = nullptr;
        std::int32_t number = 0;          // a number, or a global's slot
        const IntNode* left = nullptr;    // the operands of an operator
        const IntNode* right = nullptr;
        const Expr* operand = nullptr;    // a variable or system value, by EvalInt
        std::optional<ConstantDivisor> divisor;  // a / or \ by the number
    };
    friend struct IntNodes;
    enum class Shortcut : std::uint8_t {
        None,
        RepeatTail,      // the loop of a repeat
        AssignGlobal,    // a global's first element = int code
        AddToGlobal,     // the same with +=, the commonest
        CompoundGlobal,  // the same with -=, *= …
    };
    struct Decoded {
        const IntNode* code = nullptr;  // the first argument
        Shortcut shortcut = Shortcut::None;
    };
    void Decode();
    // The system values that are ints: cnt, stat, looplev, sublev, strsize.
    static bool IsIntSystemValue(std::int32_t id);
    // A global by its name alone, the first element of any variable, that
    // dupptr never makes a view.
    bool IsSimpleGlobal(const Expr& e) const;
    // A variable the program hands to dupptr somewhere, whose every use
    // goes through Locate.
    bool MayBeView(const Expr& e) const;
    const IntNode* CompileInt(const Expr& e);
    const IntNode* CompileOperator(BinaryOp op, const IntNode* left, const Expr& right);
    // The instruction's first argument by its int code; false as EvalInt.
    bool FirstArgInt(const Instruction& in, std::int32_t& out);
    // Does what Step would for an instruction with a shortcut, `next` the
    // place of the instruction to run after it; false leaves it to Step,
    // which meets the same state.
    bool TakeShortcut(const Instruction& in, const Decoded& decoded, std::int32_t& next);
    bool CombineWithGlobal(const Instruction& in, const Decoded& decoded, BinaryOp op);

    // The int path: an expression of int operands and operators, worked out
    // without a Value. It has no effect, so when it meets a value of another
    // type, a call or a division by zero it answers false and Eval starts
    // over; a fault it meets is the one Eval would meet at the same place.
    bool EvalInt(const Expr& e, std::int32_t& out);
    bool EvalIntNear(const Expr& e, std::int32_t& out);
    // ToInt(Eval(e)), by the int path where it can.
    std::int32_t IntOf(const Expr& e);
    std::int32_t FirstArgIntOf(const Instruction& in);
    Value SystemValue(SystemValueId id) const;
    // The system values that are ints: cnt, stat, looplev, sublev, strsize.
    std::int32_t SystemInt(SystemValueId id) const;
    Place Locate(const Expr& e, bool forWrite);
    // Locate with the indices worked out by indexOf(index, out); false when
    // indexOf gives up on one.
    template <typename IndexOf>
    bool LocateWith(const Expr& e, bool forWrite, IndexOf indexOf, Place& place);
    Variable& WholeVariable(const Expr& e);
    // The view the variable is now; null for none.
    View* ViewOf(const Expr& e);
    // The elements of a variable's first dimension; a view's own count.
    std::size_t LengthOf(const Expr& e);
    template <typename IndexOf>
    bool LocateInView(const Expr& e, const View& view, IndexOf indexOf, Place& place);
    void MakeView(const Expr& e, Variable& target, std::size_t element, std::size_t count);
    // Views of variables about to go are views no more.
    void EndViewsOnto(const std::vector<const Variable*>& going);
    // dim, sdim, ddim and dimtype, which make a view a variable of its own again.
    static bool IsDimensioning(std::int32_t command);
    Slot* LocalSlot(std::int32_t slot) {
        if (static_cast<std::size_t>(slot) >= m_locals.count)
            FailNoLocal();
        return m_locals.first + slot;
    }
    // A parameter's name used where no call of its command is running.
    [[noreturn]] void FailNoLocal() const;
    LocalsInView InnermostLocals();
    void Store(const Place& place, const Value& value);

    void Assign(const Instruction& in);
    bool AppendInPlace(const Instruction& in);
    void EnterLoop(const Instruction& in, std::int32_t at);
    void LoopAgain(const Instruction& in);
    // The loop an instruction at its tail closes, which must be the innermost
    // loop of the running call.
    LoopFrame* LoopOf(const Instruction& tail);
    // Where the loop goes on: its next round, or `after` once it is left.
    std::int32_t NextRound(const Instruction& tail, bool again, std::int32_t after);
    void Jump(std::int32_t target, bool fromGoto);
    std::int32_t LabelTarget(const Expr& e);
    void PushCall(CallFrame&& frame);
    // A user command's call entered: its arguments worked out where it was
    // called, its frame pushed, the place of the next instruction its entry.
    void EnterCall(std::int32_t function, const std::vector<Expr>& args, std::int32_t returnTo);
    void BindArguments(const UserFunction& f, const std::vector<Expr>& args, std::vector<Slot>& locals);
    void Return(const Instruction& in);

    // newmod v, module, arguments…: a new instance in the first element
    // of v without one, its #modinit called with the arguments.
    void NewModule(const std::vector<Expr>& args);
    // delmod v.i: the instance's #modterm called, and the element emptied.
    void DeleteModule(const std::vector<Expr>& args);
    // The instance a module variable's element holds, of that module (any
    // for -1); a fault for none.
    Instance& InstanceIn(const Value& element, std::int32_t module);
    // A variable of the instance the running command of a module was
    // called on.
    Variable& Member(std::int32_t slot);
    // Where foreach goes on from element `from`: a module variable's
    // elements without an instance are passed over.
    static std::int32_t FirstFilled(const Variable& list, std::int32_t from);
    Value CallFunction(std::int32_t function, const std::vector<Expr>& args);
    void SwitchTo(const Instruction& in);
    // Jumps to the onexit label when the user asked to close; asked after
    // every instruction, so the common case, no onexit, is kept inline.
    bool TakeExit() {
        if (m_exitLabel < 0 || !m_machine.host.TakeCloseRequest())
            return false;
        GoToExit();
        return true;
    }
    void GoToExit();
    // Jumps where a button, onkey or onclick leads when the user did so.
    bool TakeInterrupt();
    // Lets the host see to its window while the script runs without waiting.
    void Breathe();

    [[noreturn]] void Fail(Fault fault, const std::string& detail = {}) const;
    [[noreturn]] void FailExternal(std::int32_t external) const;
    // The fault with its line in the file it was written in.
    RuntimeError InItsFile(RuntimeError error) const;

    const Program& m_program;
    Machine& m_machine;
    std::vector<Variable> m_globals;
    // By slot once a global has been a view, empty before.
    std::vector<View> m_globalViews;
    // The slots, global and local, that a dupptr names.
    std::vector<bool> m_viewedGlobals, m_viewedLocals;
    bool m_anyView = false;
    // By number less one; null once delmod took it.
    std::vector<std::unique_ptr<Instance>> m_instances;
    // Instances delmod took while commands were running, whose variables
    // a command's var parameter may still name: kept until none runs.
    std::vector<std::unique_ptr<Instance>> m_retired;
    std::deque<IntNode> m_intNodes;  // where nodes stay put as more are added
    std::vector<Decoded> m_decoded;  // by instruction
    std::vector<CallFrame> m_calls;
    LocalsInView m_locals;
    // The locals of calls that returned, their memory kept for the next
    // call: a function called in a loop allocates nothing.
    std::vector<std::vector<Slot>> m_spareLocals;
    std::vector<LoopFrame> m_loops;
    std::int32_t m_pc = 0;
    std::int32_t m_line = 0;
    Value m_returned;
    bool m_stopped = false;
    std::int32_t m_exitLabel = -1;
    bool m_exitBySubroutine = false;
    int m_stepsToBreath = kStepsBetweenBreaths;
};
