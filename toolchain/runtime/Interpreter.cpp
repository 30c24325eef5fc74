/*
 * Runs a parsed script. Execute takes the instructions in turn, offers each to TakeShortcut and,
 * if that declines, gives it to Step, then lets close requests, window events and the host's clock
 * have their say. Control lives in m_pc, the next instruction, and in two stacks, m_loops and
 * m_calls; a call remembers how many loops were open, so that it leaves its caller's alone.
 * Expressions are tried on quick int paths first, and Eval takes over when a value is no int. A
 * user function inside an expression runs in a nested Execute. Faults are thrown as RuntimeError
 * and come out of Run as its result.
 */
#include "Interpreter.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "Cp932Text.h"
#include "HspNames.h"
#include "Pulse.h"

namespace {

// HSP's own limits on nesting, kept so that runaway recursion ends in a
// message instead of exhausting the stack.
constexpr std::size_t kMaxLoopDepth = 256;
constexpr std::size_t kMaxCallDepth = 1024;

}  // namespace

// Hands a command its arguments as expressions not yet worked out. Get evaluates at the moment it
// is asked, so the order and number of the command's requests are also the order and number of the
// calls inside its arguments. The references it holds to the interpreter and the argument list
// mean that it must not outlive the instruction it was made for.
class ExprArguments : public Arguments {
public:
    ExprArguments(Interpreter& in, const std::vector<Expr>& args, bool bySubroutine = false)
        : m_in(in), m_args(args), m_bySubroutine(bySubroutine) {}

    std::size_t Count() const override { return m_args.size(); }
    bool Omitted(std::size_t i) const override { return i >= m_args.size() || m_args[i].omitted; }
    Value Get(std::size_t i) override {
        if (Omitted(i))
            m_in.Fail(Fault::MissingParameter);
        return m_in.Eval(m_args[i]);
    }
    bool IsVariable(std::size_t i) const override { return !Omitted(i) && m_args[i].kind == ExprKind::Variable; }
    void Store(std::size_t i, const Value& value) override {
        if (!IsVariable(i))
            m_in.Fail(Fault::NotAVariable);
        // The target's indices are worked out here, at the store, not when the command began.
        m_in.Store(m_in.Locate(m_args[i], true), value);
    }
    Variable& WholeVariable(std::size_t i) override {
        if (!IsVariable(i))
            m_in.Fail(Fault::NotAVariable);
        return m_in.WholeVariable(m_args[i]);
    }
    std::size_t Length(std::size_t i) override {
        if (!IsVariable(i))
            m_in.Fail(Fault::NotAVariable);
        return m_in.LengthOf(m_args[i]);
    }
    void NewModuleInstance() override { m_in.NewModule(m_args); }
    void DeleteModuleInstance() override { m_in.DeleteModule(m_args); }
    std::size_t ElementOffset(std::size_t i) override {
        if (!IsVariable(i))
            m_in.Fail(Fault::NotAVariable);
        // For a view this is the offset in the variable it sees: element 1 of a view that starts
        // at 4 answers 5.
        return m_in.Locate(m_args[i], false).offset;
    }
    void MakeView(std::size_t i, Variable& target, std::size_t element, std::size_t count) override {
        // A view takes over a whole name, so an indexed element is refused.
        if (!IsVariable(i) || !m_args[i].args.empty())
            m_in.Fail(Fault::NotAVariable);
        m_in.MakeView(m_args[i], target, element, count);
    }
    std::optional<std::int32_t> Label(std::size_t i) override {
        // Nothing for an argument that is no label, so that a command can read a number there
        // instead, as onkey 0 needs. A label that is named but not defined fails in LabelTarget.
        if (Omitted(i) || m_args[i].kind != ExprKind::Label)
            return std::nullopt;
        return m_in.LabelTarget(m_args[i]);
    }
    bool BySubroutine() const override { return m_bySubroutine; }
    // Parameters, locals and members count as not lasting, whatever variable they stand for.
    bool IsLasting(std::size_t i) const override { return IsVariable(i) && m_args[i].scope == VariableScope::Global; }

private:
    Interpreter& m_in;
    const std::vector<Expr>& m_args;
    bool m_bySubroutine;
};

Interpreter::Interpreter(const Program& program, Machine& machine)
    : m_program(program), m_machine(machine), m_globals(program.variableNames.size()) {
    // Needs m_globals at its full size, since m_viewedGlobals is sized after it.
    Decode();
}

namespace {

// The instructions whose first argument is worth an int code: an assignment's
// value, a condition, a loop's count, a function's value.
bool TakesIntCode(const Instruction& in) {
    switch (in.op) {
    // An assignment with a step has no value to compile, and a list of values goes through Eval
    // one by one.
    case Op::Assign: return in.step == 0 && in.args.size() == 1;
    case Op::JumpIfFalse:
    case Op::LoopHead:
    case Op::LoopTail:
    case Op::Return: return !in.args.empty();
    default: return false;
    }
}

}  // namespace

void Interpreter::Decode() {
    // The variables dupptr may make views, known before any int code is
    // made, so that none of their uses takes a path past Locate.
    const HspName* dupptr = FindHspName("dupptr");
    m_viewedGlobals.assign(m_globals.size(), false);
    for (const Instruction& in : m_program.code) {
        if (in.op != Op::Command || in.command != dupptr->id || in.args.empty() || in.args[0].kind != ExprKind::Variable)
            continue;
        // Locals are marked by slot number alone, whichever command they belong to: a dupptr on
        // slot 2 in one command sends slot 2 of the others down the slower path as well, which
        // costs time but changes no result.
        std::vector<bool>& viewed = in.args[0].scope == VariableScope::Global ? m_viewedGlobals : m_viewedLocals;
        const auto slot = static_cast<std::size_t>(in.args[0].slot);
        if (slot >= viewed.size())
            viewed.resize(slot + 1, false);
        viewed[slot] = true;
    }
    // One entry for each instruction, at the same index; FirstArgInt counts on this when it turns
    // an instruction's address into an index.
    m_decoded.resize(m_program.code.size());
    for (std::size_t at = 0; at < m_program.code.size(); ++at) {
        const Instruction& in = m_program.code[at];
        Decoded& d = m_decoded[at];
        if (in.op == Op::LoopTail && in.loop == LoopKind::Repeat)
            d.shortcut = Shortcut::RepeatTail;
        if (!TakesIntCode(in) || in.args[0].omitted)
            continue;
        const std::size_t before = m_intNodes.size();
        d.code = CompileInt(in.args[0]);
        if (!d.code) {
            // CompileInt may have made nodes for a left operand before the right one failed;
            // nothing points to them now, so they go.
            m_intNodes.resize(before);
            continue;
        }
        // The shortcuts write straight to element 0 of a global, so a target that is indexed,
        // local, a member or possibly a view is left to Assign.
        if (in.op != Op::Assign || !IsSimpleGlobal(in.assignTo))
            continue;
        if (!in.isCompound)
            d.shortcut = Shortcut::AssignGlobal;
        else
            d.shortcut = in.compound == BinaryOp::Add ? Shortcut::AddToGlobal : Shortcut::CompoundGlobal;
    }
}

