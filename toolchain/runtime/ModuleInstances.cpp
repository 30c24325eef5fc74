/*
 * Makes, looks up and destroys the instances behind module variables. An element of such a
 * variable holds a number: the instance's place in m_instances plus one, or 0 when it is empty.
 * NewModule stores that number before it runs the module's init function, because Member finds the
 * running instance through the element passed as first argument. DeleteModule runs the term
 * function first, then cuts the ties to the members and moves the instance to m_retired, which is
 * emptied when no call is running.
 */
#include <algorithm>

#include "Cp932Text.h"
#include "Interpreter.h"
#include "NameKey.h"

// Module variables: newmod makes an instance of a #module with variables
// of its own, which the module's commands see while they run on it.

namespace {

// newmod names the module by its bare word, which the compiler took for a
// variable of that name (inside a module, "name@module"), or by a text.
std::string ModuleNameOf(const Expr& e, const Program& program, Value written) {
    if (e.kind == ExprKind::Variable && e.scope == VariableScope::Global && e.args.empty())
        return SplitName(program.variableNames[static_cast<std::size_t>(e.slot)]).base;
    return SplitName(ToStr(written)).base;
}

Expr ElementExpr(const Expr& variable, std::size_t index) {
    Expr element = variable;
    Expr at;
    at.literal = Value::Int(static_cast<std::int32_t>(index));
    element.args.assign(1, at);
    element.depth = 2;
    return element;
}

}  // namespace

// Skips emptied elements: with elements 1, 0, 3 and from 1 the answer is 2. When no filled one is
// left it answers Count(), or from itself if that was already beyond.
std::int32_t Interpreter::FirstFilled(const Variable& list, std::int32_t from) {
    if (!list.HoldsModules())
        return from;
    std::size_t at = static_cast<std::size_t>(std::max(from, 0));
    while (at < list.Count() && list.At(at).i == 0)
        ++at;
    return static_cast<std::int32_t>(std::min<std::size_t>(at, INT32_MAX));
}

// Numbers count from 1, so number 3 is m_instances[2]. A deleted instance leaves null there, so a
// stale copy of its number faults here. A negative module skips the check of the instance's
// module.
Interpreter::Instance& Interpreter::InstanceIn(const Value& element, std::int32_t module) {
    const std::int32_t number = element.type == ValueType::Int ? element.i : 0;
    if (number <= 0 || static_cast<std::size_t>(number) > m_instances.size() || !m_instances[static_cast<std::size_t>(number) - 1])
        Fail(Fault::NoModuleInstance);
    Instance& instance = *m_instances[static_cast<std::size_t>(number) - 1];
    if (module >= 0 && instance.module != module)
        Fail(Fault::TypeMismatch, m_program.modules[static_cast<std::size_t>(module)].name);
    return instance;
}

Variable& Interpreter::Member(std::int32_t slot) {
    // The innermost user function decides; frames without one are passed over. It must belong to a
    // module, and its first local must be an alias of the element it runs on.
    for (auto frame = m_calls.rbegin(); frame != m_calls.rend(); ++frame) {
        if (frame->function < 0)
            continue;
        const UserFunction& f = m_program.functions[static_cast<std::size_t>(frame->function)];
        if (f.module < 0 || frame->locals.empty())
            break;
        const Slot& self = frame->locals[0];
        const std::size_t at = self.aliasOffset.value_or(0);
        if (!self.alias || at >= self.alias->Count())
            break;
        // The module is checked because slot counts within the members of f.module.
        Instance& instance = InstanceIn(self.alias->At(at), f.module);
        if (static_cast<std::size_t>(slot) >= instance.members.size())
            break;
        return instance.members[static_cast<std::size_t>(slot)];
    }
    Fail(Fault::NoModuleInstance);
}

