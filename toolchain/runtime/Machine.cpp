#include "Machine.h"

#include <map>

#include "Cp932Text.h"

void Machine::EndFrame() {
    ++scene.frame;
    host.Present(*this);
}

void Machine::ForgetVariable(const Variable* variable) {
    if (note.variable == variable)
        note = {};
    if (previousNote.variable == variable)
        previousNote = {};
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

template <typename Row>
std::optional<std::int32_t> IndexOf(const std::vector<Row>& rows, const std::string& key) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (key == rows[i].name)
            return static_cast<std::int32_t>(i);
    return std::nullopt;
}

struct ConstantRow {
    const char* name;
    std::int32_t value;
};

// The Windows virtual-key numbers that E3DGetKeyboardState fills in.
constexpr ConstantRow kKeyNames[] = {
    {"vk_back", 0x08},   {"vk_tab", 0x09},     {"vk_return", 0x0D}, {"vk_shift", 0x10},  {"vk_control", 0x11},
    {"vk_menu", 0x12},   {"vk_escape", 0x1B},  {"vk_space", 0x20},  {"vk_prior", 0x21},  {"vk_next", 0x22},
    {"vk_end", 0x23},    {"vk_home", 0x24},    {"vk_left", 0x25},   {"vk_up", 0x26},     {"vk_right", 0x27},
    {"vk_down", 0x28},   {"vk_insert", 0x2D},  {"vk_delete", 0x2E}, {"vk_f1", 0x70},     {"vk_f2", 0x71},
    {"vk_f3", 0x72},     {"vk_f4", 0x73},      {"vk_f5", 0x74},     {"vk_f6", 0x75},     {"vk_f7", 0x76},
    {"vk_f8", 0x77},     {"vk_f9", 0x78},      {"vk_f10", 0x79},    {"vk_f11", 0x7A},    {"vk_f12", 0x7B},
};

}  // namespace

const std::vector<CommandRow>& Commands() {
    static const std::vector<CommandRow> all = Joined({&BasicCommands(), &SceneCommands(), &StringCommands(),
                                                       &NoteCommands(), &FileCommands(), &MemoryCommands(),
                                                       &SystemCommands(), &DrawCommands(), &ImageCommands(),
                                                       &InputCommands(), &ObjectCommands()});
    return all;
}

const std::vector<FunctionRow>& Functions() {
    static const std::vector<FunctionRow> all =
        Joined({&BasicFunctions(), &StringFunctions(), &NoteFunctions(), &MemoryFunctions(), &SystemFunctions(),
                &GinfoFunctions(), &SystemVariables()});
    return all;
}

std::optional<std::int32_t> FindSystemVariable(const std::string& key) {
    const auto at = IndexOf(SystemVariables(), key);
    if (!at)
        return std::nullopt;
    return static_cast<std::int32_t>(Functions().size() - SystemVariables().size()) + *at;
}

std::optional<std::int32_t> FindCommand(const std::string& key) { return IndexOf(Commands(), key); }

std::optional<std::int32_t> FindFunction(const std::string& key) { return IndexOf(Functions(), key); }

std::optional<Value> FindConstant(const std::string& key) {
    for (const ConstantRow& row : kKeyNames)
        if (key == row.name)
            return Value::Int(row.value);
    if (key == "m_pi")
        return Value::Double(3.14159265358979323846);
    return std::nullopt;
}

std::string LocalPath(const std::string& cp932Path) {
    std::string path;
    for (std::size_t i = 0; i < cp932Path.size(); ++i) {
        const char c = cp932Path[i];
        if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < cp932Path.size()) {
            path += c;
            path += cp932Path[++i];
        } else {
            path += c == '\\' ? '/' : c;
        }
    }
    return Cp932ToUtf8(path).value_or(path);
}