// The index comes from the instruction's address, so `in` must be an element of m_program.code and
// not a copy. False means that there is no int code or that it gave up; `out` may have been
// overwritten by then and must not be used.
bool Interpreter::FirstArgInt(const Instruction& in, std::int32_t& out) {
    const IntNode* code = m_decoded[static_cast<std::size_t>(&in - m_program.code.data())].code;
    if (!code)
        return false;
    const IntResult r = code->run(*this, *code);
    out = r.value;
    return r.ok;
}

// Does the commonest instructions without Step. False means that nothing has been changed, so that
// Step can do the instruction from its start. `next` arrives as the place after the instruction,
// and a repeat's tail may set it back to the loop's body.
[[gnu::always_inline]] inline bool Interpreter::TakeShortcut(const Instruction& in, const Decoded& decoded,
                                                             std::int32_t& next) {
    switch (decoded.shortcut) {
    case Shortcut::None: return false;
    case Shortcut::RepeatTail: {
        LoopFrame* frame = LoopOf(in);
        // A tail without its loop is left to LoopAgain, which raises the fault.
        if (!frame)
            return false;
        frame->cnt = WrapToInt(std::int64_t{frame->cnt} + 1);
        next = NextRound(in, frame->RoundsLeft(), next);
        return true;
    }
    case Shortcut::AssignGlobal: {
        const IntResult number = decoded.code->run(*this, *decoded.code);
        if (!number.ok)
            return false;
        m_globals[static_cast<std::size_t>(in.assignTo.slot)].StoreInt(0, number.value);
        return true;
    }
    case Shortcut::AddToGlobal: return CombineWithGlobal(in, decoded, BinaryOp::Add);
    case Shortcut::CompoundGlobal: return CombineWithGlobal(in, decoded, in.compound);
    }
    return false;
}

// Works for an int variable and an int operand: with a at 5, a += 3 gets 3 from the int code and
// stores 8. For a string or double, or when ApplyInt refuses, it answers false before storing, and
// Assign does the whole job.
[[gnu::always_inline]] inline bool Interpreter::CombineWithGlobal(const Instruction& in, const Decoded& decoded, BinaryOp op) {
    const IntResult number = decoded.code->run(*this, *decoded.code);
    std::int32_t result = 0;
    Variable& v = m_globals[static_cast<std::size_t>(in.assignTo.slot)];
    if (!number.ok || v.Type() != ValueType::Int || !ApplyInt(op, v.At(0).i, number.value, result))
        return false;
    v.StoreInt(0, result);
    return true;
}

// Nothing means that the script ended by itself or was asked to quit; otherwise the fault that
// ended it, placed in its file. The depth 0 given to Execute keeps it going over each return,
// since the number of open calls cannot fall below 0.
std::optional<RuntimeError> Interpreter::Run() {
    try {
        for (;;) {
            Execute(0);
            if (!m_stopped || m_machine.ended || m_machine.host.QuitRequested())
                break;
            // After stop the window's buttons and interrupts still lead on.
            m_machine.host.Show(m_machine);
            m_machine.host.WaitForClose();
            // Both move m_pc to the handler's label, so clearing the flag is enough for the next
            // Execute to go on there. A wait that brought neither ends the run unless the host
            // wants to wait longer.
            if (TakeExit() || TakeInterrupt())
                m_stopped = false;
            else if (!m_machine.host.KeepsWaiting())
                break;
        }
    } catch (RuntimeError& error) {
        if (error.line == 0)
            error.line = m_line;
        return InItsFile(std::move(error));
    } catch (const std::bad_alloc&) {
        return InItsFile(RuntimeError{Fault::OutOfMemory, m_line, {}});
    }
    return std::nullopt;
}

// Turns a line counted over the script with its includes into a file and the line in it. To be
// done once for an error, as the line it leaves is no longer the one PlaceOfLine takes.
RuntimeError Interpreter::InItsFile(RuntimeError error) const {
    SourcePlace place = PlaceOfLine(m_program.includes, error.line);
    error.file = std::move(place.file);
    error.line = place.line;
    return error;
}

void Interpreter::Fail(Fault fault, const std::string& detail) const { throw RuntimeError{fault, m_line, detail}; }

// Runs until the program ends or stops, the code runs out, or a return leaves fewer than
// untilDepth calls open. Say a function is called with 2 calls open: its own is the third, so
// untilDepth is 3. A gosub inside makes 4 and its return leaves 3, so the run goes on; the
// function's own return leaves 2 and ends it.
void Interpreter::Execute(std::size_t untilDepth) {
    const auto size = static_cast<std::uint32_t>(m_program.code.size());
    // The place of the next instruction stays in a register while shortcuts
    // follow one another; m_pc holds it for everything else, which may move
    // it. Only Step and what the host does may end or stop the program.
    std::int32_t pc = m_pc;
    Host& host = m_machine.host;
    bool halted = m_machine.ended || m_stopped;
    // As an unsigned number a negative place is larger than any size, so one test covers both
    // ends.
    while (!halted && static_cast<std::uint32_t>(pc) < size) {
        const auto at = static_cast<std::size_t>(pc);
        const Instruction& in = m_program.code[at];
        m_line = in.line;
        // Moved on before the work is done, so that a call finds its return place in m_pc and a
        // jump has the last word.
        ++pc;
        bool stepped = false;
        try {
            if (!TakeShortcut(in, m_decoded[at], pc)) {
                m_pc = pc;
                Step(in);
                pc = m_pc;
                stepped = true;
            }
        } catch (RuntimeError& error) {
            // With nested runs the innermost one fills this in first, so the message names the
            // line inside the function and not that of its caller.
            if (error.line == 0)
                error.line = in.line;
            throw;
        }
        // The exit and interrupt handlers below take m_pc as the place to come back to, so it must
        // be up to date after a shortcut too.
        m_pc = pc;
        // Asked after every instruction, so that a loop that never waits
        // still ends when its host wants it to; interrupts come at commands.
        const bool atCommand = stepped && (in.op == Op::Command || in.op == Op::Call);
        bool moved = TakeExit() || (atCommand && TakeInterrupt());
        if (!moved && host.QuitRequested())
            m_machine.ended = halted = true;
        // When the count reaches 0 the pulse is not asked, and a waiting beat is left for the next
        // instruction. Breathe sets the count again, without which it would run on below 0.
        if (--m_stepsToBreath == 0 || Pulse::Take()) {
            Breathe();
            moved = true;
        }
        if (moved)
            pc = m_pc;
        // A shortcut changes neither flag, so they are read again only after something that may
        // have.
        if (stepped || moved)
            halted = m_machine.ended || m_stopped;
        // Only a return ends a call, so only after one can the call this
        // run serves be over.
        if (stepped && (in.op == Op::Return || in.op == Op::EndOfFunction) && m_calls.size() < untilDepth)
            return;
    }
}