void Interpreter::NewModule(const std::vector<Expr>& args) {
    if (args.empty() || args[0].kind != ExprKind::Variable || !args[0].args.empty())
        Fail(Fault::NotAVariable, "newmod");
    if (args.size() < 2 || args[1].omitted)
        Fail(Fault::MissingParameter, "newmod");
    const bool byWord = args[1].kind == ExprKind::Variable;
    const std::string name = ModuleNameOf(args[1], m_program, byWord ? Value{} : Eval(args[1]));
    const auto module = std::find_if(m_program.modules.begin(), m_program.modules.end(),
                                     [&](const ModuleType& m) { return !m.name.empty() && m.name == name; });
    if (module == m_program.modules.end())
        Fail(Fault::BadParameter, "newmod " + Cp932ToUtf8(name).value_or(name));
    if (m_calls.empty())
        m_retired.clear();
    Variable& list = WholeVariable(args[0]);
    if (!list.HoldsModules()) {
        list.Dimension(ValueType::Int, {1});
        list.HoldModules();
    }
    // The first empty element is used again: elements 1, 0, 3 give index 1. With none empty, index
    // equals Count(), one past the end, and FindForWrite has to provide that element.
    std::size_t index = 0;
    while (index < list.Count() && list.At(index).i != 0)
        ++index;
    const std::size_t offset = list.FindForWrite(std::vector<std::int32_t>{static_cast<std::int32_t>(index)}.data(), 1);
    if (offset == Variable::kOutside)
        Fail(Fault::OutOfMemory);
    auto instance = std::make_unique<Instance>();
    instance->module = static_cast<std::int32_t>(module - m_program.modules.begin());
    instance->members.resize(static_cast<std::size_t>(module->members));
    m_instances.push_back(std::move(instance));
    // The new instance is already in the vector, so the vector's size is its number: the third one
    // gets 3.
    list.StoreInt(offset, static_cast<std::int32_t>(m_instances.size()));
    if (module->init < 0)
        return;
    // The element takes the place of the module's name: newmod v, m, 5 filling element 0 calls
    // init with v(0) and 5.
    std::vector<Expr> call(args.begin() + 1, args.end());
    call[0] = ElementExpr(args[0], index);
    CallFunction(module->init, call);
}

void Interpreter::DeleteModule(const std::vector<Expr>& args) {
    if (args.empty() || args[0].kind != ExprKind::Variable)
        Fail(Fault::NotAVariable, "delmod");
    if (m_calls.empty())
        m_retired.clear();
    const Place place = Locate(args[0], false);
    if (!place.var->HoldsModules())
        Fail(Fault::TypeMismatch, "delmod");
    const std::int32_t number = place.var->At(place.offset).i;
    // An element already emptied stays so.
    if (number == 0)
        return;
    const Instance& instance = InstanceIn(place.var->At(place.offset), -1);
    const std::int32_t term = m_program.modules[static_cast<std::size_t>(instance.module)].term;
    if (term >= 0)
        CallFunction(term, std::vector<Expr>{args[0]});
    // Looked up after the call, since the term function may have deleted the instance itself,
    // leaving null, or made m_instances grow with a newmod.
    std::unique_ptr<Instance>& slot = m_instances[static_cast<std::size_t>(number) - 1];
    if (!slot)
        return;
    std::vector<const Variable*> going;
    for (const Variable& member : slot->members) {
        m_machine.ForgetVariable(&member);
        going.push_back(&member);
    }
    if (m_anyView)
        EndViewsOnto(going);
    // Moved out, not erased: the null left behind keeps the numbers of later instances right. The
    // object lives on while calls run, as they may still refer to its members.
    m_retired.push_back(std::move(slot));
    if (m_calls.empty())
        m_retired.clear();
    // #modterm may have moved the element; the one that still holds the
    // instance is emptied.
    const Place after = Locate(args[0], false);
    if (after.var->HoldsModules() && after.var->At(after.offset).i == number)
        after.var->StoreInt(after.offset, 0);
}
