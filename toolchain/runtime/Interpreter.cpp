#include "Interpreter.h"

#include <new>

namespace {

// HSP's own limits on nesting, kept so that runaway recursion ends in a
// message instead of exhausting the stack.
constexpr std::size_t kMaxLoopDepth = 256;
constexpr std::size_t kMaxCallDepth = 1024;

}  // namespace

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
        m_in.Store(m_in.Locate(m_args[i], true), value);
    }
    Variable& WholeVariable(std::size_t i) override {
        if (!IsVariable(i))
            m_in.Fail(Fault::NotAVariable);
        return m_in.WholeVariable(m_args[i]);
    }
    std::size_t ElementOffset(std::size_t i) override {
        if (!IsVariable(i))
            m_in.Fail(Fault::NotAVariable);
        return m_in.Locate(m_args[i], false).offset;
    }
    std::optional<std::int32_t> Label(std::size_t i) override {
        if (Omitted(i) || m_args[i].kind != ExprKind::Label)
            return std::nullopt;
        return m_in.LabelTarget(m_args[i]);
    }
    bool BySubroutine() const override { return m_bySubroutine; }
    bool IsLasting(std::size_t i) const override { return IsVariable(i) && m_args[i].scope == VariableScope::Global; }

private:
    Interpreter& m_in;
    const std::vector<Expr>& m_args;
    bool m_bySubroutine;
};

Interpreter::Interpreter(const Program& program, Machine& machine)
    : m_program(program), m_machine(machine), m_globals(program.variableNames.size()) {}

std::optional<RuntimeError> Interpreter::Run() {
    try {
        for (;;) {
            Execute(0);
            if (!m_stopped || m_machine.ended || m_machine.host.QuitRequested())
                break;
            // After stop the window's buttons and interrupts still lead on.
            m_machine.host.Show(m_machine);
            m_machine.host.WaitForClose();
            if (TakeExit() || TakeInterrupt())
                m_stopped = false;
            else if (!m_machine.host.KeepsWaiting())
                break;
        }
    } catch (RuntimeError& error) {
        if (error.line == 0)
            error.line = m_line;
        return error;
    } catch (const std::bad_alloc&) {
        return RuntimeError{Fault::OutOfMemory, m_line, {}};
    }
    return std::nullopt;
}

void Interpreter::Fail(Fault fault, const std::string& detail) const { throw RuntimeError{fault, m_line, detail}; }

void Interpreter::Execute(std::size_t untilDepth) {
    const auto size = static_cast<std::int32_t>(m_program.code.size());
    while (m_calls.size() >= untilDepth) {
        if (m_machine.ended || m_stopped || m_pc < 0 || m_pc >= size)
            return;
        const Instruction& in = m_program.code[static_cast<std::size_t>(m_pc)];
        m_line = in.line;
        ++m_pc;
        try {
            Step(in);
        } catch (RuntimeError& error) {
            if (error.line == 0)
                error.line = in.line;
            throw;
        }
        // Asked after every instruction, so that a loop that never waits
        // still ends when its host wants it to; interrupts come at commands.
        const bool atCommand = in.op == Op::Command || in.op == Op::Call;
        if (!TakeExit() && !(atCommand && TakeInterrupt()) && m_machine.host.QuitRequested())
            m_machine.ended = true;
        if (--m_stepsToBreath == 0)
            Breathe();
    }
}

// A loop that never waits would otherwise leave the window deaf to its close
// box and the test mode without an end.
void Interpreter::Breathe() {
    m_stepsToBreath = kStepsBetweenBreaths;
    m_machine.host.Busy(m_machine);
    if (!TakeExit() && m_machine.host.QuitRequested())
        m_machine.ended = true;
}