// A loop that never waits would otherwise leave the window deaf to its close
// box and the test mode without an end. The steps count toward a busy frame;
// the clock's beat, which comes however long the steps take, lets the host
// look at its time and its window between them.
void Interpreter::Breathe() {
    // The count is set again only when it has run out; a beat of the clock that comes earlier
    // leaves it running toward the next Busy.
    if (m_stepsToBreath == 0) {
        m_stepsToBreath = kStepsBetweenBreaths;
        m_machine.host.Busy(m_machine);
    } else {
        m_machine.host.Tick(m_machine);
    }
    // TakeExit comes first, so that a script with an onexit label gets to run it instead of being
    // ended by the same request.
    if (!TakeExit() && m_machine.host.QuitRequested())
        m_machine.ended = true;
}

// Does one instruction in full. m_pc already stands at the one after it, so a case that does not
// set it goes on there.
void Interpreter::Step(const Instruction& in) {
    switch (in.op) {
    case Op::Nop:
    case Op::Case: return;
    case Op::Assign: Assign(in); return;
    case Op::Command: {
        // Dimensioning a name that is a view ends the view first, so that the command works on the
        // name's own variable and leaves alone the one it was seeing.
        if (m_anyView && !in.args.empty() && in.args[0].kind == ExprKind::Variable && IsDimensioning(in.command))
            if (View* view = ViewOf(in.args[0]))
                *view = View{};
        ExprArguments args(*this, in.args, in.step == 1);
        Commands()[static_cast<std::size_t>(in.command)].run(m_machine, args);
        return;
    }
    case Op::Call: EnterCall(in.command, in.args, m_pc); return;
    case Op::JumpIfFalse:
        if (FirstArgIntOf(in) == 0)
            m_pc = in.target;
        return;
    // Unlike Goto, this leaves m_loops as it is.
    case Op::Jump: m_pc = in.target; return;
    case Op::Goto: Jump(LabelTarget(in.args[0]), true); return;
    case Op::Gosub: {
        const std::int32_t target = LabelTarget(in.args[0]);
        CallFrame frame;
        frame.returnTo = m_pc;
        // The locals in view are not changed, so a subroutine sees those of the command that holds
        // it.
        PushCall(std::move(frame));
        m_pc = target;
        return;
    }
    case Op::OnGoto:
    case Op::OnGosub: {
        const std::int32_t which = IntOf(in.args[0]);
        // The selector is args[0] and the labels follow, so 0 picks args[1]. With two labels
        // args.size() is 3, and a selector of 2 gives 3 >= 3: no label is picked and the script
        // goes on with the next instruction.
        if (which < 0 || static_cast<std::size_t>(which) + 1 >= in.args.size())
            return;
        const std::int32_t target = LabelTarget(in.args[static_cast<std::size_t>(which) + 1]);
        if (in.op == Op::OnGoto) {
            Jump(target, true);
            return;
        }
        CallFrame frame;
        frame.returnTo = m_pc;
        PushCall(std::move(frame));
        m_pc = target;
        return;
    }
    case Op::OnExit:
        // A label sets the handler and its way of being entered; a number is worked out, for a
        // fault or effect it may have, and the handler is taken away.
        if (in.args[0].kind == ExprKind::Label) {
            m_exitLabel = LabelTarget(in.args[0]);
            m_exitBySubroutine = in.step == 1;
        } else {
            Eval(in.args[0]);
            m_exitLabel = -1;
        }
        // The host has to know, as a close request must reach the script while there is a label
        // for it.
        m_machine.host.CatchCloseRequests(m_exitLabel >= 0);
        return;
    case Op::Return:
    case Op::EndOfFunction: Return(in); return;
    // m_pc is one past the head, and the frame needs the head's own place for LoopOf to compare
    // with.
    case Op::LoopHead: EnterLoop(in, m_pc - 1); return;
    case Op::LoopTail: LoopAgain(in); return;
    case Op::Break: {
        // Loops at or below loopDepth belong to the caller: in a command called from inside two
        // loops, break needs at least a third.
        if (m_loops.size() <= (m_calls.empty() ? 0 : m_calls.back().loopDepth))
            Fail(Fault::LoopWithoutRepeat, "break");
        // Past the tail, which would otherwise count and test another round.
        m_pc = m_loops.back().tail + 1;
        m_loops.pop_back();
        return;
    }
    case Op::Continue: {
        if (m_loops.size() <= (m_calls.empty() ? 0 : m_calls.back().loopDepth))
            Fail(Fault::LoopWithoutRepeat, "continue");
        // One less than asked, because the tail adds 1 before its test: continue 5 sets cnt to 4
        // and the next round has 5.
        if (!in.args.empty() && !in.args[0].omitted)
            m_loops.back().cnt = WrapToInt(std::int64_t{ToInt(Eval(in.args[0]))} - 1);
        // To the tail itself, so that the loop's own test decides whether another round comes.
        m_pc = m_loops.back().tail;
        return;
    }
    case Op::Switch: SwitchTo(in); return;
    case Op::End:
        m_machine.exitCode = in.args.empty() || in.args[0].omitted ? 0 : ToInt(Eval(in.args[0]));
        m_machine.ended = true;
        return;
    case Op::Stop: m_stopped = true; return;
    case Op::External: FailExternal(in.command);
    }
}

void Interpreter::FailExternal(std::int32_t external) const {
    const std::string& name = m_program.externals[static_cast<std::size_t>(external)];
    // The name is kept in the script's encoding; if it does not convert, the message shows it as
    // it stands.
    Fail(Fault::ExternalLibrary, Cp932ToUtf8(name).value_or(name));
}

// --- values and variables ---------------------------------------------------

Value Interpreter::Eval(const Expr& e) {
    // The general way to a value of any type. Operators try the int path first and work on Values
    // only if that gives up. EvalInt refuses anything that calls, so a try that fails has had no
    // effect and the operands may be worked out again.
    std::int32_t number = 0;
    switch (e.kind) {
    case ExprKind::Literal: return e.literal;
    case ExprKind::Variable: {
        const Place p = Locate(e, false);
        return p.var->At(p.offset);
    }
    case ExprKind::SystemValue: return SystemValue(static_cast<SystemValueId>(e.function));
    case ExprKind::Builtin: {
        ExprArguments args(*this, e.args);
        return Functions()[static_cast<std::size_t>(e.function)].run(m_machine, args);
    }
    case ExprKind::UserFunction: return CallFunction(e.function, e.args);
    case ExprKind::External: FailExternal(e.function);
    // A label stands for a place and not a value, so it cannot be used in an expression.
    case ExprKind::Label: Fail(Fault::TypeMismatch, "*" + e.literal.s);
    case ExprKind::Negate:
        if (EvalIntNear(e, number))
            return Value::Int(number);
        return Negate(Eval(e.args[0]));
    case ExprKind::Not: return Value::Int(IntOf(e.args[0]) == 0);
    case ExprKind::Binary: {
        if (EvalIntNear(e, number))
            return Value::Int(number);
        // Held in a variable of its own so that the left side is worked out first; C++ leaves the
        // order of two arguments of one call open, and a function on either side may have effects.
        const Value left = Eval(e.args[0]);
        return Apply(e.op, left, Eval(e.args[1]));
    }
    }
    return {};
}

