#include "Machine.h"
#include "RuntimeError.h"

namespace {

[[noreturn]] void Fail(Fault fault) { throw RuntimeError{fault, 0, {}}; }

// The bytes from index on, within the block of the element the script
// named; a read or write past its end is HSP's buffer overflow.
// The index is worked out before the element, since working it out may
// change the variable.
std::uint32_t Peek(Arguments& a, std::size_t bytes) {
    const std::int32_t index = a.Int(1, 0);
    const Variable& variable = a.WholeVariable(0);
    const std::size_t element = a.ElementOffset(0);
    if (index < 0 || static_cast<std::size_t>(index) + bytes > variable.BlockSize(element))
        Fail(Fault::BufferOverflow);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < bytes; ++k)
        v |= std::uint32_t{variable.Byte(element, static_cast<std::size_t>(index) + k)} << (8 * k);
    return v;
}

void Poke(Arguments& a, std::size_t bytes, std::uint32_t v) {
    const std::int32_t index = a.Int(1, 0);
    Variable& variable = a.WholeVariable(0);
    const std::size_t element = a.ElementOffset(0);
    if (index < 0 || static_cast<std::size_t>(index) + bytes > variable.BlockSize(element))
        Fail(Fault::BufferOverflow);
    for (std::size_t k = 0; k < bytes; ++k)
        variable.SetByte(element, static_cast<std::size_t>(index) + k, static_cast<std::uint8_t>(v >> (8 * k)));
}

Value PeekByte(Machine&, Arguments& a) { return Value::Int(static_cast<std::int32_t>(Peek(a, 1))); }
Value PeekWord(Machine&, Arguments& a) { return Value::Int(static_cast<std::int32_t>(Peek(a, 2))); }
Value PeekLong(Machine&, Arguments& a) { return Value::Int(static_cast<std::int32_t>(Peek(a, 4))); }

// poke var, index, value: a byte, or the bytes of a text (strsize their number).
void PokeByte(Machine& m, Arguments& a) {
    const Value v = a.Omitted(2) ? Value::Int(0) : a.Get(2);
    if (v.type != ValueType::Str) {
        Poke(a, 1, static_cast<std::uint32_t>(ToInt(v)));
        return;
    }
    const std::int32_t index = a.Int(1, 0);
    Variable& variable = a.WholeVariable(0);
    const std::size_t element = a.ElementOffset(0);
    if (index < 0 || static_cast<std::size_t>(index) + v.s.size() > variable.BlockSize(element))
        Fail(Fault::BufferOverflow);
    for (std::size_t k = 0; k < v.s.size(); ++k)
        variable.SetByte(element, static_cast<std::size_t>(index) + k, static_cast<std::uint8_t>(v.s[k]));
    m.strsize = static_cast<std::int32_t>(v.s.size());
}
void PokeWord(Machine&, Arguments& a) {
    const std::int32_t v = a.Int(2, 0);
    Poke(a, 2, static_cast<std::uint32_t>(v));
}
void PokeLong(Machine&, Arguments& a) {
    const std::int32_t v = a.Int(2, 0);
    Poke(a, 4, static_cast<std::uint32_t>(v));
}

Value Length2(Machine&, Arguments& a) { return Value::Int(a.WholeVariable(0).Size(1)); }
Value Length3(Machine&, Arguments& a) { return Value::Int(a.WholeVariable(0).Size(2)); }
Value Length4(Machine&, Arguments& a) { return Value::Int(a.WholeVariable(0).Size(3)); }

struct TypeRow {
    const char* name;
    std::int32_t number;
};

constexpr TypeRow kTypes[] = {{"label", 1}, {"str", 2}, {"double", 3}, {"int", 4}, {"struct", 5}};

// vartype(var) is the variable's type; vartype("name") the number of a type's name.
Value Vartype(Machine&, Arguments& a) {
    if (a.IsVariable(0)) {
        const Variable& variable = a.WholeVariable(0);
        if (variable.HoldsModules())
            return Value::Int(5);
        const ValueType type = variable.Type();
        return Value::Int(type == ValueType::Str ? 2 : type == ValueType::Double ? 3 : 4);
    }
    const std::string name = a.Text(0);
    for (const TypeRow& row : kTypes)
        if (name == row.name)
            return Value::Int(row.number);
    Fail(Fault::BadParameter);
}

