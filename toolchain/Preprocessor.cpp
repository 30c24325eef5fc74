#include "Preprocessor.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "Directives.h"
#include "HspNames.h"
#include "Names.h"
#include "ShippedHeaders.h"

// A name is compared with a word of the language at every statement: a
// view compares the lengths before any byte.
using namespace std::string_view_literals;

namespace {

enum class Kind {
    Include, Addition, Module, Global, ModuleCommand, Command, Function, Define, Undef, Constant, Enum,
    If, Ifdef, Ifndef, Else, Endif, Runtime, Other,
};

// What the preprocessor does with a directive.
Kind KindOf(Directive directive) {
    switch (directive) {
    case Directive::Include: return Kind::Include;
    case Directive::Addition: return Kind::Addition;
    case Directive::Module: return Kind::Module;
    case Directive::Global: return Kind::Global;
    case Directive::Deffunc:
    case Directive::Modfunc: return Kind::ModuleCommand;
    case Directive::Defcfunc:
    case Directive::Modcfunc:
    case Directive::Cfunc: return Kind::Function;
    case Directive::Func:
    case Directive::Cmd:
    case Directive::Comfunc: return Kind::Command;
    case Directive::Define: return Kind::Define;
    case Directive::Undef: return Kind::Undef;
    case Directive::Const: return Kind::Constant;
    case Directive::Enum: return Kind::Enum;
    case Directive::If: return Kind::If;
    case Directive::Ifdef: return Kind::Ifdef;
    case Directive::Ifndef: return Kind::Ifndef;
    case Directive::Else: return Kind::Else;
    case Directive::Endif: return Kind::Endif;
    case Directive::Runtime: return Kind::Runtime;
    default: return Kind::Other;
    }
}

// A directive as the preprocessor knows it.
struct KnownDirective {
    Kind kind;
    bool moduleOnly;
    std::string_view name;
};

// Words that may stand before the declared name.
bool IsQualifier(const std::string& key) { return key == "global"sv || key == "local"sv || key == "ctype"sv || key == "double"sv || key == "int"sv || key == "str"sv; }

// Names the tool chain defines for every script.
constexpr const char* kPredefined[] = {"__hsp30__", "__hsp3__"};

// Files that include each other deeper than this are taken for a loop the
// cycle check cannot see (the same file under other spellings).
constexpr int kMaxIncludeDepth = 16;

// Where an included file's tokens go: after the #include line.
struct Insertion {
    std::size_t after;  // the position of the #include line's token
    LexedSource tokens;
};

// An include's name as a path from the script's folder: HSP's backslashes
// as the file system's slashes, a leading "./" gone.
std::string IncludePath(const std::string& written) {
    std::string path;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < written.size()) {
            path += c;
            path += written[++i];
        } else if (c == '\\') {
            // "\\" in the quotes is one backslash.
            if (i + 1 < written.size() && written[i + 1] == '\\')
                ++i;
            path += '/';
        } else {
            path += c;
        }
    }
    while (path.compare(0, 2, "./") == 0)
        path.erase(0, 2);
    return path;
}