// Each operator of an expression tries the int path over what lies below
// it; held to shallow expressions, a value of another type deep down costs
// a few tries, not one for every level above it.
bool Interpreter::EvalIntNear(const Expr& e, std::int32_t& out) {
    // An expression of depth 9 goes straight to its operands, and those of depth 8 or less are
    // tried.
    constexpr std::int32_t kIntPathDepth = 8;
    return e.depth <= kIntPathDepth && EvalInt(e, out);
}

// False means that some part is no int or needs a call, and `out` is then of no use. An index
// outside its array is still a fault, thrown from here as it would be from Eval.
bool Interpreter::EvalInt(const Expr& e, std::int32_t& out) {
    switch (e.kind) {
    case ExprKind::Literal:
        out = e.literal.i;
        return e.literal.type == ValueType::Int;
    case ExprKind::Variable: {
        Place p{};
        // Indices take the same path: one that is a double or calls a function makes the whole
        // expression give up, and Locate then converts it.
        if (!LocateWith(e, false, [this](const Expr& index, std::int32_t& i) { return EvalInt(index, i); }, p))
            return false;
        const Value& v = p.var->At(p.offset);
        out = v.i;
        return v.type == ValueType::Int;
    }
    case ExprKind::SystemValue:
        if (!IsIntSystemValue(e.function))
            return false;
        out = SystemInt(static_cast<SystemValueId>(e.function));
        return true;
    case ExprKind::Negate:
        if (!EvalInt(e.args[0], out))
            return false;
        out = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(out));
        return true;
    case ExprKind::Not:
        if (!EvalInt(e.args[0], out))
            return false;
        out = out == 0;
        return true;
    case ExprKind::Binary: {
        std::int32_t left = 0, right = 0;
        return EvalInt(e.args[0], left) && EvalInt(e.args[1], right) && ApplyInt(e.op, left, right, out);
    }
    case ExprKind::Builtin:
    case ExprKind::UserFunction:
    case ExprKind::External:
    case ExprKind::Label: return false;
    }
    return false;
}

std::int32_t Interpreter::FirstArgIntOf(const Instruction& in) {
    std::int32_t number = 0;
    // The compiled form is tried first; when it gives up, the whole expression is worked out once
    // more and the result converted, as for a double or a string.
    return FirstArgInt(in, number) ? number : ToInt(Eval(in.args[0]));
}

std::int32_t Interpreter::IntOf(const Expr& e) {
    std::int32_t number = 0;
    return EvalInt(e, number) ? number : ToInt(Eval(e));
}

// Must answer each id that IsIntSystemValue accepts, since the default's 0 would pass for a true
// value. The levels count what is open now: inside one repeat in a gosub from the main script,
// looplev and sublev are both 1.
std::int32_t Interpreter::SystemInt(SystemValueId id) const {
    switch (id) {
    case SystemValueId::Cnt: return m_loops.empty() ? 0 : m_loops.back().cnt;
    case SystemValueId::Stat: return m_machine.stat;
    case SystemValueId::Looplev: return static_cast<std::int32_t>(m_loops.size());
    case SystemValueId::Sublev: return static_cast<std::int32_t>(m_calls.size());
    case SystemValueId::Strsize: return m_machine.strsize;
    default: return 0;
    }
}

Value Interpreter::SystemValue(SystemValueId id) const {
    switch (id) {
    case SystemValueId::Cnt:
    case SystemValueId::Stat:
    case SystemValueId::Looplev:
    case SystemValueId::Sublev:
    case SystemValueId::Strsize: return Value::Int(SystemInt(id));
    case SystemValueId::Refstr: return Value::Str(m_machine.refstr);
    case SystemValueId::Refdval: return Value::Double(m_machine.refdval);
    case SystemValueId::DirCur: return Value::Str(m_machine.currentDir);
    case SystemValueId::DirExe: return Value::Str(m_machine.programDir);
    // Counted anew at each read, so a loop that tests notemax goes over the text every round.
    case SystemValueId::Notemax: return Value::Int(NoteLineCount(NoteText(m_machine)));
    case SystemValueId::Notesize: return Value::Int(static_cast<std::int32_t>(NoteText(m_machine).size()));
    }
    return {};
}

void Interpreter::FailNoLocal() const { Fail(Fault::NotAVariable); }

// Searches from the newest call for one that belongs to a user command or function, passing over
// subroutines, which have no locals of their own. Empty when the script is outside all of them.
Interpreter::LocalsInView Interpreter::InnermostLocals() {
    for (auto frame = m_calls.rbegin(); frame != m_calls.rend(); ++frame)
        if (frame->function >= 0)
            return {frame->locals.data(), frame->locals.size()};
    return {};
}

template <typename IndexOf>
bool Interpreter::LocateWith(const Expr& e, bool forWrite, IndexOf indexOf, Place& place) {
    // Finds the variable and element that an expression names, looking at a view first, then an
    // alias, then the variable itself. `indexOf` works out an index and may give up, which makes
    // the answer false; an index outside the array is a fault instead.
    Variable* var = nullptr;
    if (e.scope == VariableScope::Global) {
        // m_globalViews stays empty until a global is first made a view, so scripts without dupptr
        // pay one test here.
        if (!m_globalViews.empty() && m_globalViews[static_cast<std::size_t>(e.slot)].variable)
            return LocateInView(e, m_globalViews[static_cast<std::size_t>(e.slot)], indexOf, place);
        var = &m_globals[static_cast<std::size_t>(e.slot)];
    } else if (e.scope == VariableScope::Member) {
        var = &Member(e.slot);
    } else {
        Slot* slot = LocalSlot(e.slot);
        if (slot->view.variable)
            return LocateInView(e, slot->view, indexOf, place);
        if (slot->alias) {
            var = slot->alias;
            // A parameter bound to one element means that element when used by name alone; with
            // indices it goes on to the normal lookup in the aliased variable.
            if (e.args.empty() && slot->aliasOffset) {
                place = {var, *slot->aliasOffset};
                return true;
            }
        } else {
            var = &slot->own;
        }
    }
    // A name alone is the first element of any variable.
    if (e.args.empty()) {
        place = {var, 0};
        return true;
    }
    // Up to four indices, as many as an array has, need no memory of their
    // own; more are only worth the message that names them.
    std::int32_t few[4];
    std::vector<std::int32_t> many;
    std::int32_t* indices = few;
    if (e.args.size() > std::size(few)) {
        many.resize(e.args.size());
        indices = many.data();
    }
    // Worked out before the variable is searched, as an index may call a function that changes the
    // variable's size.
    for (std::size_t i = 0; i < e.args.size(); ++i)
        if (!indexOf(e.args[i], indices[i]))
            return false;
    const std::size_t count = e.args.size();
    const std::size_t offset = forWrite ? var->FindForWrite(indices, count) : var->Find(indices, count);
    // For a global the message names the place as the script would, as in a(3,5).
    if (offset == Variable::kOutside) {
        std::string detail = e.scope == VariableScope::Global ? m_program.variableNames[static_cast<std::size_t>(e.slot)] : "";
        for (std::size_t i = 0; i < count; ++i)
            detail += (i == 0 ? "(" : ",") + std::to_string(indices[i]);
        Fail(Fault::BadIndex, detail + ")");
    }
    place = {var, offset};
    return true;
}