void Interpreter::Step(const Instruction& in) {
    switch (in.op) {
    case Op::Nop:
    case Op::Case: return;
    case Op::Assign: Assign(in); return;
    case Op::Command: {
        ExprArguments args(*this, in.args, in.step == 1);
        Commands()[static_cast<std::size_t>(in.command)].run(m_machine, args);
        return;
    }
    case Op::Call: PushCall(MakeCall(in.command, in.args)); return;
    case Op::JumpIfFalse:
        if (ToInt(Eval(in.args[0])) == 0)
            m_pc = in.target;
        return;
    case Op::Jump: m_pc = in.target; return;
    case Op::Goto: Jump(LabelTarget(in.args[0]), true); return;
    case Op::Gosub: {
        const std::int32_t target = LabelTarget(in.args[0]);
        CallFrame frame;
        frame.returnTo = m_pc;
        PushCall(std::move(frame));
        m_pc = target;
        return;
    }
    case Op::OnGoto:
    case Op::OnGosub: {
        const std::int32_t which = ToInt(Eval(in.args[0]));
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
        if (in.args[0].kind == ExprKind::Label) {
            m_exitLabel = LabelTarget(in.args[0]);
            m_exitBySubroutine = in.step == 1;
        } else {
            Eval(in.args[0]);
            m_exitLabel = -1;
        }
        m_machine.host.CatchCloseRequests(m_exitLabel >= 0);
        return;
    case Op::Return:
    case Op::EndOfFunction: Return(in); return;
    case Op::LoopHead: EnterLoop(in, m_pc - 1); return;
    case Op::LoopTail: LoopAgain(in); return;
    case Op::Break: {
        if (m_loops.size() <= (m_calls.empty() ? 0 : m_calls.back().loopDepth))
            Fail(Fault::LoopWithoutRepeat, "break");
        m_pc = m_loops.back().tail + 1;
        m_loops.pop_back();
        return;
    }
    case Op::Continue: {
        if (m_loops.size() <= (m_calls.empty() ? 0 : m_calls.back().loopDepth))
            Fail(Fault::LoopWithoutRepeat, "continue");
        if (!in.args.empty() && !in.args[0].omitted)
            m_loops.back().cnt = WrapToInt(std::int64_t{ToInt(Eval(in.args[0]))} - 1);
        m_pc = m_loops.back().tail;
        return;
    }
    case Op::Switch: SwitchTo(in); return;
    case Op::End:
        m_machine.exitCode = in.args.empty() || in.args[0].omitted ? 0 : ToInt(Eval(in.args[0]));
        m_machine.ended = true;
        return;
    case Op::Stop: m_stopped = true; return;
    }
}

// --- values and variables ---------------------------------------------------

Value Interpreter::Eval(const Expr& e) {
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
    case ExprKind::Label: Fail(Fault::TypeMismatch, "*" + e.text);
    case ExprKind::Negate: return Negate(Eval(e.args[0]));
    case ExprKind::Not: return Value::Int(ToInt(Eval(e.args[0])) == 0);
    case ExprKind::Binary: {
        const Value left = Eval(e.args[0]);
        return Apply(e.op, left, Eval(e.args[1]));
    }
    }
    return {};
}

Value Interpreter::SystemValue(SystemValueId id) const {
    switch (id) {
    case SystemValueId::Cnt: return Value::Int(m_loops.empty() ? 0 : m_loops.back().cnt);
    case SystemValueId::Stat: return Value::Int(m_machine.stat);
    case SystemValueId::Refstr: return Value::Str(m_machine.refstr);
    case SystemValueId::Refdval: return Value::Double(m_machine.refdval);
    case SystemValueId::DirCur: return Value::Str(m_machine.currentDir);
    case SystemValueId::DirExe: return Value::Str(m_machine.programDir);
    case SystemValueId::Looplev: return Value::Int(static_cast<std::int32_t>(m_loops.size()));
    case SystemValueId::Sublev: return Value::Int(static_cast<std::int32_t>(m_calls.size()));
    case SystemValueId::Strsize: return Value::Int(m_machine.strsize);
    case SystemValueId::Notemax: return Value::Int(NoteLineCount(NoteText(m_machine)));
    case SystemValueId::Notesize: return Value::Int(static_cast<std::int32_t>(NoteText(m_machine).size()));
    }
    return {};
}

Interpreter::Slot* Interpreter::LocalSlot(std::int32_t slot) {
    for (auto frame = m_calls.rbegin(); frame != m_calls.rend(); ++frame)
        if (frame->function >= 0) {
            if (static_cast<std::size_t>(slot) >= frame->locals.size())
                break;
            return &frame->locals[static_cast<std::size_t>(slot)];
        }
    // A parameter's name used where no call of its command is running.
    Fail(Fault::NotAVariable);
}

Interpreter::Place Interpreter::Locate(const Expr& e, bool forWrite) {
    Variable* var = nullptr;
    if (e.scope == VariableScope::Global) {
        var = &m_globals[static_cast<std::size_t>(e.slot)];
    } else {
        Slot* slot = LocalSlot(e.slot);
        if (slot->alias) {
            var = slot->alias;
            if (e.args.empty() && slot->aliasOffset)
                return {var, *slot->aliasOffset};
        } else {
            var = &slot->own;
        }
    }
    std::vector<std::int32_t> indices;
    for (const Expr& index : e.args)
        indices.push_back(ToInt(Eval(index)));
    const auto offset = forWrite ? var->OffsetForWrite(indices) : var->Offset(indices);
    if (!offset) {
        std::string detail = e.scope == VariableScope::Global ? m_program.variableNames[static_cast<std::size_t>(e.slot)] : "";
        for (std::size_t i = 0; i < indices.size(); ++i)
            detail += (i == 0 ? "(" : ",") + std::to_string(indices[i]);
        Fail(Fault::BadIndex, indices.empty() ? detail : detail + ")");
    }
    return {var, *offset};
}

