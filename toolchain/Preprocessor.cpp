/*
 * Works through the '#' lines of a script in order and collects what they declare: names, known
 * values, the runtime, which lines are on, and the problems found. Preprocess sets up the result
 * and starts Run on the script; Run evaluates conditions itself and hands other active directives
 * to Apply, which calls Run again for each header it can read. All runs write into the same
 * Preprocessed, so a condition sees just what earlier lines and headers have defined. Open
 * conditions and modules belong to a single run, and problems are reported for the script alone.
 */
#include "Preprocessor.h"

#include <algorithm>
#include <string_view>

#include "HspNames.h"
#include "Names.h"

// A name is compared with a word of the language at every statement: a
// view compares the lengths before any byte.
using namespace std::string_view_literals;

namespace {

enum class Kind {
    Include, Addition, Module, Global, ModuleCommand, Command, Function, Define, Undef, Constant, Enum,
    If, Ifdef, Ifndef, Else, Endif, Runtime, Other,
};

struct DirectiveRow {
    const char* name;
    Kind kind;
    bool moduleOnly;  // must stand between #module and #global
};

// Names are in lower case without the '#', to be matched against a NameKey. Other marks directives
// that are accepted but declare nothing here, so they are not reported as unknown.
constexpr DirectiveRow kDirectives[] = {
    {"include", Kind::Include, false},  {"addition", Kind::Addition, false}, {"module", Kind::Module, false},
    {"global", Kind::Global, false},    {"deffunc", Kind::ModuleCommand, false}, {"defcfunc", Kind::Function, false},
    {"modfunc", Kind::ModuleCommand, true}, {"modcfunc", Kind::Function, true}, {"modinit", Kind::Other, true},
    {"modterm", Kind::Other, true},     {"func", Kind::Command, false},      {"cfunc", Kind::Function, false},
    {"cmd", Kind::Command, false},      {"comfunc", Kind::Command, false},   {"usecom", Kind::Other, false},
    {"uselib", Kind::Other, false},     {"regcmd", Kind::Other, false},      {"define", Kind::Define, false},
    {"undef", Kind::Undef, false},      {"const", Kind::Constant, false},    {"enum", Kind::Enum, false},
    {"if", Kind::If, false},            {"ifdef", Kind::Ifdef, false},       {"ifndef", Kind::Ifndef, false},
    {"else", Kind::Else, false},        {"endif", Kind::Endif, false},       {"runtime", Kind::Runtime, false},
    {"cmpopt", Kind::Other, false},     {"pack", Kind::Other, false},        {"epack", Kind::Other, false},
    {"packopt", Kind::Other, false},    {"bootopt", Kind::Other, false},     {"aht", Kind::Other, false},
    {"ahtmes", Kind::Other, false},
};

// Words that may stand before the declared name.
bool IsQualifier(const std::string& key) { return key == "global"sv || key == "local"sv || key == "ctype"sv || key == "double"sv || key == "int"sv || key == "str"sv; }

// Names the tool chain defines for every script.
constexpr const char* kPredefined[] = {"__hsp30__", "__hsp3__"};

// The script runs at depth 0 and each header one deeper. The limit ends circular includes: a
// header that includes itself is run at depths 1 to 8 and then no more.
constexpr int kMaxIncludeDepth = 8;

class Preprocessor {
public:
    Preprocessor(const IncludeReader& readInclude, Preprocessed& out) : m_read(readInclude), m_out(out) {}