Interpreter::Place Interpreter::Locate(const Expr& e, bool forWrite) {
    Place place{};
    // IntOf converts or raises a fault but does not give up, so the answer is true and can be
    // ignored.
    LocateWith(e, forWrite, [this](const Expr& index, std::int32_t& out) { out = IntOf(index); return true; }, place);
    return place;
}

// For a view this is the whole variable behind it, not just the elements seen, so a caller that
// needs their number must take LengthOf. A parameter gives the caller's variable.
Variable& Interpreter::WholeVariable(const Expr& e) {
    if (e.scope == VariableScope::Global) {
        if (!m_globalViews.empty() && m_globalViews[static_cast<std::size_t>(e.slot)].variable)
            return *m_globalViews[static_cast<std::size_t>(e.slot)].variable;
        return m_globals[static_cast<std::size_t>(e.slot)];
    }
    if (e.scope == VariableScope::Member)
        return Member(e.slot);
    Slot* slot = LocalSlot(e.slot);
    if (slot->view.variable)
        return *slot->view.variable;
    return slot->alias ? *slot->alias : slot->own;
}

// --- views (dupptr) ----------------------------------------------------------

std::size_t Interpreter::LengthOf(const Expr& e) {
    if (const View* view = ViewOf(e))
        return view->count;
    return WholeVariable(e).Length();
}

// Tells what Decode saw in the script, not what is true now: a name that some dupptr takes counts
// from the start, before that command has run.
bool Interpreter::MayBeView(const Expr& e) const {
    const std::vector<bool>& viewed = e.scope == VariableScope::Global ? m_viewedGlobals : m_viewedLocals;
    const auto slot = static_cast<std::size_t>(e.slot);
    return slot < viewed.size() && viewed[slot];
}

// The pointer leads to the stored view, so a caller can end the view by writing an empty one over
// it.
Interpreter::View* Interpreter::ViewOf(const Expr& e) {
    if (e.scope == VariableScope::Global) {
        if (m_globalViews.empty())
            return nullptr;
        View& view = m_globalViews[static_cast<std::size_t>(e.slot)];
        return view.variable ? &view : nullptr;
    }
    if (e.scope == VariableScope::Member)
        return nullptr;
    Slot* slot = LocalSlot(e.slot);
    return slot->view.variable ? &slot->view : nullptr;
}

// A view is one row of elements: an index past it, or past what is left
// of the variable it sees (dimensioned smaller since), is out of range.
template <typename IndexOf>
bool Interpreter::LocateInView(const Expr& e, const View& view, IndexOf indexOf, Place& place) {
    // With no index it is element 0. A view of 3 elements from element 4 puts index 2 at offset 6;
    // index 3 fails, and so does index 2 once the variable has been dimensioned to 6 elements.
    std::int32_t index = 0;
    if (!e.args.empty() && !indexOf(e.args[0], index))
        return false;
    if (e.args.size() > 1 || index < 0 || static_cast<std::size_t>(index) >= view.count ||
        view.element + static_cast<std::size_t>(index) >= view.variable->Count()) {
        const std::string name = e.scope == VariableScope::Global ? m_program.variableNames[static_cast<std::size_t>(e.slot)] : "";
        Fail(Fault::BadIndex, name + "(" + std::to_string(index) + ")");
    }
    place = {view.variable, view.element + static_cast<std::size_t>(index)};
    return true;
}

// The view keeps a pointer to the target, so EndViewsOnto has to be called before that variable
// goes away.
void Interpreter::MakeView(const Expr& e, Variable& target, std::size_t element, std::size_t count) {
    const View view{&target, element, count};
    if (e.scope == VariableScope::Member)
        Fail(Fault::Unsupported, "dupptr: モジュールの変数");
    if (e.scope == VariableScope::Global) {
        if (m_globalViews.empty())
            m_globalViews.resize(m_globals.size());
        m_globalViews[static_cast<std::size_t>(e.slot)] = view;
    } else {
        LocalSlot(e.slot)->view = view;
    }
    m_anyView = true;
}

// Ends the views of variables that are about to go, among the globals and in each open call;
// without it their pointers would lead to storage given to something else. The names then mean
// their own variables again.
void Interpreter::EndViewsOnto(const std::vector<const Variable*>& going) {
    const auto sees = [&](const View& view) { return std::find(going.begin(), going.end(), view.variable) != going.end(); };
    for (View& view : m_globalViews)
        if (view.variable && sees(view))
            view = View{};
    for (CallFrame& frame : m_calls)
        for (Slot& slot : frame.locals)
            if (slot.view.variable && sees(slot.view))
                slot.view = View{};
}

bool Interpreter::IsDimensioning(std::int32_t command) {
    // Looked up at the first call and kept, as the ids do not change during a run.
    static const std::int32_t ids[] = {FindHspName("dim")->id, FindHspName("sdim")->id, FindHspName("ddim")->id,
                                       FindHspName("dimtype")->id};
    return std::find(std::begin(ids), std::end(ids), command) != std::end(ids);
}

void Interpreter::Store(const Place& place, const Value& value) {
    if (!place.var->Store(place.offset, value))
        Fail(Fault::TypeMismatch);
}

namespace {

// No part of the expression calls anything, so working it out changes no
// variable and it may be worked out at any time before its value is needed.
bool WithoutEffect(const Expr& e) {
    if (e.kind == ExprKind::Builtin || e.kind == ExprKind::UserFunction || e.kind == ExprKind::External)
        return false;
    for (const Expr& a : e.args)
        if (!WithoutEffect(a))
            return false;
    return true;
}

// Working it out cannot change the target: it calls no user command, and no
// builtin function is handed a variable that may be the target. Builtin
// functions change nothing but a variable handed to them; a local may stand
// for any variable, so one handed to a function, or a local target, counts
// as the target.
bool LeavesAlone(const Expr& e, const Expr& target) {
    if (e.kind == ExprKind::UserFunction || e.kind == ExprKind::External)
        return false;
    for (const Expr& a : e.args) {
        // Slots are compared without their scopes, which errs on the careful side. With a global s
        // in slot 3 as the target, a builtin handed the global in slot 5 passes, and one handed s
        // itself does not.
        const bool mayBeTarget = a.kind == ExprKind::Variable && (a.scope == VariableScope::Local ||
                                                                   target.scope == VariableScope::Local || a.slot == target.slot);
        if ((e.kind == ExprKind::Builtin && mayBeTarget) || !LeavesAlone(a, target))
            return false;
    }
    return true;
}

// Written alike, so that without effects both have the same value.
bool SameExpr(const Expr& a, const Expr& b) {
    if (a.kind != b.kind || a.op != b.op || a.scope != b.scope || a.slot != b.slot || a.function != b.function ||
        a.omitted != b.omitted || a.args.size() != b.args.size())
        return false;
    if (a.kind == ExprKind::Literal && !(a.literal.type == b.literal.type && a.literal.i == b.literal.i &&
                                         a.literal.d == b.literal.d && a.literal.s == b.literal.s))
        return false;
    for (std::size_t i = 0; i < a.args.size(); ++i)
        if (!SameExpr(a.args[i], b.args[i]))
            return false;
    return true;
}

// The same variable element twice, its indices without effect.
bool SameElement(const Expr& a, const Expr& b) { return a.kind == ExprKind::Variable && SameExpr(a, b) && WithoutEffect(a); }

}  // namespace