// The folder part of a path, with its slash; empty for the script's folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Moves the included tokens in after their lines, in one pass, the index
// and the problems going along.
void Insert(LexedSource& source, std::vector<Insertion>& insertions) {
    LexedSource out;
    std::size_t total = source.tokens.size();
    for (const Insertion& insertion : insertions)
        total += insertion.tokens.tokens.size();
    out.tokens.reserve(total);
    out.problems = std::move(source.problems);
    out.index.wordShapes = source.index.wordShapes;
    auto directive = source.index.directives.begin();
    const auto moveUpTo = [&](std::size_t from, std::size_t to) {
        for (; directive != source.index.directives.end() && *directive < to; ++directive)
            out.index.directives.push_back(*directive - from + out.tokens.size());
        out.tokens.insert(out.tokens.end(), std::make_move_iterator(source.tokens.begin() + static_cast<std::ptrdiff_t>(from)),
                          std::make_move_iterator(source.tokens.begin() + static_cast<std::ptrdiff_t>(to)));
    };
    std::size_t from = 0;
    for (Insertion& insertion : insertions) {
        std::size_t to = insertion.after + 1;
        if (to < source.tokens.size() && source.tokens[to].kind == TokenKind::EndOfLine)
            ++to;
        moveUpTo(from, to);
        from = to;
        LexedSource& in = insertion.tokens;
        for (const std::size_t at : in.index.directives)
            out.index.directives.push_back(at + out.tokens.size());
        out.index.wordShapes |= in.index.wordShapes;
        out.tokens.insert(out.tokens.end(), std::make_move_iterator(in.tokens.begin()), std::make_move_iterator(in.tokens.end()));
        out.problems.insert(out.problems.end(), in.problems.begin(), in.problems.end());
    }
    moveUpTo(from, source.tokens.size());
    source = std::move(out);
}

class Preprocessor {
public:
    Preprocessor(const IncludeReader& readInclude, Preprocessed& out, std::uint32_t sourceBytes)
        : m_read(readInclude), m_out(out), m_nextOffset(sourceBytes + 1) {}

