#include <algorithm>
#include <filesystem>

#include "Cp932Text.h"
#include "FileAccess.h"
#include "Machine.h"
#include "RuntimeError.h"
#include "TextSearch.h"

namespace {

[[noreturn]] void Fail(Fault fault) { throw RuntimeError{fault, 0, {}}; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameCharacter(const std::string& mask, const std::string& name) {
    if (mask == "?")
        return true;
    return mask.size() == 1 && name.size() == 1 ? Lower(mask[0]) == Lower(name[0]) : mask == name;
}

// Windows' wildcards, as HSP's file names have them: letters in either case,
// '*' any characters, '?' one, and a mask ending in ".*" also takes a name
// without an extension.
bool Matches(const std::vector<std::string>& mask, const std::vector<std::string>& name) {
    std::size_t m = 0, n = 0, star = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == "*") {
            star = m++;
            starName = n;
        } else if (m < mask.size() && SameCharacter(mask[m], name[n])) {
            ++m;
            ++n;
        } else if (star != std::string::npos) {
            m = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == "*")
        ++m;
    return m == mask.size() || (m + 2 == mask.size() && mask[m] == "." && mask[m + 1] == "*");
}

std::string Folded(const std::string& name) {
    std::string out = name;
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// exist "file": strsize is the file's size, or -1 when there is no such file.
void Exist(Machine& m, Arguments& a) {
    std::error_code error;
    const std::filesystem::path path = LocalPath(a.Text(0));
    const bool regular = std::filesystem::is_regular_file(path, error);
    const auto size = regular ? std::filesystem::file_size(path, error) : 0;
    m.strsize = regular && !error ? static_cast<std::int32_t>(std::min<std::uintmax_t>(size, INT32_MAX)) : -1;
}

// bload "file", var, size, offset: the file's bytes into the variable's
// memory. A string variable grows to take them; an array takes what fits.
void Bload(Machine& m, Arguments& a) {
    // The values before the variable's element: working them out may change it.
    const std::string name = a.Text(0);
    const std::int32_t size = a.Int(2, -1), from = a.Int(3, 0);
    Variable& variable = a.WholeVariable(1);
    const std::size_t element = a.ElementOffset(1);
    if (from < 0)
        Fail(Fault::BadParameter);
    const std::string file = ReadScriptFile(name);
    std::string bytes = static_cast<std::size_t>(from) < file.size() ? file.substr(static_cast<std::size_t>(from)) : "";
    if (size >= 0 && bytes.size() > static_cast<std::size_t>(size))
        bytes.resize(static_cast<std::size_t>(size));
    if (variable.Type() != ValueType::Str && bytes.size() > variable.BlockSize(element))
        bytes.resize(variable.BlockSize(element));
    variable.SetBlock(element, bytes);
    m.strsize = static_cast<std::int32_t>(bytes.size());
}

// bsave "file", var, size, offset: the variable's memory (all of it when
// no size is given) into the file; at the offset into a file that is kept.
void Bsave(Machine&, Arguments& a) {
    const std::string name = a.Text(0);
    const std::int32_t size = a.Int(2, -1), offset = a.Int(3, -1);
    Variable& variable = a.WholeVariable(1);
    const std::size_t element = a.ElementOffset(1);
    std::string bytes = variable.Block(element);
    if (size > 0 && static_cast<std::size_t>(size) > bytes.size())
        Fail(Fault::BufferOverflow);
    if (size >= 0)
        bytes.resize(static_cast<std::size_t>(size));
    WriteScriptFile(name, bytes, offset);
}

// bcopy "from", "to": a copy of a regular file.
void Bcopy(Machine&, Arguments& a) {
    const std::string from = a.Text(0), to = a.Text(1);
    WriteScriptFile(to, ReadScriptFile(from), -1);
}

// delete "file": only a file; a folder or a name that is not there is a fault.
void Delete(Machine&, Arguments& a) {
    const std::string name = a.Text(0);
    std::error_code error;
    const std::filesystem::path path = LocalPath(name);
    if (!std::filesystem::is_regular_file(path, error) || !std::filesystem::remove(path, error))
        FileFault(name);
}

// mkdir "folder": a folder that is there already is no fault.
void Mkdir(Machine&, Arguments& a) {
    const std::string name = a.Text(0);
    std::error_code error;
    const std::filesystem::path path = LocalPath(name);
    std::filesystem::create_directory(path, error);
    if (!std::filesystem::is_directory(path, error))
        FileFault(name);
}

// chdir "folder": the current folder, which files are found from and
// dir_cur shows.
void Chdir(Machine& m, Arguments& a) {
    const std::string name = a.Text(0);
    std::error_code error;
    std::filesystem::current_path(LocalPath(name), error);
    if (error)
        FileFault(name);
    const std::string now = std::filesystem::current_path(error).string();
    m.currentDir = Utf8ToCp932(now).value_or(now);
}

struct DirlistMode {
    std::int32_t mode;
    bool folders;  // folders are listed
    bool files;
    bool hidden;   // names starting with '.' are listed
    bool plain;    // the others are
};

// HSP's modes: 0 everything, 1 no folders, 2 no hidden files, 3 neither,
// 5 folders only, 6 hidden files only, 7 folders and hidden files only.
constexpr DirlistMode kDirlistModes[] = {
    {0, true, true, true, true},  {1, false, true, true, true},   {2, true, true, false, true},
    {3, false, true, false, true}, {5, true, false, true, true},  {6, false, true, true, false},
    {7, true, false, true, true},
};

// dirlist var, "mask", mode: the names that match, one a line as notes
// have them, sorted; stat is how many.
void Dirlist(Machine& m, Arguments& a) {
    const std::string mask = a.Text(1, "*.*");
    const std::int32_t mode = a.Int(2, 0);
    const DirlistMode* rule = nullptr;
    for (const DirlistMode& row : kDirlistModes)
        if (row.mode == mode)
            rule = &row;
    if (!rule)
        Fail(Fault::BadParameter);
    const std::vector<std::string> characters = Characters(mask);
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == "\\" || characters[i] == "/")
            nameStart = i + 1;
    std::string folder;
    for (std::size_t i = 0; i < nameStart; ++i)
        folder += characters[i];
    const std::vector<std::string> pattern(characters.begin() + static_cast<std::ptrdiff_t>(nameStart), characters.end());

    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.empty() ? std::string(".") : LocalPath(folder), error), end;
         !error && it != end; it.increment(error)) {
        const std::optional<std::string> name = Utf8ToCp932(it->path().filename().string());
        if (!name)
            continue;
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        const bool hidden = (*name)[0] == '.';
        if (!(isFolder ? rule->folders : rule->files) || !(hidden ? rule->hidden : rule->plain))
            continue;
        if (Matches(pattern, Characters(*name)))
            names.push_back(*name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) { return Folded(x) < Folded(y); });
    std::string list;
    for (const std::string& name : names)
        list += name + "\r\n";
    a.Store(0, Value::Str(list));
    m.stat = static_cast<std::int32_t>(names.size());
}

}  // namespace

const std::vector<CommandRow>& FileCommands() {
    static const std::vector<CommandRow> rows = {
        {"exist", Exist},
        {"bload", Bload},
        {"bsave", Bsave},
        {"dirlist", Dirlist},
        {"bcopy", Bcopy},
        {"delete", Delete},
        {"mkdir", Mkdir},
        {"chdir", Chdir},
    };
    return rows;
}