// s = s + a + b on a string s, or on an element s(i): the texts are
// appended to s where it is, instead of a copy of s made longer and copied
// back, which makes a loop of appends take time by the square of its
// length. The operands are worked out first, as they would be before the
// store, so one that reads s reads it as it was.
bool Interpreter::AppendInPlace(const Instruction& in) {
    // Each answer of false comes before an operand is worked out, so Assign can start over with
    // the general way.
    constexpr std::size_t kMaxOperands = 8;
    const Expr* operands[kMaxOperands];
    std::size_t count = 0;
    const Expr* e = &in.args[0];
    // s + a + b is the tree (s + a) + b, so walking down the left side collects b, then a, and
    // ends at s. The operands are thus stored last first, which is why the loops below run
    // backwards.
    for (; e->kind == ExprKind::Binary && e->op == BinaryOp::Add; e = &e->args[0]) {
        if (count == kMaxOperands)
            return false;
        operands[count++] = &e->args[1];
    }
    // The leftmost term must be the target itself: s = t + s cannot be done by appending to s.
    if (count == 0 || !SameElement(*e, in.assignTo))
        return false;
    for (std::size_t k = 0; k < count; ++k)
        if (!LeavesAlone(*operands[k], in.assignTo))
            return false;
    // Found as the read of s finds it, with the read's fault for an index
    // outside the array; inside it the store goes to the same element.
    const Place p = Locate(in.assignTo, false);
    // On numbers + adds, so this way is for strings alone.
    if (p.var->Type() != ValueType::Str)
        return false;
    std::string texts[kMaxOperands];
    // Done for all operands before the first append: in s = s + a + s the last term must be s
    // without a.
    for (std::size_t k = count; k-- > 0;)
        texts[k] = ToStr(Eval(*operands[k]));
    for (std::size_t k = count; k-- > 0;)
        p.var->Append(p.offset, texts[k]);
    return true;
}

void Interpreter::Assign(const Instruction& in) {
    if (in.step != 0) {
        const Place p = Locate(in.assignTo, true);
        const Value& now = p.var->At(p.offset);
        // Added in 64 bits, so that stepping the largest int does not overflow before WrapToInt
        // brings it back; other types go through Apply.
        if (now.type == ValueType::Int)
            p.var->StoreInt(p.offset, WrapToInt(std::int64_t{now.i} + in.step));
        else
            Store(p, Apply(BinaryOp::Add, now, Value::Int(in.step)));
        return;
    }
    if (in.isCompound) {
        std::int32_t number = 0, result = 0;
        // With an int on the right there are three ways: an int target is combined directly, a
        // string target gets the number's digits appended, so that "ab" += 3 gives "ab3", and the
        // rest goes through Apply.
        if (FirstArgInt(in, number)) {
            const Place p = Locate(in.assignTo, true);
            const Value& now = p.var->At(p.offset);
            if (now.type == ValueType::Int && ApplyInt(in.compound, now.i, number, result))
                p.var->StoreInt(p.offset, result);
            else if (in.compound == BinaryOp::Add && now.type == ValueType::Str)
                p.var->Append(p.offset, std::to_string(number));
            else
                Store(p, Apply(in.compound, now, Value::Int(number)));
            return;
        }
        // Before the target is located, because a function called here may change the target's
        // size, after which a reference to its element would no longer hold.
        const Value right = Eval(in.args[0]);
        const Place p = Locate(in.assignTo, true);
        const Value& now = p.var->At(p.offset);
        if (now.type == ValueType::Int && right.type == ValueType::Int && ApplyInt(in.compound, now.i, right.i, result)) {
            p.var->StoreInt(p.offset, result);
            return;
        }
        // Appended where it is, which spares copying a long string at each step of a loop.
        if (in.compound == BinaryOp::Add && now.type == ValueType::Str) {
            p.var->Append(p.offset, ToStr(right));
            return;
        }
        Store(p, Apply(in.compound, now, right));
        return;
    }
    if (in.args.size() == 1 && !in.args[0].omitted) {
        std::int32_t number = 0;
        // From the quickest way to the slowest: an int from the compiled code, an append in place,
        // then any value through Eval.
        if (FirstArgInt(in, number)) {
            const Place p = Locate(in.assignTo, true);
            if (!p.var->StoreInt(p.offset, number))
                Fail(Fault::TypeMismatch);
            return;
        }
        if (AppendInPlace(in))
            return;
        // Worked out before the target is located, as with a compound assignment.
        Value value = Eval(in.args[0]);
        const Place p = Locate(in.assignTo, true);
        if (!p.var->Store(p.offset, std::move(value)))
            Fail(Fault::TypeMismatch);
        return;
    }
    // a = 1, 2, 3 fills a(0), a(1) and a(2).
    std::vector<Value> values;
    // The whole list is worked out before the first store, so a = a(1), a(0) reads both elements
    // as they were.
    for (const Expr& v : in.args) {
        if (v.omitted)
            Fail(Fault::MissingParameter);
        values.push_back(Eval(v));
    }
    const Place first = Locate(in.assignTo, true);
    Store(first, values[0]);
    if (values.size() == 1)
        return;
    Expr next = in.assignTo;
    std::int32_t base = next.args.empty() ? 0 : ToInt(Eval(next.args[0]));
    if (next.args.empty())
        next.args.push_back(Expr{});
    // The first index counts up and the others stay: a(2) = 7, 8, 9 has base 2, so k = 1 puts 8 in
    // a(3) and k = 2 puts 9 in a(4).
    for (std::size_t k = 1; k < values.size(); ++k) {
        next.args[0] = Expr{};
        next.args[0].literal = Value::Int(WrapToInt(base + static_cast<std::int64_t>(k)));
        Store(Locate(next, true), values[k]);
    }
}

// --- jumps, loops and calls ---------------------------------------------------

std::int32_t Interpreter::LabelTarget(const Expr& e) {
    // For a label, `function` holds the place of its instruction, and a negative one means that
    // the script uses the name without defining it.
    if (e.kind != ExprKind::Label)
        Fail(Fault::NoLabel);
    if (e.function < 0)
        Fail(Fault::NoLabel, "*" + e.literal.s);
    return e.function;
}

void Interpreter::Jump(std::int32_t target, bool fromGoto) {
    // A goto out of a loop leaves that loop for good.
    const std::size_t base = m_calls.empty() ? 0 : m_calls.back().loopDepth;
    // With a loop from 10 to 20, a goto to 15 or to the tail at 20 stays in it. One to 10 leaves
    // it, since the head would otherwise open the loop a second time. The loops of the caller,
    // below base, are not touched.
    while (fromGoto && m_loops.size() > base && !(target > m_loops.back().head && target <= m_loops.back().tail))
        m_loops.pop_back();
    m_pc = target;
}