    // The script and the files it includes of its own are checked and have
    // their included files put in; a header is read for its declarations
    // only, as its own mistakes are not the script's. Only the '#' lines
    // are read; the other tokens only when a condition turned lines off,
    // to mark them. `path` is the file's, empty for the script.
    void Run(LexedSource& source, bool isScript, int depth, const std::string& path) {
        std::vector<std::pair<std::string_view, std::int32_t>> conditions;  // the open #if lines' directives and lines
        std::vector<bool> on;
        std::vector<Insertion> insertions;
        // Only a condition's line changes it: worked out there, not at every token.
        bool active = true;
        const auto conditionsChanged = [&] { active = std::all_of(on.begin(), on.end(), [](bool b) { return b; }); };
        const auto directive = [&](const Token& token, std::size_t at) {
            const LexedSource lexedWords = Lex(token.text);
            const std::vector<Token>& words = lexedWords.tokens;
            // A full-width slip in a '#' line is read as its ASCII character
            // and named like one in code.
            for (const Diagnostic& slip : lexedWords.problems)
                if (isScript && active && (slip.problem == Problem::FullWidthSpace || slip.problem == Problem::FullWidthCharacter))
                    Report(token.line, slip.problem, slip.names);
            if (words.empty() || words[0].kind != TokenKind::Word) {
                if (isScript && active)
                    Report(token.line, Problem::UnknownDirective, {token.text});
                return;
            }
            const std::string directive = NameKey(words[0].text);
            const std::optional<KnownDirective> row = Find(directive);
            // Conditions nest even where they are off.
            if (row && (row->kind == Kind::If || row->kind == Kind::Ifdef || row->kind == Kind::Ifndef)) {
                conditions.emplace_back(row->name, token.line);
                on.push_back(active ? Condition(row->kind, words) : true);
                conditionsChanged();
                return;
            }
            if (row && (row->kind == Kind::Else || row->kind == Kind::Endif)) {
                if (conditions.empty()) {
                    if (isScript)
                        Report(token.line, Problem::ConditionCloserWithoutIf, {words[0].text});
                } else if (row->kind == Kind::Else) {
                    on.back() = !on.back();
                } else {
                    conditions.pop_back();
                    on.pop_back();
                }
                conditionsChanged();
                return;
            }
            if (!active)
                return;
            if (!row) {
                if (isScript)
                    Report(token.line, Problem::UnknownDirective, {words[0].text});
                return;
            }
            if (isScript && row->moduleOnly && m_moduleLine == 0)
                Report(token.line, Problem::ModuleCommandOutsideModule, {directive});
            if ((row->kind == Kind::Include || row->kind == Kind::Addition) && words.size() > 1 &&
                words[1].kind == TokenKind::String) {
                const bool required = row->kind == Kind::Include;
                if (!isScript)
                    IncludeInHeader(words[1].text, depth);
                else if (std::optional<LexedSource> included = Include(words[1].text, token.line, required, depth, path))
                    insertions.push_back({at, std::move(*included)});
                return;
            }
            Apply(*row, words, token.text, token.line, isScript);
        };
        std::vector<std::pair<std::size_t, bool>> changes;  // a directive's position, and whether lines are on after it
        bool turnedOff = false;
        for (const std::size_t at : source.index.directives) {
            const bool before = active;
            directive(source.tokens[at], at);
            if (active != before)
                changes.emplace_back(at, active);
            turnedOff = turnedOff || !active;
        }
        if (isScript && turnedOff)
            MarkLines(source.tokens, changes);
        if (!isScript)
            return;
        for (const auto& [name, line] : conditions)
            Report(line, Problem::ConditionNeverClosed, {std::string(name)});
        if (!insertions.empty())
            Insert(source, insertions);
        if (depth == 0 && m_moduleLine != 0)
            Report(m_moduleLine, Problem::ModuleNeverClosed);
    }

private:
    // Each line is on or off as the last of its tokens found it; a '#' line
    // as it found lines before it was worked out.
    void MarkLines(const std::vector<Token>& tokens, const std::vector<std::pair<std::size_t, bool>>& changes) {
        bool active = true;
        auto change = changes.begin();
        // A line's tokens mostly say the same of it: it is written when that changes.
        std::int32_t markedLine = -1;
        bool markedActive = true;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            if (token.kind == TokenKind::Directive) {
                m_out.activeLines[static_cast<std::size_t>(token.line)] = active;
                // The directive's own write is not kept in markedLine and markedActive, so the
                // next token must write its line afresh.
                markedLine = -1;
                // Changes are in token order, so one iterator moving forward is enough to match
                // them.
                if (change != changes.end() && change->first == i)
                    active = (change++)->second;
                continue;
            }
            if ((token.line != markedLine || active != markedActive) &&
                token.line < static_cast<std::int32_t>(m_out.activeLines.size())) {
                m_out.activeLines[static_cast<std::size_t>(token.line)] = active;
                markedLine = token.line;
                markedActive = active;
            }
        }
    }

    static std::optional<KnownDirective> Find(const std::string& key) {
        if (const DirectiveRow* row = FindDirective(key))
            return KnownDirective{KindOf(row->directive), row->moduleOnly, row->name};
        return std::nullopt;
    }

    void Report(std::int32_t line, Problem problem, std::vector<std::string> names = {}) {
        m_out.problems.push_back(Diagnostic{line, problem, std::move(names)});
    }

    // The first word after the directive and its qualifiers.
    static const Token* DeclaredName(const std::vector<Token>& words) {
        // Starts after the directive itself. Anything but a word before the name, such as the
        // string in #include "a", means that no name is declared.
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (words[i].kind != TokenKind::Word)
                return nullptr;
            // A qualifier is skipped only if another word follows: #deffunc local foo gives foo,
            // while #define int 5 gives int.
            if (!IsQualifier(NameKey(words[i].text)) || i + 1 >= words.size() || words[i + 1].kind != TokenKind::Word)
                return &words[i];
        }
        return nullptr;
    }

    bool Condition(Kind kind, const std::vector<Token>& words) const {
        const Token* subject = words.size() > 1 ? &words[1] : nullptr;
        // Without a word to look up, #ifdef is off and #ifndef is on.
        if (kind != Kind::If) {
            const bool defined = subject && subject->kind == TokenKind::Word && m_out.names.defined.count(NameKey(subject->text));
            return kind == Kind::Ifdef ? defined : !defined;
        }
        // A condition the preprocessor cannot work out keeps its lines in.
        if (!subject || words.size() > 3)
            return true;
        // The size test above leaves room for the directive, one subject and the end of the line:
        // #if 0 is worked out here, but #if N == 1 has too many tokens and stays on.
        if (subject->kind == TokenKind::Integer)
            return IntegerValue(*subject) != 0;
        if (subject->kind == TokenKind::Word) {
            const auto value = m_out.names.values.find(NameKey(subject->text));
            // A name without a known value counts as on; only a known 0 turns the lines off.
            return value == m_out.names.values.end() || value->second != 0;
        }
        return true;
    }

    void Apply(const KnownDirective& row, const std::vector<Token>& words, const std::string& text, std::int32_t line,
               bool isScript) {
        Declarations& names = m_out.names;
        const Token* name = DeclaredName(words);
        switch (row.kind) {
        case Kind::Module:
            if (isScript && m_moduleLine != 0)
                Report(line, Problem::NestedModule);
            else
                m_moduleLine = line;
            break;
        case Kind::Global:
            m_moduleLine = 0;
            ForgetModuleNames();
            break;
        case Kind::ModuleCommand:
        case Kind::Command:
            if (name)
                names.AddCommand(name->text);
            break;
        case Kind::Define:
            if (!isScript)
                names.headerDefines.push_back(text);
            if (name) {
                NoteModuleName(words, *name);
                names.macros.insert(NameKey(name->text));
                names.defined.insert(NameKey(name->text));
                const Token& body = *(name + 1);
                if (body.kind == TokenKind::Integer && (name + 2)->kind == TokenKind::EndOfLine)
                    names.values[NameKey(name->text)] = IntegerValue(body);
            }
            break;
        case Kind::Undef:
            if (name) {
                names.macros.erase(NameKey(name->text));
                names.defined.erase(NameKey(name->text));
                names.values.erase(NameKey(name->text));
                names.constants.erase(NameKey(name->text));
            }
            break;
        case Kind::Constant:
            if (name) {
                NoteModuleName(words, *name);
                names.defined.insert(NameKey(name->text));
                names.constants.insert(NameKey(name->text));
                const Token& body = *(name + 1);
                if (body.kind == TokenKind::Integer)
                    names.values[NameKey(name->text)] = IntegerValue(body);
            }
            break;
        case Kind::Enum:
            if (name) {
                NoteModuleName(words, *name);
                names.defined.insert(NameKey(name->text));
                names.constants.insert(NameKey(name->text));
            }
            break;
        case Kind::Runtime:
            if (isScript && words.size() > 1 && words[1].kind == TokenKind::String) {
                const std::string& runtime = words[1].text;
                if (runtime.empty() || runtime.find_first_of("/\\:") != std::string::npos || runtime == "."sv || runtime == ".."sv)
                    Report(line, Problem::RuntimeNotPlainName);
                else
                    m_out.runtime = runtime;
            }
            break;
        case Kind::Include:
        case Kind::Addition:
        case Kind::Function:
        case Kind::If:
        case Kind::Ifdef:
        case Kind::Ifndef:
        case Kind::Else:
        case Kind::Endif:
        case Kind::Other: break;
        }
    }

    // A #define, #const or #enum inside a module holds only there unless
    // it is made global; a name defined before the module stays.
    void NoteModuleName(const std::vector<Token>& words, const Token& name) {
        if (m_moduleLine == 0)
            return;
        for (const Token* word = &words[1]; word != &name; ++word)
            if (NameKey(word->text) == "global"sv)
                return;
        const std::string key = NameKey(name.text);
        if (!m_out.names.defined.count(key))
            m_moduleNames.push_back(key);
    }

    void ForgetModuleNames() {
        Declarations& names = m_out.names;
        for (const std::string& key : m_moduleNames) {
            names.macros.erase(key);
            names.defined.erase(key);
            names.values.erase(key);
            names.constants.erase(key);
        }
        m_moduleNames.clear();
    }

    // A file of the script's own, its tokens to go in after the line that
    // includes it; nothing for the headers the tool chain knows by name,
    // and for a file that is missing or cannot be included.
    std::optional<LexedSource> Include(const std::string& written, std::int32_t line, bool required, int depth,
                                       const std::string& from) {
        const std::string key = NameKey(written);
        if (key == kStandardHeader)
            return std::nullopt;
        if (key == kE3dHeader) {
            IncludeInHeader(written, depth);
            return std::nullopt;
        }
        const std::string name = IncludePath(written);
        // Beside the file that includes it first, then beside the script.
        std::string path = FolderOf(from) + name;
        std::optional<std::string> text = m_read(path);
        if (!text && path != name)
            text = m_read(path = name);
        if (!text && (text = ShippedHeader(key)))
            path = key;
        if (!text) {
            if (required)
                Report(line, Problem::IncludeNotFound, {written});
            return std::nullopt;
        }
        if (std::find(m_open.begin(), m_open.end(), path) != m_open.end()) {
            Report(line, Problem::IncludeCycle, {path});
            return std::nullopt;
        }
        if (depth + 1 >= kMaxIncludeDepth) {
            Report(line, Problem::IncludeTooDeep, {path});
            return std::nullopt;
        }
        LexedSource included = Lex(*text);
        const auto firstLine = static_cast<std::int32_t>(m_out.activeLines.size());
        const auto offset = m_nextOffset;
        m_nextOffset += static_cast<std::uint32_t>(text->size() + 1);
        for (Token& token : included.tokens) {
            token.line += firstLine;
            token.offset += offset;
        }
        for (Diagnostic& problem : included.problems)
            problem.line += firstLine;
        m_out.includes.push_back({path, firstLine});
        m_out.activeLines.resize(static_cast<std::size_t>(included.tokens.back().line) + 2, true);
        m_open.push_back(path);
        Run(included, true, depth + 1, path);
        m_open.pop_back();
        return included;
    }

    // A header is read for what it declares; the E3D plug-in's, when there
    // is no such file, declares the plug-in's commands.
    void IncludeInHeader(const std::string& written, int depth) {
        const std::string key = NameKey(written);
        if (key == kStandardHeader)
            return;
        std::optional<std::string> text = depth < kMaxIncludeDepth ? m_read(IncludePath(written)) : std::nullopt;
        if (text) {
            LexedSource header = Lex(*text);
            const std::int32_t moduleLine = m_moduleLine;
            Run(header, false, depth + 1, {});
            m_moduleLine = moduleLine;
        } else if (key == kE3dHeader) {
            for (const HspName& name : HspNames())
                if (name.origin == NameOrigin::E3d && name.kind == NameKind::Command)
                    m_out.names.AddCommand(name.spelling);
        }
    }

    const IncludeReader& m_read;
    Preprocessed& m_out;
    std::int32_t m_moduleLine = 0;       // the open #module's line, 0 outside one
    std::vector<std::string> m_open;     // the included files being read, outermost first
    std::vector<std::string> m_moduleNames;  // the names the open module defines for itself
    std::uint32_t m_nextOffset;          // where the next included file's bytes count from
};

}  // namespace

Preprocessed Preprocess(LexedSource& source, const IncludeReader& readInclude) {
    Preprocessed out;
    const std::int32_t lines = source.tokens.empty() ? 0 : source.tokens.back().line;
    out.activeLines.assign(static_cast<std::size_t>(lines) + 2, true);
    for (const char* name : kPredefined)
        out.names.defined.insert(name);
    const std::uint32_t bytes = source.tokens.empty() ? 0 : static_cast<std::uint32_t>(source.tokens.back().End());
    Preprocessor(readInclude, out, bytes).Run(source, true, 0, {});
    return out;
}