Variable& Interpreter::WholeVariable(const Expr& e) {
    if (e.scope == VariableScope::Global)
        return m_globals[static_cast<std::size_t>(e.slot)];
    Slot* slot = LocalSlot(e.slot);
    return slot->alias ? *slot->alias : slot->own;
}

void Interpreter::Store(const Place& place, const Value& value) {
    if (!place.var->Store(place.offset, value))
        Fail(Fault::TypeMismatch);
}

void Interpreter::Assign(const Instruction& in) {
    if (in.step != 0) {
        const Place p = Locate(in.assignTo, true);
        Store(p, Apply(BinaryOp::Add, p.var->At(p.offset), Value::Int(in.step)));
        return;
    }
    if (in.isCompound) {
        const Value right = Eval(in.args[0]);
        const Place p = Locate(in.assignTo, true);
        Store(p, Apply(in.compound, p.var->At(p.offset), right));
        return;
    }
    // a = 1, 2, 3 fills a(0), a(1) and a(2).
    std::vector<Value> values;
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
    for (std::size_t k = 1; k < values.size(); ++k) {
        next.args[0] = Expr{};
        next.args[0].literal = Value::Int(WrapToInt(base + static_cast<std::int64_t>(k)));
        Store(Locate(next, true), values[k]);
    }
}

// --- jumps, loops and calls ---------------------------------------------------

std::int32_t Interpreter::LabelTarget(const Expr& e) {
    if (e.kind != ExprKind::Label)
        Fail(Fault::NoLabel);
    if (e.function < 0)
        Fail(Fault::NoLabel, "*" + e.text);
    return e.function;
}

void Interpreter::Jump(std::int32_t target, bool fromGoto) {
    // A goto out of a loop leaves that loop for good.
    const std::size_t base = m_calls.empty() ? 0 : m_calls.back().loopDepth;
    while (fromGoto && m_loops.size() > base && !(target > m_loops.back().head && target <= m_loops.back().tail))
        m_loops.pop_back();
    m_pc = target;
}

