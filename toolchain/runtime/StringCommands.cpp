#include <cstdio>
#include <cstring>

#include "Cp932Text.h"
#include "Machine.h"
#include "RuntimeError.h"
#include "TextSearch.h"
#include "WideText.h"

namespace {

[[noreturn]] void Fail(Fault fault) { throw RuntimeError{fault, 0, {}}; }

// strf's width and precision; beyond them a format is taken as a mistake.
constexpr int kMaxFieldWidth = 1024;

bool IsSeparator(const std::string& c) { return c == "\\" || c == "/" || c == ":"; }

// strrep var, "search", "replace": every occurrence; stat is how many.
void Strrep(Machine& m, Arguments& a) {
    const std::string text = a.Text(0), search = a.Text(1), replacement = a.Text(2);
    std::string out;
    std::int32_t count = 0;
    std::size_t from = 0;
    for (std::size_t at; (at = FindText(text, search, from)) != std::string::npos; from = at + search.size()) {
        out.append(text, from, at - from);
        out += replacement;
        ++count;
    }
    out.append(text, from, std::string::npos);
    a.Store(0, Value::Str(out));
    m.stat = count;
}

// split "a,b,c", ",", v1, v2 …: one part to each variable, "" to those left
// over; parts beyond the variables make the last one an array of the rest.
void Split(Machine& m, Arguments& a) {
    const std::string text = a.Text(0), delimiter = a.Text(1);
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = FindText(text, delimiter, from)) != std::string::npos; from = at + delimiter.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    m.stat = static_cast<std::int32_t>(parts.size());
    const std::size_t variables = a.Count() < 3 ? 0 : a.Count() - 2;
    for (std::size_t v = 0; v < variables; ++v) {
        const std::size_t arg = v + 2;
        const bool last = v + 1 == variables;
        if (!last || parts.size() <= variables) {
            a.Store(arg, Value::Str(v < parts.size() ? parts[v] : ""));
            continue;
        }
        Variable& array = a.WholeVariable(arg);
        if (!array.Dimension(ValueType::Str, {static_cast<std::int32_t>(parts.size() - v)}))
            Fail(Fault::OutOfMemory);
        for (std::size_t k = v; k < parts.size(); ++k)
            array.Store(k - v, Value::Str(parts[k]));
    }
}

// getstr dest, buffer, index, code, max: the text from the index up to the
// code, a line break or the buffer's end; strsize counts the bytes read,
// the code or line break included, for the next index.
void Getstr(Machine& m, Arguments& a) {
    // The numbers before the buffer's element: working them out may change it.
    const std::int32_t start = a.Int(2, 0), code = a.Int(3, 0), most = a.Int(4, 1024);
    Variable& buffer = a.WholeVariable(1);
    const std::size_t element = a.ElementOffset(1);
    if (start < 0 || most < 0)
        Fail(Fault::BadParameter);
    const std::size_t size = buffer.BlockSize(element);
    std::string text;
    std::size_t at = static_cast<std::size_t>(start);
    while (at < size && text.size() < static_cast<std::size_t>(most)) {
        const std::uint8_t byte = buffer.Byte(element, at);
        if (byte == 0)
            break;
        if ((code != 0 && byte == code) || byte == '\n') {
            ++at;
            break;
        }
        if (byte == '\r') {
            at += at + 1 < size && buffer.Byte(element, at + 1) == '\n' ? 2 : 1;
            break;
        }
        text += static_cast<char>(byte);
        ++at;
        if (IsCp932LeadByte(byte) && at < size) {
            text += static_cast<char>(buffer.Byte(element, at));
            ++at;
        }
    }
    a.Store(0, Value::Str(text));
    m.strsize = static_cast<std::int32_t>(at - std::min(at, static_cast<std::size_t>(start)));
}

// One conversion of strf, %[flags][width][.precision]type, written with
// the C library once its parts are checked. A value left out is a fault.
std::string Convert(const std::string& spec, char type, Arguments& a, std::size_t argument) {
    const Value value = a.Get(argument);
    char buffer[2 * kMaxFieldWidth + 512];
    const std::string format = spec + type;
    int written = 0;
    switch (type) {
    case 'd':
    case 'i':
        written = std::snprintf(buffer, sizeof buffer, format.c_str(), ToInt(value));
        break;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        written = std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<unsigned>(ToInt(value)));
        break;
    case 'c': {
        const int c = ToInt(value) & 0xFF;
        // A zero would end the text; HSP's strings hold none.
        written = std::snprintf(buffer, sizeof buffer, format.c_str(), c == 0 ? ' ' : c);
        break;
    }
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        written = std::snprintf(buffer, sizeof buffer, format.c_str(), ToDouble(value));
        break;
    case 's': {
        const std::string text = ToStr(value);
        std::string out;
        // The C library pads by bytes, as HSP does.
        written = std::snprintf(nullptr, 0, format.c_str(), text.c_str());
        out.resize(static_cast<std::size_t>(written < 0 ? 0 : written) + 1);
        std::snprintf(out.data(), out.size(), format.c_str(), text.c_str());
        out.pop_back();
        return out;
    }
    default: Fail(Fault::BadParameter);
    }
    if (written < 0)
        Fail(Fault::BadParameter);
    return std::string(buffer, std::min(static_cast<std::size_t>(written), sizeof buffer - 1));
}

