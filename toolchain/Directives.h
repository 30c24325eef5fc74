#pragma once
#include <cstdint>
#include <string_view>

// The words after '#' at the start of a line. The preprocessor, the macro
// pass and the parser each act on some of them and look them up here.
enum class Directive : std::uint8_t {
    Include, Addition, Module, Global, Deffunc, Defcfunc, Modfunc, Modcfunc, Modinit, Modterm,
    Func, Cfunc, Cmd, Comfunc, Usecom, Uselib, Regcmd, Define, Undef, Const, Enum,
    If, Ifdef, Ifndef, Else, Endif, Runtime, Cmpopt, Pack, Epack, Packopt, Bootopt, Aht, Ahtmes,
};

struct DirectiveRow {
    std::string_view name;
    Directive directive;
    bool moduleOnly;  // must stand between #module and #global
};

inline constexpr DirectiveRow kDirectives[] = {
    {"include", Directive::Include, false},   {"addition", Directive::Addition, false},
    {"module", Directive::Module, false},     {"global", Directive::Global, false},
    {"deffunc", Directive::Deffunc, false},   {"defcfunc", Directive::Defcfunc, false},
    {"modfunc", Directive::Modfunc, true},    {"modcfunc", Directive::Modcfunc, true},
    {"modinit", Directive::Modinit, true},    {"modterm", Directive::Modterm, true},
    {"func", Directive::Func, false},         {"cfunc", Directive::Cfunc, false},
    {"cmd", Directive::Cmd, false},           {"comfunc", Directive::Comfunc, false},
    {"usecom", Directive::Usecom, false},     {"uselib", Directive::Uselib, false},
    {"regcmd", Directive::Regcmd, false},     {"define", Directive::Define, false},
    {"undef", Directive::Undef, false},       {"const", Directive::Const, false},
    {"enum", Directive::Enum, false},         {"if", Directive::If, false},
    {"ifdef", Directive::Ifdef, false},       {"ifndef", Directive::Ifndef, false},
    {"else", Directive::Else, false},         {"endif", Directive::Endif, false},
    {"runtime", Directive::Runtime, false},   {"cmpopt", Directive::Cmpopt, false},
    {"pack", Directive::Pack, false},         {"epack", Directive::Epack, false},
    {"packopt", Directive::Packopt, false},   {"bootopt", Directive::Bootopt, false},
    {"aht", Directive::Aht, false},           {"ahtmes", Directive::Ahtmes, false},
};

// The row of a directive's word in lower case, or null for none.
inline const DirectiveRow* FindDirective(std::string_view key) {
    for (const DirectiveRow& row : kDirectives)
        if (row.name == key)
            return &row;
    return nullptr;
}

// Whether the line's word is that directive.
inline bool IsDirective(std::string_view key, Directive directive) {
    const DirectiveRow* row = FindDirective(key);
    return row && row->directive == directive;
}
