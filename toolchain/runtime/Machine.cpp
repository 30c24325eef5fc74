/*
 * Joins the handler tables of the separate parts and lays them out by id, so that a command or
 * function is found by indexing. Each table is built on the first call that asks for it and kept
 * from then on. The rest is small shared work on the machine's state, the defaults for omitted
 * arguments, and the turning of script paths into paths this system opens.
 */
#include "Machine.h"

#include <map>

#include "Cp932Text.h"
#include "HspNames.h"

void Machine::EndFrame() {
    // Counted first, so the host already sees the new number in Present.
    ++scene.frame;
    host.Present(*this);
}

// Matches by address, so it must run while the variable still exists; otherwise a note selection
// would point at freed memory.
void Machine::ForgetVariable(const Variable* variable) {
    if (note.variable == variable)
        note = {};
    if (previousNote.variable == variable)
        previousNote = {};
    pointers.Forget(variable);
}

const Image& Machine::Shown() const { return graphics.current == 0 ? canvas : graphics.others.at(0).image; }

std::int32_t Arguments::Int(std::size_t i, std::int32_t fallback) { return Omitted(i) ? fallback : ToInt(Get(i)); }

double Arguments::Real(std::size_t i, double fallback) { return Omitted(i) ? fallback : ToDouble(Get(i)); }

std::string Arguments::Text(std::size_t i, const std::string& fallback) { return Omitted(i) ? fallback : ToStr(Get(i)); }

void Arguments::StoreIfGiven(std::size_t i, const Value& value) {
    if (IsVariable(i))
        Store(i, value);
}

namespace {

template <typename Row>
std::vector<Row> Joined(std::initializer_list<const std::vector<Row>*> parts) {
    std::vector<Row> all;
    for (const auto* part : parts)
        all.insert(all.end(), part->begin(), part->end());
    return all;
}

// The handlers laid out by the ids the table of names gives them: a row
// the table counts but no part handles keeps no handler, which the test of
// the table names.
template <typename Row>
std::vector<Row> ById(const std::vector<Row>& handlers, std::int32_t count, bool (*ofTable)(NameKind)) {
    // An id without a handler keeps a null run.
    std::vector<Row> rows(static_cast<std::size_t>(count), Row{"", nullptr});
    for (const HspName& name : HspNames()) {
        // Commands and functions each index a table of their own, so names of the other kind are
        // passed over.
        if (name.id < 0 || !ofTable(name.kind))
            continue;
        Row& row = rows[static_cast<std::size_t>(name.id)];
        // Borrowed from the name table's string, which must outlive the rows.
        row.name = name.key.c_str();
        // No break: of two handlers with the same name the later one wins.
        for (const Row& handler : handlers)
            if (name.key == handler.name)
                row.run = handler.run;
    }
    return rows;
}

}  // namespace

const std::vector<CommandRow>& HandledCommands() {
    static const std::vector<CommandRow> all = Joined({&BasicCommands(), &SceneCommands(), &StringCommands(),
                                                       &NoteCommands(), &FileCommands(), &MemoryCommands(),
                                                       &SystemCommands(), &DrawCommands(), &ColourCommands(), &ImageCommands(),
                                                       &InputCommands(), &ObjectCommands()});
    return all;
}

const std::vector<FunctionRow>& HandledFunctions() {
    static const std::vector<FunctionRow> all =
        Joined({&BasicFunctions(), &StringFunctions(), &NoteFunctions(), &MemoryFunctions(), &SystemFunctions(),
                &GinfoFunctions(), &SystemVariables()});
    return all;
}

const std::vector<CommandRow>& Commands() {
    static const std::vector<CommandRow> rows =
        ById(HandledCommands(), CommandIdCount(), [](NameKind kind) { return kind == NameKind::Command; });
    return rows;
}

const std::vector<FunctionRow>& Functions() {
    static const std::vector<FunctionRow> rows = ById(HandledFunctions(), FunctionIdCount(), [](NameKind kind) {
        return kind == NameKind::Function || kind == NameKind::SystemVariable;
    });
    return rows;
}

std::string LocalPath(const std::string& cp932Path) {
    std::string path;
    for (std::size_t i = 0; i < cp932Path.size(); ++i) {
        const char c = cp932Path[i];
        // The second byte of a character can equal '\', so pairs are copied whole: 95 5C 5C 61
        // becomes 95 5C 2F 61.
        if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < cp932Path.size()) {
            path += c;
            path += cp932Path[++i];
        } else {
            path += c == '\\' ? '/' : c;
        }
    }
    // Text that doesn't convert is returned as its CP932 bytes, separators already replaced.
    return Cp932ToUtf8(path).value_or(path);
}