// Opens a loop and works out whether it has a first round. If not, m_pc goes past the tail and no
// frame is pushed, so the stack holds just the loops whose body is running.
void Interpreter::EnterLoop(const Instruction& in, std::int32_t at) {
    if (m_loops.size() >= kMaxLoopDepth)
        Fail(Fault::NestingTooDeep);
    LoopFrame frame;
    frame.head = at;
    frame.tail = in.target;
    auto given = [&](std::size_t i) { return i < in.args.size() && !in.args[i].omitted; };
    switch (in.loop) {
    case LoopKind::Repeat:
        // A count that is left out or negative becomes -1, for a loop without an end; 0 skips the
        // body.
        frame.count = given(0) ? FirstArgIntOf(in) : -1;
        if (frame.count < -1)
            frame.count = -1;
        frame.start = given(1) ? IntOf(in.args[1]) : 0;
        frame.cnt = frame.start;
        if (frame.count == 0) {
            m_pc = in.target + 1;
            return;
        }
        break;
    case LoopKind::Foreach: {
        const Variable& list = WholeVariable(in.args[0]);
        // Starts at the first element in use; when there is none within the length, the body is
        // skipped.
        frame.cnt = FirstFilled(list, 0);
        if (static_cast<std::size_t>(frame.cnt) >= LengthOf(in.args[0])) {
            m_pc = in.target + 1;
            return;
        }
        break;
    }
    case LoopKind::While:
        if (FirstArgIntOf(in) == 0) {
            m_pc = in.target + 1;
            return;
        }
        break;
    // Its condition stands at the tail, so the first round comes without a test.
    case LoopKind::Do: break;
    case LoopKind::For: {
        const Place p = Locate(in.args[0], true);
        Store(p, Eval(in.args[1]));
        const Value end = Eval(in.args[2]), step = Eval(in.args[3]);
        const Value v = p.var->At(p.offset);
        // The end value is left out, and the step's sign picks the comparison: from 0 to 3 by 1
        // gives 0, 1, 2, and from 3 to 0 by -1 gives 3, 2, 1. A step of 0 counts as upward.
        const bool goOn = ToDouble(step) >= 0 ? ToInt(Apply(BinaryOp::Lt, v, end)) : ToInt(Apply(BinaryOp::Gt, v, end));
        if (!goOn) {
            m_pc = in.target + 1;
            return;
        }
        break;
    }
    }
    m_loops.push_back(frame);
}

// The innermost loop of the running call, if it is the one this tail closes; a tail's target is
// its head. Null when the script came to the tail without passing the head, as by a goto into the
// body.
Interpreter::LoopFrame* Interpreter::LoopOf(const Instruction& tail) {
    const std::size_t base = m_calls.empty() ? 0 : m_calls.back().loopDepth;
    if (m_loops.size() <= base || m_loops.back().head != tail.target)
        return nullptr;
    return &m_loops.back();
}

std::int32_t Interpreter::NextRound(const Instruction& tail, bool again, std::int32_t after) {
    // To the first instruction of the body, not to the head, which would push a second frame.
    if (again)
        return tail.target + 1;
    m_loops.pop_back();
    return after;
}

void Interpreter::LoopAgain(const Instruction& in) {
    LoopFrame* found = LoopOf(in);
    if (!found)
        Fail(Fault::LoopWithoutRepeat);
    LoopFrame& frame = *found;
    // A while's condition and a for's end and step stand at the head and are worked out again for
    // each round, so the body can change them.
    const Instruction& head = m_program.code[static_cast<std::size_t>(in.target)];
    // Goes up for loops of every kind, so that cnt counts the rounds in while, do and for as well.
    frame.cnt = WrapToInt(std::int64_t{frame.cnt} + 1);
    bool again = false;
    switch (in.loop) {
    case LoopKind::Repeat: again = frame.RoundsLeft(); break;
    case LoopKind::Foreach: {
        const Variable& list = WholeVariable(head.args[0]);
        // The count has moved on by one already, so this skips the elements not in use from there
        // on.
        frame.cnt = FirstFilled(list, frame.cnt);
        again = static_cast<std::size_t>(frame.cnt) < LengthOf(head.args[0]);
        break;
    }
    case LoopKind::While: again = FirstArgIntOf(head) != 0; break;
    // The other way round from while: a do loop goes on as long as its condition is 0.
    case LoopKind::Do: again = FirstArgIntOf(in) == 0; break;
    case LoopKind::For: {
        const Place p = Locate(head.args[0], true);
        const Value step = Eval(head.args[3]);
        // The step comes before the test, so the variable ends at or past the end value: going
        // from 0 to 3 by 1, it goes from 2 to 3, 3 < 3 fails, and it stays 3 after the loop.
        Store(p, Apply(BinaryOp::Add, p.var->At(p.offset), step));
        const Value v = p.var->At(p.offset), end = Eval(head.args[2]);
        again = ToDouble(step) >= 0 ? ToInt(Apply(BinaryOp::Lt, v, end)) : ToInt(Apply(BinaryOp::Gt, v, end));
        break;
    }
    }
    m_pc = NextRound(in, again, m_pc);
}

bool Interpreter::TakeInterrupt() {
    // Events that Answer has no jump for are used up on the way; the first with one ends the
    // search, and later events wait for the next command.
    while (const std::optional<WindowEvent> event = m_machine.host.TakeEvent())
        if (const std::optional<Interrupt> jump = Answer(m_machine, *event)) {
            if (jump->bySubroutine) {
                CallFrame frame;
                // The script goes on here after the handler's return, at the instruction that
                // would have come next.
                frame.returnTo = m_pc;
                PushCall(std::move(frame));
                m_pc = jump->label;
            } else {
                Jump(jump->label, true);
            }
            return true;
        }
    return false;
}

void Interpreter::GoToExit() {
    // Needs m_exitLabel to be a real place, as -1 stands for no handler. By gosub the script can
    // return to where it was; by goto the loops it leaves are closed.
    if (m_exitBySubroutine) {
        CallFrame frame;
        frame.returnTo = m_pc;
        PushCall(std::move(frame));
        m_pc = m_exitLabel;
    } else {
        Jump(m_exitLabel, true);
    }
}

void Interpreter::SwitchTo(const Instruction& in) {
    // Worked out once, while the case values are worked out in turn until one is equal.
    const Value subject = Eval(in.args[0]);
    std::int32_t fallback = in.target;
    for (std::int32_t at : in.cases) {
        const Instruction& c = m_program.code[static_cast<std::size_t>(at)];
        if (c.args.empty()) {
            // A case without a value is the default. It is remembered and the search goes on, so a
            // match further down still wins; with neither, the script goes to in.target.
            fallback = at + 1;
            continue;
        }
        if (ToInt(Apply(BinaryOp::Eq, subject, Eval(c.args[0]))) != 0) {
            m_pc = at + 1;
            return;
        }
    }
    m_pc = fallback;
}