int ReadNumber(const std::string& format, std::size_t& at) {
    int n = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        n = n * 10 + (format[at++] - '0');
        if (n > kMaxFieldWidth)
            Fail(Fault::BadParameter);
    }
    return n;
}

Value Strf(Machine&, Arguments& a) {
    const std::string format = a.Text(0);
    std::string out;
    std::size_t argument = 1;
    for (std::size_t at = 0; at < format.size();) {
        const char c = format[at];
        if (IsCp932LeadByte(static_cast<unsigned char>(c)) && at + 1 < format.size()) {
            out.append(format, at, 2);
            at += 2;
            continue;
        }
        ++at;
        if (c != '%') {
            out += c;
            continue;
        }
        if (at < format.size() && format[at] == '%') {
            out += '%';
            ++at;
            continue;
        }
        std::string spec = "%";
        while (at < format.size() && std::strchr("-+ 0#", format[at]) && format[at] != '\0')
            spec += format[at++];
        const std::size_t widthAt = at;
        ReadNumber(format, at);
        spec.append(format, widthAt, at - widthAt);
        if (at < format.size() && format[at] == '.') {
            const std::size_t precisionAt = at++;
            ReadNumber(format, at);
            spec.append(format, precisionAt, at - precisionAt);
        }
        while (at < format.size() && (format[at] == 'l' || format[at] == 'h'))
            ++at;
        if (at >= format.size())
            Fail(Fault::BadParameter);
        out += Convert(spec, format[at++], a, argument++);
    }
    return Value::Str(out);
}

// strtrim(text, mode, code): mode 0 both ends, 1 the start, 2 the end,
// 3 everywhere; the code may be a two-byte character such as 0x8140.
Value Strtrim(Machine&, Arguments& a) {
    const std::vector<std::string> characters = Characters(a.Text(0));
    const std::int32_t mode = a.Int(1, 0), code = a.Int(2, ' ');
    if (mode < 0 || mode > 3 || code < 1 || code > 0xFFFF)
        Fail(Fault::BadParameter);
    std::string unit;
    if (code > 0xFF)
        unit += static_cast<char>(code >> 8);
    unit += static_cast<char>(code & 0xFF);
    std::size_t first = 0, end = characters.size();
    if (mode == 0 || mode == 1)
        while (first < end && characters[first] == unit)
            ++first;
    if (mode == 0 || mode == 2)
        while (end > first && characters[end - 1] == unit)
            --end;
    std::string out;
    for (std::size_t i = first; i < end; ++i)
        if (mode != 3 || characters[i] != unit)
            out += characters[i];
    return Value::Str(out);
}

// getpath(path, flags): 1 without the extension, 2 the extension alone, 8
// without the folder, 16 in lower case, 32 the folder alone.
Value Getpath(Machine&, Arguments& a) {
    const std::vector<std::string> characters = Characters(a.Text(0));
    const std::int32_t flags = a.Int(1, 0);
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (IsSeparator(characters[i]))
            nameStart = i + 1;
    std::size_t dot = characters.size();
    for (std::size_t i = nameStart; i < characters.size(); ++i)
        if (characters[i] == ".")
            dot = i;
    std::size_t from = 0, to = characters.size();
    if (flags & 32) {
        to = nameStart;
    } else {
        if (flags & 8)
            from = nameStart;
        if (flags & 2)
            from = dot;
        else if (flags & 1)
            to = dot;
    }
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        std::string c = characters[i];
        if ((flags & 16) && c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z')
            c[0] = static_cast<char>(c[0] - 'A' + 'a');
        out += c;
    }
    return Value::Str(out);
}

// cnvstow var, "text": the text as UTF-16, ending in a zero unit, into the
// variable's memory (a string's buffer grows to take it).
void Cnvstow(Machine&, Arguments& a) {
    const std::string text = a.Text(1);
    const std::string utf8 = Cp932ToUtf8(text).value_or(text);
    std::string wide = Utf8ToUtf16(utf8);
    wide.append(2, '\0');
    Variable& variable = a.WholeVariable(0);
    const std::size_t element = a.ElementOffset(0);
    if (variable.Type() != ValueType::Str && wide.size() > variable.BlockSize(element))
        Fail(Fault::BufferOverflow);
    variable.SetBlock(element, wide);
}

// cnvwtos(var): the UTF-16 text in the variable's memory, up to its zero
// unit, as code page 932 ('?' for a character it lacks).
Value Cnvwtos(Machine&, Arguments& a) {
    const Variable& variable = a.WholeVariable(0);
    return Value::Str(Utf8ToCp932Lossy(Utf16ToUtf8(variable.Block(a.ElementOffset(0)))));
}

}  // namespace

const std::vector<CommandRow>& StringCommands() {
    static const std::vector<CommandRow> rows = {
        {"strrep", Strrep},
        {"split", Split},
        {"getstr", Getstr},
        {"cnvstow", Cnvstow},
    };
    return rows;
}

const std::vector<FunctionRow>& StringFunctions() {
    static const std::vector<FunctionRow> rows = {
        {"strf", Strf},
        {"strtrim", Strtrim},
        {"getpath", Getpath},
        {"cnvwtos", Cnvwtos},
    };
    return rows;
}