void Interpreter::EnterLoop(const Instruction& in, std::int32_t at) {
    if (m_loops.size() >= kMaxLoopDepth)
        Fail(Fault::NestingTooDeep);
    LoopFrame frame;
    frame.head = at;
    frame.tail = in.target;
    auto given = [&](std::size_t i) { return i < in.args.size() && !in.args[i].omitted; };
    switch (in.loop) {
    case LoopKind::Repeat:
        frame.count = given(0) ? ToInt(Eval(in.args[0])) : -1;
        if (frame.count < -1)
            frame.count = -1;
        frame.start = given(1) ? ToInt(Eval(in.args[1])) : 0;
        frame.cnt = frame.start;
        if (frame.count == 0) {
            m_pc = in.target + 1;
            return;
        }
        break;
    case LoopKind::Foreach:
        if (WholeVariable(in.args[0]).Length() == 0) {
            m_pc = in.target + 1;
            return;
        }
        break;
    case LoopKind::While:
        if (ToInt(Eval(in.args[0])) == 0) {
            m_pc = in.target + 1;
            return;
        }
        break;
    case LoopKind::Do: break;
    case LoopKind::For: {
        const Place p = Locate(in.args[0], true);
        Store(p, Eval(in.args[1]));
        const Value end = Eval(in.args[2]), step = Eval(in.args[3]);
        const Value v = p.var->At(p.offset);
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

void Interpreter::LoopAgain(const Instruction& in) {
    const std::size_t base = m_calls.empty() ? 0 : m_calls.back().loopDepth;
    if (m_loops.size() <= base || m_loops.back().head != in.target)
        Fail(Fault::LoopWithoutRepeat);
    LoopFrame& frame = m_loops.back();
    const Instruction& head = m_program.code[static_cast<std::size_t>(in.target)];
    frame.cnt = WrapToInt(std::int64_t{frame.cnt} + 1);
    bool again = false;
    switch (in.loop) {
    // cnt may wrap around; the rounds done are its distance from the start.
    case LoopKind::Repeat:
        again = frame.count < 0 || static_cast<std::uint32_t>(frame.cnt) - static_cast<std::uint32_t>(frame.start) <
                                       static_cast<std::uint32_t>(frame.count);
        break;
    case LoopKind::Foreach:
        again = static_cast<std::size_t>(frame.cnt) < WholeVariable(head.args[0]).Length();
        break;
    case LoopKind::While: again = ToInt(Eval(head.args[0])) != 0; break;
    case LoopKind::Do: again = ToInt(Eval(in.args[0])) == 0; break;
    case LoopKind::For: {
        const Place p = Locate(head.args[0], true);
        const Value step = Eval(head.args[3]);
        Store(p, Apply(BinaryOp::Add, p.var->At(p.offset), step));
        const Value v = p.var->At(p.offset), end = Eval(head.args[2]);
        again = ToDouble(step) >= 0 ? ToInt(Apply(BinaryOp::Lt, v, end)) : ToInt(Apply(BinaryOp::Gt, v, end));
        break;
    }
    }
    if (again)
        m_pc = in.target + 1;
    else
        m_loops.pop_back();
}

bool Interpreter::TakeInterrupt() {
    while (const std::optional<WindowEvent> event = m_machine.host.TakeEvent())
        if (const std::optional<Interrupt> jump = Answer(m_machine, *event)) {
            if (jump->bySubroutine) {
                CallFrame frame;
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

bool Interpreter::TakeExit() {
    if (m_exitLabel < 0 || !m_machine.host.TakeCloseRequest())
        return false;
    if (m_exitBySubroutine) {
        CallFrame frame;
        frame.returnTo = m_pc;
        PushCall(std::move(frame));
        m_pc = m_exitLabel;
    } else {
        Jump(m_exitLabel, true);
    }
    return true;
}

void Interpreter::SwitchTo(const Instruction& in) {
    const Value subject = Eval(in.args[0]);
    std::int32_t fallback = in.target;
    for (std::int32_t at : in.cases) {
        const Instruction& c = m_program.code[static_cast<std::size_t>(at)];
        if (c.args.empty()) {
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

void Interpreter::PushCall(CallFrame frame) {
    if (m_calls.size() >= kMaxCallDepth)
        Fail(Fault::NestingTooDeep);
    frame.loopDepth = m_loops.size();
    const std::int32_t function = frame.function;
    m_calls.push_back(std::move(frame));
    if (function >= 0)
        m_pc = m_program.functions[static_cast<std::size_t>(function)].entry;
}

Interpreter::CallFrame Interpreter::MakeCall(std::int32_t function, const std::vector<Expr>& args) {
    const UserFunction& f = m_program.functions[static_cast<std::size_t>(function)];
    CallFrame frame;
    frame.returnTo = m_pc;
    frame.function = function;
    frame.locals.resize(f.params.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < f.params.size(); ++i) {
        Slot& slot = frame.locals[i];
        const ParamType type = f.params[i];
        if (type == ParamType::Local)
            continue;
        const Expr* arg = next < args.size() && !args[next].omitted ? &args[next] : nullptr;
        ++next;
        switch (type) {
        case ParamType::Int: slot.own.Store(0, Value::Int(arg ? ToInt(Eval(*arg)) : 0)); break;
        case ParamType::Double: slot.own.Store(0, Value::Double(arg ? ToDouble(Eval(*arg)) : 0)); break;
        case ParamType::Str: slot.own.Store(0, Value::Str(arg ? ToStr(Eval(*arg)) : "")); break;
        case ParamType::Var:
        case ParamType::Array:
            if (!arg)
                Fail(Fault::MissingParameter, f.name);
            if (arg->kind != ExprKind::Variable)
                Fail(Fault::NotAVariable, f.name);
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
    if (next < args.size())
        Fail(Fault::TooManyParameters, f.name);
    return frame;
}

void Interpreter::Return(const Instruction& in) {
    if (m_calls.empty())
        Fail(Fault::ReturnOutsideSubroutine);
    m_returned = Value::Int(0);
    const bool hasValue = !in.args.empty() && !in.args[0].omitted;
    if (hasValue) {
        m_returned = Eval(in.args[0]);
        switch (m_returned.type) {
        case ValueType::Int: m_machine.stat = m_returned.i; break;
        case ValueType::Double: m_machine.refdval = m_returned.d; break;
        case ValueType::Str: m_machine.refstr = m_returned.s; break;
        }
    }
    const CallFrame& frame = m_calls.back();
    // A note buffer chosen among the command's own variables ends with them.
    for (const Slot& local : frame.locals)
        m_machine.ForgetVariable(&local.own);
    m_loops.resize(std::min(m_loops.size(), frame.loopDepth));
    m_pc = frame.returnTo;
    m_calls.pop_back();
}

Value Interpreter::CallFunction(std::int32_t function, const std::vector<Expr>& args) {
    CallFrame frame = MakeCall(function, args);
    const std::int32_t resume = m_pc;
    const std::int32_t line = m_line;
    frame.returnTo = resume;
    PushCall(std::move(frame));
    const std::size_t depth = m_calls.size();
    Execute(depth);
    m_line = line;
    if (m_machine.ended || m_stopped)
        return Value::Int(0);
    if (m_calls.size() >= depth)
        Fail(Fault::ReturnOutsideSubroutine, m_program.functions[static_cast<std::size_t>(function)].name);
    m_pc = resume;
    return m_returned;
}