void Interpreter::PushCall(CallFrame&& frame) {
    if (m_calls.size() >= kMaxCallDepth)
        Fail(Fault::NestingTooDeep);
    // Marks where this call's own loops begin; break, continue, goto and return all go by it.
    frame.loopDepth = m_loops.size();
    m_calls.push_back(std::move(frame));
}

void Interpreter::EnterCall(std::int32_t function, const std::vector<Expr>& args, std::int32_t returnTo) {
    const UserFunction& f = m_program.functions[static_cast<std::size_t>(function)];
    std::vector<Slot> locals;
    // The slots of calls that have returned are used again, which spares an allocation for each
    // call. They are taken out of the pool first, since working out the arguments may itself call
    // functions.
    if (!m_spareLocals.empty()) {
        locals = std::move(m_spareLocals.back());
        m_spareLocals.pop_back();
    }
    BindArguments(f, args, locals);
    if (m_calls.size() >= kMaxCallDepth)
        Fail(Fault::NestingTooDeep);
    CallFrame& frame = m_calls.emplace_back();
    frame.returnTo = returnTo;
    frame.loopDepth = m_loops.size();
    frame.function = function;
    frame.locals = std::move(locals);
    // After the move, when the frame owns the slots; from here on the names of locals mean the new
    // call's.
    m_locals = {frame.locals.data(), frame.locals.size()};
    m_pc = f.entry;
}

// Worked out while the caller's locals are still the ones in view, as an
// argument names them.
void Interpreter::BindArguments(const UserFunction& f, const std::vector<Expr>& args, std::vector<Slot>& locals) {
    // A spare list may come from a command with another number of parameters; Return has emptied
    // its slots.
    locals.resize(f.params.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < f.params.size(); ++i) {
        Slot& slot = locals[i];
        const ParamType type = f.params[i];
        // A local takes no argument, so `next` stays. With parameters int, local, str and the
        // arguments 5, "x", the local is left empty and the str gets "x".
        if (type == ParamType::Local)
            continue;
        const Expr* arg = next < args.size() && !args[next].omitted ? &args[next] : nullptr;
        ++next;
        switch (type) {
        // An argument left out becomes 0, or the empty string for a text; var and array parameters
        // have no such default.
        case ParamType::Int: slot.own.StoreInt(0, arg ? IntOf(*arg) : 0); break;
        case ParamType::Double: slot.own.Store(0, Value::Double(arg ? ToDouble(Eval(*arg)) : 0)); break;
        case ParamType::Str: slot.own.Store(0, Value::Str(arg ? ToStr(Eval(*arg)) : "")); break;
        case ParamType::Var:
        case ParamType::Array:
            if (!arg)
                Fail(Fault::MissingParameter, f.name);
            if (arg->kind != ExprKind::Variable)
                Fail(Fault::NotAVariable, f.name);
            // One element is bound with its offset, while a bare array name is bound as a whole,
            // so that the command can index it.
            if (type == ParamType::Var || !arg->args.empty()) {
                const Place p = Locate(*arg, true);
                slot.alias = p.var;
                slot.aliasOffset = p.offset;
            } else {
                slot.alias = &WholeVariable(*arg);
            }
            break;
        case ParamType::Local: break;
        }
    }
    // `next` counts the parameters that take an argument, so anything beyond it has no place to
    // go.
    if (next < args.size())
        Fail(Fault::TooManyParameters, f.name);
    // A command of a module is called on one of its instances.
    if (f.module >= 0) {
        // The first parameter is bound to the variable that holds the instance. Its offset is
        // checked before At reads it.
        const Slot& self = locals[0];
        const std::size_t at = self.aliasOffset.value_or(0);
        if (at >= self.alias->Count())
            Fail(Fault::BadIndex, f.name);
        InstanceIn(self.alias->At(at), f.module);
    }
}

void Interpreter::Return(const Instruction& in) {
    if (m_calls.empty())
        Fail(Fault::ReturnOutsideSubroutine);
    const bool hasValue = !in.args.empty() && !in.args[0].omitted;
    std::int32_t number = 0;
    // A return without a value leaves number at 0, so a function that ends that way gives 0 in an
    // expression.
    if (!hasValue || FirstArgInt(in, number)) {
        // In place: a Value made and moved in would cost more than the
        // rest of a small function's return.
        m_returned.type = ValueType::Int;
        m_returned.i = number;
        m_returned.d = 0;
        m_returned.s.clear();
    } else {
        m_returned = Eval(in.args[0]);
    }
    // Without a value stat, refdval and refstr keep what they held.
    if (hasValue) {
        switch (m_returned.type) {
        case ValueType::Int: m_machine.stat = m_returned.i; break;
        case ValueType::Double: m_machine.refdval = m_returned.d; break;
        case ValueType::Str: m_machine.refstr = m_returned.s; break;
        }
    }
    CallFrame& frame = m_calls.back();
    // A note buffer chosen among the command's own variables ends with
    // them, and so do the pointers to them and the views of them.
    if (m_anyView) {
        // These views must end before the slots are emptied and handed to a later call, whose
        // variables they would otherwise show.
        std::vector<const Variable*> going;
        for (const Slot& local : frame.locals)
            going.push_back(&local.own);
        EndViewsOnto(going);
    }
    for (Slot& local : frame.locals) {
        m_machine.ForgetVariable(&local.own);
        local.own.Reset();
        local.alias = nullptr;
        local.aliasOffset.reset();
        local.view = View{};
    }
    if (!frame.locals.empty())
        m_spareLocals.push_back(std::move(frame.locals));
    // Drops the loops left open inside the call. The min keeps resize from adding frames if there
    // are fewer than at the call.
    m_loops.resize(std::min(m_loops.size(), frame.loopDepth));
    m_pc = frame.returnTo;
    // Read before pop_back, after which `frame` is gone.
    const bool ofFunction = frame.function >= 0;
    m_calls.pop_back();
    // Only a command or function changes the locals in view; the return of a gosub leaves them.
    if (ofFunction)
        m_locals = InnermostLocals();
}

// Runs a function to its return in the middle of an expression, on the C++ stack, so the limit on
// open calls also bounds how deep this nests. The caller's place and line are kept aside, since
// the nested run overwrites both.
Value Interpreter::CallFunction(std::int32_t function, const std::vector<Expr>& args) {
    const std::int32_t resume = m_pc;
    const std::int32_t line = m_line;
    EnterCall(function, args, resume);
    const std::size_t depth = m_calls.size();
    Execute(depth);
    m_line = line;
    // The function did not return, so it has no value. The 0 lets the expression finish, and the
    // outer runs then see the flag and end as well.
    if (m_machine.ended || m_stopped)
        return Value::Int(0);
    // The nested run came to the end of the code with the call still open, so no return was
    // reached.
    if (m_calls.size() >= depth)
        Fail(Fault::ReturnOutsideSubroutine, m_program.functions[static_cast<std::size_t>(function)].name);
    m_pc = resume;
    // Moved out to spare a copy of a string; the next return fills m_returned anew.
    return std::move(m_returned);
}