Value Varsize(Machine&, Arguments& a) {
    const std::size_t size = a.WholeVariable(0).BlockSize(a.ElementOffset(0));
    return Value::Int(static_cast<std::int32_t>(std::min<std::size_t>(size, INT32_MAX)));
}

// varptr(v): the number that stands for the element's memory, which
// dupptr takes back.
Value Varptr(Machine& m, Arguments& a) {
    Variable& variable = a.WholeVariable(0);
    const std::size_t element = a.ElementOffset(0);
    const std::optional<std::int32_t> pointer = m.pointers.PointerTo(variable, element);
    if (!pointer)
        Fail(Fault::OutOfMemory);
    return Value::Int(*pointer);
}

struct ViewTypeRow {
    std::int32_t number;  // as vartype gives it
    ValueType type;
    std::size_t bytes;    // an element's; a string is one buffer
};

constexpr ViewTypeRow kViewTypes[] = {{2, ValueType::Str, 0}, {3, ValueType::Double, 8}, {4, ValueType::Int, 4}};

// dupptr v, pointer, size, type: v becomes the memory a pointer of varptr
// stands for, `size` bytes of it, seen as elements of the type (4, int,
// when it is left out). The memory keeps the type it has: a view as
// another type, or starting inside an element, is refused rather than
// reading bytes as what they are not.
void Dupptr(Machine& m, Arguments& a) {
    const std::int32_t pointer = a.Int(1, 0);
    const std::int32_t size = a.Int(2, 0);
    const std::int32_t number = a.Int(3, 4);
    const std::optional<VariablePointers::Target> target = m.pointers.Find(pointer);
    if (!target)
        throw RuntimeError{Fault::ForeignPointer, 0, "dupptr"};
    const ViewTypeRow* row = nullptr;
    for (const ViewTypeRow& candidate : kViewTypes)
        if (candidate.number == number)
            row = &candidate;
    if (!row)
        Fail(Fault::BadParameter);
    Variable& variable = *target->variable;
    if (variable.Type() != row->type)
        throw RuntimeError{Fault::Unsupported, 0, "dupptr: 元の変数と違う型"};
    const std::size_t bytes = row->bytes;
    if (bytes == 0 ? target->byte != 0 : target->byte % bytes != 0)
        throw RuntimeError{Fault::Unsupported, 0, "dupptr: 要素の途中から"};
    const std::size_t element = target->element + (bytes == 0 ? 0 : target->byte / bytes);
    if (element >= variable.Count() || size <= 0 || static_cast<std::size_t>(size) > variable.BlockSize(element))
        Fail(Fault::BufferOverflow);
    const std::size_t count = bytes == 0 ? 1 : static_cast<std::size_t>(size) / bytes;
    if (count == 0)
        Fail(Fault::BadParameter);
    a.MakeView(0, variable, element, count);
}

void Newmod(Machine&, Arguments& a) { a.NewModuleInstance(); }
void Delmod(Machine&, Arguments& a) { a.DeleteModuleInstance(); }

}  // namespace

const std::vector<CommandRow>& MemoryCommands() {
    static const std::vector<CommandRow> rows = {
        {"poke", PokeByte},
        {"wpoke", PokeWord},
        {"lpoke", PokeLong},
        {"dupptr", Dupptr},
        {"newmod", Newmod},
        {"delmod", Delmod},
    };
    return rows;
}

const std::vector<FunctionRow>& MemoryFunctions() {
    static const std::vector<FunctionRow> rows = {
        {"peek", PeekByte},       {"wpeek", PeekWord},     {"lpeek", PeekLong},     {"length2", Length2},
        {"length3", Length3},     {"length4", Length4},    {"vartype", Vartype},    {"varsize", Varsize},
        {"varptr", Varptr},
    };
    return rows;
}