    // Declarations only: a header's own mistakes are not the script's. Only
    // the '#' lines are read; the other tokens only when a condition turned
    // lines off, to mark them.
    void Run(const LexedSource& source, bool isScript, int depth) {
        // This list and the next grow and shrink together, one entry per open condition. Both are
        // local to the run, so an #endif in a header cannot close an #if of the script.
        std::vector<std::pair<Kind, std::int32_t>> conditions;  // open #if lines and whether they are on
        std::vector<bool> on;
        // The line of the open #module, with 0 for none.
        std::int32_t moduleLine = 0;
        // Only a condition's line changes it: worked out there, not at every token.
        bool active = true;
        // With no open condition all_of is true, so lines are on by default.
        const auto conditionsChanged = [&] { active = std::all_of(on.begin(), on.end(), [](bool b) { return b; }); };
        const auto directive = [&](const Token& token) {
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
            const DirectiveRow* row = Find(directive);
            // Conditions nest even where they are off.
            if (row && (row->kind == Kind::If || row->kind == Kind::Ifdef || row->kind == Kind::Ifndef)) {
                conditions.emplace_back(row->kind, token.line);
                // Inside lines that are off the condition is not evaluated, and the entry only
                // keeps the nesting right. With #if 0 around #ifdef x the list is {false, true};
                // an inner #else makes it {false, false}, and both leave the lines off until the
                // outer entry changes.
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
            // From here on only lines that are on count: a directive that is off declares nothing
            // and is not reported, even when unknown.
            if (!active)
                return;
            if (!row) {
                if (isScript)
                    Report(token.line, Problem::UnknownDirective, {words[0].text});
                return;
            }
            // Reported but still applied, so that the command it declares is known to the rest of
            // the script.
            if (isScript && row->moduleOnly && moduleLine == 0)
                Report(token.line, Problem::ModuleCommandOutsideModule, {directive});
            Apply(*row, words, token.text, token.line, isScript, depth, moduleLine);
                };
        std::vector<std::pair<std::size_t, bool>> changes;  // a directive's position, and whether lines are on after it
        bool turnedOff = false;
        for (const std::size_t at : source.index.directives) {
            const bool before = active;
            // A header included here is run to its end before the next directive, so its names are
            // ready for later conditions.
            directive(source.tokens[at]);
            if (active != before)
                changes.emplace_back(at, active);
            turnedOff = turnedOff || !active;
        }
        // Preprocess has set every line to on, so there is nothing to mark unless some line was
        // turned off.
        if (isScript && turnedOff)
            MarkLines(source.tokens, changes);
        if (!isScript)
            return;
        for (const auto& [kind, line] : conditions)
            Report(line, Problem::ConditionNeverClosed, {kind == Kind::If ? "if" : kind == Kind::Ifdef ? "ifdef" : "ifndef"});
        if (moduleLine != 0)
            Report(moduleLine, Problem::ModuleNeverClosed);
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

    static const DirectiveRow* Find(const std::string& key) {
        for (const DirectiveRow& row : kDirectives)
            if (key == row.name)
                return &row;
        return nullptr;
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

    void Apply(const DirectiveRow& row, const std::vector<Token>& words, const std::string& text, std::int32_t line,
               bool isScript, int depth, std::int32_t& moduleLine) {
        Declarations& names = m_out.names;
        const Token* name = DeclaredName(words);
        switch (row.kind) {
        case Kind::Include:
        case Kind::Addition:
            // Only an #include in the script itself must be found. A missing #addition, or a
            // missing file named by a header, passes silently.
            if (words.size() > 1 && words[1].kind == TokenKind::String)
                Include(words[1].text, line, isScript && row.kind == Kind::Include, depth);
            break;
        case Kind::Module:
            // A nested #module is reported at its own line, while moduleLine keeps the outer one,
            // which is the line named if no #global follows.
            if (isScript && moduleLine != 0)
                Report(line, Problem::NestedModule);
            else
                moduleLine = line;
            break;
        case Kind::Global: moduleLine = 0; break;
        case Kind::ModuleCommand:
        case Kind::Command:
            if (name)
                names.AddCommand(name->text);
            break;
        case Kind::Define:
            if (!isScript)
                names.headerDefines.push_back(text);
            if (name) {
                names.macros.insert(NameKey(name->text));
                names.defined.insert(NameKey(name->text));
                // Relies on Lex ending its tokens with EndOfLine, so that one follows the name.
                // The value is kept only when a lone integer is the whole body: #define N 10 gives
                // 10, #define N 10+1 gives none.
                const Token& body = *(name + 1);
                if (body.kind == TokenKind::Integer && (name + 2)->kind == TokenKind::EndOfLine)
                    names.values[NameKey(name->text)] = IntegerValue(body);
            }
            break;
        case Kind::Undef:
            // The name leaves all four collections, since each is consulted separately: a value
            // left behind would still decide a later #if after #ifdef already says the name is
            // gone.
            if (name) {
                names.macros.erase(NameKey(name->text));
                names.defined.erase(NameKey(name->text));
                names.values.erase(NameKey(name->text));
                names.constants.erase(NameKey(name->text));
            }
            break;
        case Kind::Constant:
            if (name) {
                names.defined.insert(NameKey(name->text));
                names.constants.insert(NameKey(name->text));
                const Token& body = *(name + 1);
                if (body.kind == TokenKind::Integer)
                    names.values[NameKey(name->text)] = IntegerValue(body);
            }
            break;
        case Kind::Enum:
            // No number is worked out for the name, so #if on it keeps its lines unless another
            // directive gave it a value.
            if (name) {
                names.defined.insert(NameKey(name->text));
                names.constants.insert(NameKey(name->text));
            }
            break;
        case Kind::Runtime:
            if (isScript && words.size() > 1 && words[1].kind == TokenKind::String) {
                const std::string& runtime = words[1].text;
                // Separators, a drive colon, "." and ".." would make it a path rather than a name.
                // A rejected name leaves an earlier accepted one in place; otherwise the last
                // #runtime wins.
                if (runtime.empty() || runtime.find_first_of("/\\:") != std::string::npos || runtime == "."sv || runtime == ".."sv)
                    Report(line, Problem::RuntimeNotPlainName);
                else
                    m_out.runtime = runtime;
            }
            break;
        // Function declarations add no command name. The condition kinds are handled in Run before
        // Apply is called, and stand here so that the switch covers every Kind.
        case Kind::Function:
        case Kind::If:
        case Kind::Ifdef:
        case Kind::Ifndef:
        case Kind::Else:
        case Kind::Endif:
        case Kind::Other: break;
        }
    }

    void Include(const std::string& file, std::int32_t line, bool required, int depth) {
        const std::string key = NameKey(file);
        if (key == kStandardHeader)
            return;
        // At the depth limit the reader is not called, and the file is treated like one that was
        // not found.
        const std::optional<std::string> text = depth < kMaxIncludeDepth ? m_read(file) : std::nullopt;
        if (text) {
            // Passing false for isScript keeps the header's problems out of the result, while its
            // declarations still go into the shared names.
            Run(Lex(*text), false, depth + 1);
        } else if (key == kE3dHeader) {
            // A file the reader finds takes precedence; the built-in list of commands stands in
            // only when there is none.
            for (const HspName& name : HspNames())
                if (name.origin == NameOrigin::E3d && name.kind == NameKind::Command)
                    m_out.names.AddCommand(name.spelling);
        } else if (required) {
            Report(line, Problem::IncludeNotFound, {file});
        }
    }

    // Both are references, so the reader and the result must outlive this object.
    const IncludeReader& m_read;
    Preprocessed& m_out;
};

}  // namespace

Preprocessed Preprocess(const LexedSource& source, const IncludeReader& readInclude) {
    Preprocessed out;
    const std::int32_t lines = source.tokens.empty() ? 0 : source.tokens.back().line;
    // Makes the last token's line a valid index, with one entry to spare. MarkLines writes the
    // lines of directives without a bounds check and depends on this.
    out.activeLines.assign(static_cast<std::size_t>(lines) + 2, true);
    // These names are defined but get no value, so #ifdef finds them and #if on one keeps its
    // lines. They must be in place before Run meets the first condition.
    for (const char* name : kPredefined)
        out.names.defined.insert(name);
    Preprocessor(readInclude, out).Run(source, true, 0);
    return out;
}
