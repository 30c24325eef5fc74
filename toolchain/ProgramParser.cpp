/*
 * Reads an HSP script's tokens by recursive descent and emits the program as it goes, through one
 * ProgramEmitter that the whole parse shares. A first pass over the directives collects user
 * commands, modules and external names; only then are statements read, because a word's meaning is
 * worked out once and kept. Expressions become nodes that wait in the emitter until an instruction
 * takes them, and forward jumps are patched when their target is reached. A name that cannot be
 * carried out is noted and the parse goes on; a statement that cannot be read throws ParseStop,
 * which ParseProgram turns into a program holding just that problem.
 */
#include "ProgramParser.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "ControlWords.h"
#include "Directives.h"
#include "HspNames.h"
#include "Lexer.h"
#include "NameKey.h"
#include "Names.h"
#include "RuntimeError.h"
#include "StandardHeader.h"

// A name is compared with a word of the language at every statement: a
// view compares the lengths before any byte.
using namespace std::string_view_literals;

namespace {

struct ParamTypeRow {
    const char* name;
    ParamType type;
};

// HSP's commands that make and use COM objects, none of which is here: they
// compile, as the declarations do, and fault where they run.
constexpr std::string_view kComCommands[] = {"newcom"sv, "delcom"sv, "querycom"sv, "comres"sv, "mcall"sv};

constexpr ParamTypeRow kParamTypes[] = {
    {"int", ParamType::Int}, {"double", ParamType::Double}, {"str", ParamType::Str},
    {"var", ParamType::Var}, {"array", ParamType::Array},   {"local", ParamType::Local},
};

// An opening brace is not among these: code that may meet one, such as ParseArguments, tests for
// it separately.
bool IsStatementEnd(const Token& t) {
    return t.kind == TokenKind::Colon || t.kind == TokenKind::EndOfLine || t.kind == TokenKind::CloseBrace ||
           t.kind == TokenKind::Directive;
}

// The word, in any case and with or without its module after '@'; the
// name asked for is ASCII and lower case.
bool IsWord(const Token& t, std::string_view lowerName) {
    const std::string& text = t.text;
    const std::size_t n = lowerName.size();
    // For "else", "Else@m" passes, since its fifth character is '@', and "elsewhere" is refused
    // here on its 'w' before any letter is compared.
    if (t.kind != TokenKind::Word || text.size() < n || (text.size() > n && text[n] != '@'))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        // Only the script's side is folded to lower case, so a name asked for with a capital in it
        // would match nothing.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerName[i])
            return false;
    }
    return true;
}

// How deeply expressions may nest. Running and freeing them recurses, so a
// script beyond this is refused instead of exhausting the stack.
constexpr int kMaxNesting = 256;
// How deeply the parser may recurse: a bracket costs it more than one level,
// and the checker's limit on brackets lies well within.
constexpr int kMaxParseNesting = 4 * kMaxNesting;

// A statement the parser cannot read: the parse stops there.
struct ParseStop {
    // The one problem that ends the parse. Those that let it go on are gathered in the emitted
    // program instead.
    Diagnostic problem;
};

class Parser {
public:
    // The tokens are held by reference and their texts are viewed by m_words, so the vector must
    // outlive the parser and stay unchanged while it runs.
    Parser(const std::vector<Token>& tokens, const std::string& scriptName)
        : m_t(tokens), m_end(PastTheEnd(tokens)), m_code(tokens.size(), scriptName) {}

    ParsedProgram Run() {
        DeclareFunctions();
        while (!AtEnd()) {
            SkipSeparators();
            if (AtEnd())
                break;
            ParseStatement();
        }
        // A module or command body may run to the end of the script with no directive after it.
        // Its end and the jump around it are settled here, before Finish.
        CloseModule(LastLine());
        // Loops and switches close with a word of their own rather than a brace, so one left open
        // shows only now. It is told at the line that opened it.
        if (const auto open = m_code.OpenLoopLine())
            Fail(Problem::Ungrammatical, *open, "loop");
        if (const auto open = m_code.OpenSwitchLine())
            Fail(Problem::Ungrammatical, *open, "swend");
        return m_code.Finish(LastLine());
    }

private:
    using ControlParser = void (Parser::*)(const Token&);

    // What a word's spelling alone tells of it.
    struct Word {
        QualifiedName name;
        const HspName* known = nullptr;
        std::int32_t function = -1;       // the user command of that name
        bool external = false;            // a function or object of another library
        ControlParser control = nullptr;  // the statement it begins
        std::optional<Value> standard;    // the standard constant
        std::int32_t slot = -1;           // its global variable, when it was one,
        std::string slotModule;           // in this module unless qualified
    };

    // --- tokens -----------------------------------------------------------

    bool AtEnd() const { return m_pos >= m_count; }
    // Looking past the last token gives m_end, so callers may look several tokens ahead without
    // testing the count first.
    const Token& Peek(std::size_t ahead = 0) const {
        return m_pos + ahead < m_count ? m_t[m_pos + ahead] : m_end;
    }
    // Reads without a bound: the callers have looked at the token with Peek before they take it.
    const Token& Next() { return m_t[m_pos++]; }
    std::int32_t LastLine() const { return m_t.empty() ? 0 : m_t.back().line; }

    void SkipSeparators() {
        while (!AtEnd() && (Peek().kind == TokenKind::Colon || Peek().kind == TokenKind::EndOfLine))
            ++m_pos;
    }

    // A name the run-time cannot carry out: the parse goes on, so that every
    // such name is found at once.
    void Lacks(Problem problem, const Token& name) { m_code.Out().problems.push_back(Diagnostic{name.line, problem, {name.text}}); }

    // Being noreturn, it may end a function that has a result, as in ParsePrimary, without a value
    // returned after it.
    [[noreturn]] static void Fail(Problem problem, std::int32_t line, const std::string& name = {}) {
        throw ParseStop{Diagnostic{line, problem, name.empty() ? std::vector<std::string>{} : std::vector<std::string>{name}}};
    }

    // The token passed in is the opener, so a bracket left open is told at the line where it was
    // opened, not where the parse ran out.
    void Expect(TokenKind kind, const Token& at) {
        if (Peek().kind != kind)
            Fail(Problem::Ungrammatical, at.line);
        ++m_pos;
    }

    // --- modules and user commands -----------------------------------------

    struct DirectiveWords {
        std::string directive;  // lower case
        // The directive's own word is the first of these, so what belongs to it starts at index 1.
        std::vector<Token> words;
        // The enum is written with a leading "::" because the parser's method of the same name
        // hides it.
        bool Is(::Directive which) const { return IsDirective(directive, which); }
    };

    // A directive's token holds its whole line as text, which is lexed again here, once in each
    // pass. Lex sees only that text, so the words cannot know their line in the script and callers
    // report at the line of the token.
    static DirectiveWords SplitDirective(const Token& t) {
        DirectiveWords d;
        d.words = Lex(t.text).tokens;
        // Without the closing mark, the size of the list is the end of the line for the loops that
        // scan it.
        if (!d.words.empty() && d.words.back().kind == TokenKind::EndOfLine)
            d.words.pop_back();
        if (!d.words.empty() && d.words[0].kind == TokenKind::Word)
            d.directive = SplitName(d.words[0].text).base;
        return d;
    }

    // Every user command is known before the first statement, so that a
    // call may stand above its definition.
    void DeclareFunctions() {
        for (const Token& t : m_t) {
            if (t.kind != TokenKind::Directive)
                continue;
            const DirectiveWords d = SplitDirective(t);
            // Another library's function has no body here, so it gets no entry among the user
            // functions and takes no function number.
            if (d.Is(::Directive::Func) || d.Is(::Directive::Cfunc) || d.Is(::Directive::Comfunc)) {
                DeclareExternal(d);
                continue;
            }
            if (d.Is(::Directive::Module) || d.Is(::Directive::Global)) {
                m_declaringModule = d.Is(::Directive::Module) ? DeclareModule(d) : -1;
                continue;
            }
            const bool method = IsMethod(d);
            // Directive takes function numbers in the second pass by counting these same kinds of
            // directive. A kind added here must be added there too, or commands would get each
            // other's bodies.
            if (!d.Is(::Directive::Deffunc) && !d.Is(::Directive::Defcfunc) && !method)
                continue;
            UserFunction f;
            std::vector<std::string> names;
            // The instance goes in before the written parameters are read, so it is parameter 0
            // and the first written one is parameter 1.
            if (method)
                BeginMethod(f, names);
            std::size_t at = 1;
            if (at < d.words.size() && (IsWord(d.words[at], "local") || IsWord(d.words[at], "global")))
                ++at;
            // These two have no name of their own: what follows the directive is already the first
            // parameter, and the directive's word serves as the name.
            const bool named = !d.Is(::Directive::Modinit) && !d.Is(::Directive::Modterm);
            if (named && (at >= d.words.size() || d.words[at].kind != TokenKind::Word))
                Fail(Problem::Ungrammatical, t.line, d.directive);
            f.name = named ? SplitName(d.words[at++].text).base : d.directive;
            // Reads a type and then, if a word follows directly, its name. "int a, str" gives the
            // types Int and Str with the names "a" and "". The empty name keeps both lists in
            // step, so names[i] belongs to params[i].
            for (; at < d.words.size(); ++at) {
                const Token& w = d.words[at];
                if (w.kind == TokenKind::Comma)
                    continue;
                if (w.kind != TokenKind::Word)
                    Fail(Problem::Ungrammatical, t.line, f.name);
                // A word that is not in the table leaves the parameter a Var.
                ParamType type = ParamType::Var;
                for (const ParamTypeRow& row : kParamTypes)
                    if (SplitName(w.text).base == row.name)
                        type = row.type;
                f.params.push_back(type);
                if (at + 1 < d.words.size() && d.words[at + 1].kind == TokenKind::Word)
                    names.push_back(SplitName(d.words[++at].text).base);
                else
                    names.emplace_back();
            }
            // The size before the push below is the index this function will get. When a name is
            // defined twice the later index replaces the earlier one, so calls reach the last
            // definition.
            if (named)
                m_functionIndex[f.name] = static_cast<std::int32_t>(m_code.Out().functions.size());
            else
                EndOfModuleLife(d, static_cast<std::int32_t>(m_code.Out().functions.size()));
            // Grows together with the functions, so that one index serves both lists.
            m_paramNames.push_back(names);
            m_code.Out().functions.push_back(std::move(f));
        }
    }

    // --- module variables ----------------------------------------------------

    static bool IsMethod(const DirectiveWords& d) {
        return d.Is(::Directive::Modfunc) || d.Is(::Directive::Modcfunc) || d.Is(::Directive::Modinit) ||
               d.Is(::Directive::Modterm);
    }

    // #module name v1, v2 …: every instance newmod makes has its own v1, v2 ….
    // A module opened again under its name goes on being the same one.
    std::int32_t DeclareModule(const DirectiveWords& d) {
        std::string name;
        if (d.words.size() > 1 && (d.words[1].kind == TokenKind::Word || d.words[1].kind == TokenKind::String))
            name = SplitName(d.words[1].text).base;
        // A module without a name matches no other: each such directive makes an entry of its own.
        auto same = std::find_if(m_code.Out().modules.begin(), m_code.Out().modules.end(),
                                 [&](const ModuleType& m) { return !name.empty() && m.name == name; });
        if (same == m_code.Out().modules.end()) {
            m_code.Out().modules.push_back(ModuleType{name});
            m_moduleMembers.emplace_back();
            // The push may have moved the vector's storage, so the iterator is taken afresh.
            same = m_code.Out().modules.end() - 1;
        }
        const auto index = static_cast<std::size_t>(same - m_code.Out().modules.begin());
        for (std::size_t at = 2; at < d.words.size(); ++at)
            if (d.words[at].kind == TokenKind::Word)
                if (m_moduleMembers[index].try_emplace(SplitName(d.words[at].text).base, same->members).second)
                    ++same->members;
        return static_cast<std::int32_t>(index);
    }

    // A command of the module is called on an instance: the module
    // variable's element comes first, and is thismod inside.
    void BeginMethod(UserFunction& f, std::vector<std::string>& names) const {
        // Outside a module this is -1. MembersOf then gives null, and no member names are known in
        // the body.
        f.module = m_declaringModule;
        f.params.push_back(ParamType::Var);
        names.emplace_back("thismod");
    }

    // Notes which function runs at an instance's start or end. Outside a module it is noted
    // nowhere, though the function still takes its number. A second one of the same kind in a
    // module replaces the first.
    void EndOfModuleLife(const DirectiveWords& d, std::int32_t function) {
        if (m_declaringModule < 0)
            return;
        ModuleType& m = m_code.Out().modules[static_cast<std::size_t>(m_declaringModule)];
        (d.Is(::Directive::Modinit) ? m.init : m.term) = function;
    }

    // The pointer leads into m_moduleMembers, which grows only in the first pass. It is asked for
    // only in the second, so it stays good while a body is read.
    const std::unordered_map<std::string, std::int32_t>* MembersOf(const UserFunction& f) const {
        return f.module < 0 ? nullptr : &m_moduleMembers[static_cast<std::size_t>(f.module)];
    }

    // Only the name is kept; the rest of the line, such as the parameter types, is not read.
    void DeclareExternal(const DirectiveWords& d) {
        std::size_t at = 1;
        if (at < d.words.size() && (IsWord(d.words[at], "local") || IsWord(d.words[at], "global")))
            ++at;
        if (at < d.words.size() && d.words[at].kind == TokenKind::Word)
            m_externalNames.insert(SplitName(d.words[at].text).base);
    }

    // A call of another library's function compiles to one that faults
    // there, and the compiler warns of it; it names the function as that
    // call spells it.
    std::int32_t ExternalCall(const Token& name) {
        ParsedProgram& out = m_code.Out();
        out.warnings.push_back(Diagnostic{name.line, Problem::ExternalCall, {name.text}});
        // One slot serves all calls spelled alike. "Foo" and "foo" get two slots, because each is
        // to be named as the script wrote it, while a warning is added for each call.
        const auto [slot, added] = m_externalSlots.try_emplace(name.text, static_cast<std::int32_t>(out.externals.size()));
        if (added)
            out.externals.push_back(name.text);
        return slot->second;
    }

    // A body has no closing word: it ends where the next command or module directive stands, or at
    // the end of the script. Clearing the parameters and members here makes the same names mean
    // variables again.
    void EndFunctionBody(std::int32_t line) {
        if (m_function >= 0)
            m_code.Emit(Op::EndOfFunction, line);
        m_function = -1;
        m_locals.clear();
        m_members = nullptr;
    }

    void CloseModule(std::int32_t line) {
        // The body's end must be emitted before the jump is patched, or the code that goes around
        // the module would land on that EndOfFunction.
        EndFunctionBody(line);
        if (m_moduleSkip >= 0)
            m_code.PatchToHere(m_moduleSkip);
        m_moduleSkip = -1;
        m_module.clear();
        // Goes backwards so that the oldest value wins. With N at 1 outside and set to 2 and then
        // 3 inside, the records hold 1 and 2; undoing them gives 2 and then 1. A record without a
        // value means the name did not exist before and is erased.
        for (auto local = m_moduleConstants.rbegin(); local != m_moduleConstants.rend(); ++local) {
            if (local->second)
                m_constants[local->first] = *local->second;
            else
                m_constants.erase(local->first);
        }
        m_moduleConstants.clear();
    }

    // The second pass over a directive, at its place among the statements. Directives without a
    // branch here, such as those of external functions, emit nothing.
    void Directive(const Token& t) {
        const DirectiveWords d = SplitDirective(t);
        if (d.Is(::Directive::Module)) {
            // A module opened while another is still open closes that one first, so modules do not
            // nest.
            CloseModule(t.line);
            // The code of a module runs only when its commands are called.
            m_moduleSkip = m_code.Emit(Op::Jump, t.line);
            if (d.words.size() > 1 && (d.words[1].kind == TokenKind::Word || d.words[1].kind == TokenKind::String))
                m_module = SplitName(d.words[1].text).base;
            else
                m_module = "m" + std::to_string(++m_anonymousModules);
        } else if (d.Is(::Directive::Global)) {
            CloseModule(t.line);
        } else if (d.Is(::Directive::Deffunc) || d.Is(::Directive::Defcfunc) || IsMethod(d)) {
            EndFunctionBody(t.line);
            // The first pass stored the functions in script order, so counting them here finds the
            // right one.
            m_function = m_nextFunction++;
            UserFunction& f = m_code.Out().functions[static_cast<std::size_t>(m_function)];
            // Taken after the body before it was ended, so the entry lies past that body's
            // EndOfFunction.
            f.entry = m_code.Here();
            m_members = MembersOf(f);
            const auto& names = m_paramNames[static_cast<std::size_t>(m_function)];
            // A parameter's position is its local slot. One without a name still uses up its
            // number, but the body cannot refer to it.
            for (std::size_t i = 0; i < names.size(); ++i)
                if (!names[i].empty())
                    m_locals[names[i]] = static_cast<std::int32_t>(i);
        } else if (d.Is(::Directive::Const) || d.Is(::Directive::Enum)) {
            Constant(d, t.line);
        }
    }

    void Constant(const DirectiveWords& d, std::int32_t line) {
        std::size_t at = 1;
        bool global = false;
        // The words before the name may stand in any order; of these, "global" alone is
        // remembered.
        while (at < d.words.size() && (IsWord(d.words[at], "global") || IsWord(d.words[at], "local") ||
                                       IsWord(d.words[at], "double") || IsWord(d.words[at], "int")))
            global |= IsWord(d.words[at++], "global");
        if (at >= d.words.size() || d.words[at].kind != TokenKind::Word)
            Fail(Problem::Ungrammatical, line, d.directive);
        const std::string name = SplitName(d.words[at].text).base;
        std::vector<Token> rest(d.words.begin() + static_cast<std::ptrdiff_t>(at) + 1, d.words.end());
        // The equals sign is optional: "#enum A = 5" and "#enum A 5" read alike.
        if (!rest.empty() && rest[0].Is(TokenKind::Operator, "="))
            rest.erase(rest.begin());
        // The value when none is written: 0 for #const, the running count for #enum.
        Value value = Value::Int(d.Is(::Directive::Enum) ? m_nextEnum : 0);
        if (!rest.empty()) {
            Token endMark;
            rest.push_back(endMark);
            // A separate parser reads the value, so its nodes stay out of the program being built.
            // It is given the constants known so far but no user commands, parameters or module,
            // and an expression that Fold cannot reduce to a value is refused below.
            Parser sub(rest, {});
            sub.m_constants = m_constants;
            std::optional<Value> folded;
            // A value that faults (a division by zero) is the directive's problem.
            try {
                folded = sub.m_code.Fold(sub.ParseExpression());
            } catch (const RuntimeError& error) {
                Fail(error.fault == Fault::DivisionByZero ? Problem::ConstantDividesByZero : Problem::ConstantOfWrongType, line);
            } catch (ParseStop& stop) {
                // The stop is caught by reference, so the line filled in here goes along with the
                // rethrow.
                if (stop.problem.line == 0)
                    stop.problem.line = line;
                throw;
            }
            if (!folded)
                Fail(Problem::Ungrammatical, line, name);
            value = *folded;
        }
        // After "#enum A = 5" the next #enum without a value gets 6. The sum is made in 64 bits
        // because 2147483647 plus 1 would overflow an int. #const leaves the count alone.
        if (d.Is(::Directive::Enum))
            m_nextEnum = WrapToInt(std::int64_t{ToInt(value)} + 1);
        // A module's own constant gives the name back at the module's end.
        if (!m_module.empty() && !global) {
            const auto before = m_constants.find(name);
            // The old value must be noted before it is overwritten below. A constant marked global
            // is not noted, so closing the module leaves it standing.
            m_moduleConstants.emplace_back(name, before == m_constants.end() ? std::nullopt : std::optional<Value>(before->second));
        }
        m_constants[name] = value;
    }

    // --- statements ---------------------------------------------------------

    void ParseStatement() {
        // The mark is a local because statements nest: each statement within an if's block starts
        // and ends inside the one that holds it.
        const ProgramEmitter::StatementMark mark = m_code.StartStatement();
        Statement();
        m_code.EndStatement(mark);
    }

    // Reads one statement, trying the forms in a fixed order: directive, label, control word,
    // method call, assignment, then commands. A control word is therefore not assignable, and a
    // command's name followed by "=" is still read as a command.
    void Statement() {
        const Token& t = Peek();
        if (t.kind == TokenKind::Directive) {
            ++m_pos;
            Directive(t);
            return;
        }
        if (t.Is(TokenKind::Operator, "*") && Peek(1).kind == TokenKind::Word) {
            // The label is a statement by itself and needs no separator after it, so "*top mes 1"
            // goes on with the command on the same line.
            m_code.DefineLabel(SplitName(Peek(1).text).base);
            m_pos += 2;
            return;
        }
        // Block takes the brace that closes it, so one that arrives here has no opener.
        if (t.kind == TokenKind::CloseBrace) {
            Fail(Problem::Ungrammatical, t.line, "}");
        }
        if (t.kind != TokenKind::Word)
            Fail(Problem::Ungrammatical, t.line, t.text);
        Word& word = WordOf(t);
        if (word.control) {
            ++m_pos;
            (this->*(word.control))(t);
            return;
        }
        if (Peek(1).Is(TokenKind::Operator, "-") && Peek(2).Is(TokenKind::Operator, ">")) {
            MethodCall(t);
            return;
        }
        const HspName* known = word.known;
        const bool isCommand = word.function >= 0 || word.external || (known && known->kind == NameKind::Command);
        // A command's name is kept out of this test because its first argument may open with a
        // bracket, which IsAssignment would take for an index.
        if (!isCommand && IsAssignment()) {
            Assignment(word);
            return;
        }
        // Tested before the built-in commands, so a user command of the same name is the one
        // called. In Name it is the other way round: a built-in function that the run-time has
        // comes first.
        if (word.function >= 0) {
            ++m_pos;
            const std::int32_t at = m_code.Emit(Op::Call, t.line);
            // The instruction is emitted first and referred to by its index; its arguments are
            // parsed after it and then attached.
            m_code.At(at).command = word.function;
            m_code.GiveArguments(at, ParseArguments());
            return;
        }
        if (word.external) {
            ++m_pos;
            const std::int32_t at = m_code.Emit(Op::External, t.line);
            m_code.At(at).command = ExternalCall(t);
            m_code.GiveArguments(at, ParseArguments());
            return;
        }
        // A name of HSP that is no command, or whose id is below 0, is told apart from a name that
        // is not known at all.
        if (!known || known->kind != NameKind::Command || known->id < 0) {
            Lacks(known ? Problem::NotInRuntime : Problem::UndefinedCommand, t);
            // Moves past the arguments unread, so the next statement starts cleanly and further
            // names of this kind are found in the same parse.
            while (!AtEnd() && !IsStatementEnd(Peek()))
                ++m_pos;
            return;
        }
        ++m_pos;
        const std::int32_t at = m_code.Emit(Op::Command, t.line);
        m_code.At(at).command = known->id;
        // button gosub "OK", *ok: the way the label is reached.
        if (IsWord(Peek(), "goto") || IsWord(Peek(), "gosub")) {
            m_code.At(at).step = IsWord(Peek(), "gosub") ? 1 : 0;
            ++m_pos;
        }
        m_code.GiveArguments(at, ParseArguments());
    }

    // obj->"Method" arguments: a COM object's method, named as written.
    void MethodCall(const Token& object) {
        const Token& method = Peek(3);
        if (method.kind != TokenKind::String && method.kind != TokenKind::Word)
            Fail(Problem::Ungrammatical, object.line, "->");
        Token call = object;
        // The joined text, such as obj->"Show", is what the warning and the list of externals
        // name. Neither the object nor the method is evaluated.
        call.text += method.kind == TokenKind::String ? "->\"" + method.text + "\"" : "->" + method.text;
        m_pos += 4;
        const std::int32_t at = m_code.Emit(Op::External, object.line);
        m_code.At(at).command = ExternalCall(call);
        m_code.GiveArguments(at, ParseArguments());
    }

    // Looks only at the token after the name. A bracket or a dot is taken as the start of an
    // index, so "a(1) = 2" is sent to Assignment, which reads the indices and then insists on an
    // operator.
    bool IsAssignment() const {
        std::size_t at = m_pos + 1;
        if (at < m_t.size() && (m_t[at].kind == TokenKind::OpenParen || m_t[at].Is(TokenKind::Operator, ".")))
            return true;
        if (at >= m_t.size() || m_t[at].kind != TokenKind::Operator)
            return false;
        const std::string& op = m_t[at].text;
        return op == "="sv || op == "++"sv || op == "--"sv || FindCompoundAssignment(op).has_value();
    }

    // The target is the statement's first word, already looked up.
    void Assignment(Word& word) {
        const Token& first = Next();
        const ParsedExpr target = Name(first, word);
        // Name also gives constants, system values and calls, none of which can be stored to.
        if (target.kind != ExprKind::Variable)
            Fail(Problem::NotAVariable, first.line, first.text);
        const Token& op = Peek();
        if (op.kind != TokenKind::Operator)
            Fail(Problem::Ungrammatical, first.line, first.text);
        ++m_pos;
        const std::int32_t at = m_code.Emit(Op::Assign, first.line);
        m_code.GiveTarget(at, target);
        if (op.text == "++"sv || op.text == "--"sv) {
            // The step is all this form needs; nothing after the operator is read as an argument.
            m_code.At(at).step = op.text == "++"sv ? 1 : -1;
            return;
        }
        if (op.text != "="sv) {
            const auto compound = FindCompoundAssignment(op.text);
            if (!compound)
                Fail(Problem::Ungrammatical, first.line, op.text);
            m_code.At(at).isCompound = true;
            m_code.At(at).compound = *compound;
        }
        const std::size_t values = ParseArguments();
        // The count is tested first, since with no argument there is no node to look at. "a = 1,
        // 2, 3" hands over all three values; only the first must be there.
        if (m_code.CountFrom(values) == 0 || m_code.Waiting(values).omitted)
            Fail(Problem::Ungrammatical, first.line, first.text);
        m_code.GiveArguments(at, values);
    }

    // Each control word needs its case here. One without a case gives null, and Statement would
    // then treat the word as an ordinary name.
    static ControlParser ParserOf(Control control) {
        switch (control) {
        case Control::Goto: return &Parser::Goto;
        case Control::Gosub: return &Parser::Gosub;
        case Control::Return: return &Parser::Return;
        case Control::End: return &Parser::End;
        case Control::Stop: return &Parser::Stop;
        case Control::On: return &Parser::On;
        case Control::OnExit: return &Parser::OnExit;
        case Control::If: return &Parser::If;
        case Control::Else: return &Parser::StrayElse;
        case Control::Repeat: return &Parser::Repeat;
        case Control::Loop: return &Parser::Loop;
        case Control::Foreach: return &Parser::Foreach;
        case Control::While: return &Parser::While;
        case Control::Wend: return &Parser::Wend;
        case Control::Do: return &Parser::Do;
        case Control::Until: return &Parser::Until;
        case Control::For: return &Parser::For;
        case Control::Next: return &Parser::NextFor;
        case Control::Switch: return &Parser::Switch;
        case Control::Case: return &Parser::Case;
        case Control::Default: return &Parser::Default;
        case Control::Swbreak: return &Parser::Swbreak;
        case Control::Swend: return &Parser::Swend;
        case Control::Break: return &Parser::Break;
        case Control::Continue: return &Parser::Continue;
        }
        return nullptr;
    }

    void If(const Token& t) {
        // In "if a {…} else if b {…}" each further if is parsed inside the one before, so a long
        // chain counts as nesting too.
        const Nested nested(*this, t.line);
        const std::size_t condition = m_code.Mark();
        m_code.Push(ParseExpression());
        // The layout is the jump if false, the if's part, a jump to the end, then the else's part.
        // The target is not known yet, so the jump's index is kept for patching.
        const std::int32_t skip = m_code.Emit(Op::JumpIfFalse, t.line);
        m_code.GiveArguments(skip, condition);
        SkipColonBeforeBrace();
        if (Peek().kind == TokenKind::OpenBrace) {
            ++m_pos;
            Block(t);
            // The else of a block may stand on a line below its "}".
            std::size_t ahead = 0;
            // Only looks ahead. The line ends are consumed when an else follows; otherwise they
            // stay, because a one-line if around this one ends at them.
            while (m_pos + ahead < m_t.size() && m_t[m_pos + ahead].kind == TokenKind::EndOfLine)
                ++ahead;
            if (IsWord(Peek(ahead), "else")) {
                m_pos += ahead + 1;
                const std::int32_t over = m_code.Emit(Op::Jump, t.line);
                // Patched after the jump over the else's part is emitted, so a failed condition
                // lands behind that jump.
                m_code.PatchToHere(skip);
                SkipColonBeforeBrace();
                if (Peek().kind == TokenKind::OpenBrace) {
                    ++m_pos;
                    Block(t);
                } else {
                    // There is no condition left to patch, which -1 says. A further else that
                    // belongs to no inner if then reaches StrayElse and is refused.
                    RestOfLine(-1);
                }
                m_code.PatchToHere(over);
            } else {
                m_code.PatchToHere(skip);
            }
            return;
        }
        RestOfLine(skip);
    }

    // "if a : {" opens the if's block as "if a {" does.
    void SkipColonBeforeBrace() {
        if (Peek().kind == TokenKind::Colon && Peek(1).kind == TokenKind::OpenBrace)
            ++m_pos;
    }

    // The statements of a one-line if up to the line's end; an "else" among
    // them starts the part run when the condition fails.
    void RestOfLine(std::int32_t skip) {
        std::int32_t over = -1;
        // The token that ends the line is left for the caller: in a block, the closing brace found
        // here is the block's own.
        while (!AtEnd() && Peek().kind != TokenKind::EndOfLine && Peek().kind != TokenKind::CloseBrace &&
               Peek().kind != TokenKind::Directive) {
            if (Peek().kind == TokenKind::Colon) {
                ++m_pos;
                continue;
            }
            // Only the first else is taken, and only when this if has a jump waiting. In "if a :
            // if b : x : else : y" the inner if reads the rest of the line, so the else is the
            // inner one's.
            if (skip >= 0 && over < 0 && IsWord(Peek(), "else")) {
                over = m_code.Emit(Op::Jump, Peek().line);
                ++m_pos;
                m_code.PatchToHere(skip);
                if (Peek().kind == TokenKind::OpenBrace) {
                    const Token& brace = Next();
                    Block(brace);
                }
                continue;
            }
            ParseStatement();
        }
        // With an else, the condition's jump was patched on the way and only the jump over the
        // else's part is open. Without one, the condition's jump lands here.
        if (over >= 0)
            m_code.PatchToHere(over);
        else if (skip >= 0)
            m_code.PatchToHere(skip);
    }

    // Counts one level of nesting for as long as it lives.
    struct Nested {
        // When the constructor throws, the destructor does not run and the count stays one up.
        // ParseStop ends the whole parse, so no later level reads it.
        Parser& parser;
        Nested(Parser& p, std::int32_t line) : parser(p) {
            if (++parser.m_nesting > kMaxParseNesting)
                Fail(Problem::BlocksTooDeep, line);
        }
        ~Nested() { --parser.m_nesting; }
    };

    // Bounds the depth of the tree, which the count of recursion does not: "a + b + c" is read in
    // a loop, yet each operator puts the tree so far one level further down.
    static void Deepen(ParsedExpr& e, const ParsedExpr& operand, std::int32_t line) {
        e.depth = std::max(e.depth, operand.depth + 1);
        if (e.depth > kMaxNesting)
            Fail(Problem::BlocksTooDeep, line);
    }
    // The same for a node whose operands are those still waiting from the mark on; the deepest of
    // them decides.
    void Deepen(ParsedExpr& e, std::size_t mark, std::int32_t line) const {
        e.depth = std::max(e.depth, m_code.DepthFrom(mark) + 1);
        if (e.depth > kMaxNesting)
            Fail(Problem::BlocksTooDeep, line);
    }

    // The caller has already taken the brace. The token passed in only supplies the line to name
    // when the closing brace is missing.
    void Block(const Token& opener) {
        const Nested nested(*this, opener.line);
        for (;;) {
            SkipSeparators();
            if (AtEnd())
                Fail(Problem::Ungrammatical, opener.line, "}");
            if (Peek().kind == TokenKind::CloseBrace) {
                ++m_pos;
                return;
            }
            ParseStatement();
        }
    }

    void StrayElse(const Token& t) { Fail(Problem::Ungrammatical, t.line, "else"); }

    void OpenLoopHead(const Token& t, LoopKind kind, std::size_t args) { m_code.OpenLoop(t.line, kind, args); }

    void Repeat(const Token& t) { OpenLoopHead(t, LoopKind::Repeat, ParseArguments()); }
    // The first argument must be a variable, as foreach goes by the elements of an array.
    void Foreach(const Token& t) {
        const std::size_t args = ParseArguments();
        if (m_code.CountFrom(args) == 0 || m_code.Waiting(args).kind != ExprKind::Variable)
            Fail(Problem::NotAVariable, t.line, "foreach");
        OpenLoopHead(t, LoopKind::Foreach, args);
    }
    void While(const Token& t) {
        const std::size_t args = ParseArguments();
        // A while without a condition gets the constant 1, so the loop's head has something to
        // test in either case.
        if (m_code.CountFrom(args) == 0)
            m_code.Push(IntLiteral(1));
        OpenLoopHead(t, LoopKind::While, args);
    }
    // The mark is taken with nothing after it, which makes an empty argument list: the condition
    // of a do stands at its until.
    void Do(const Token& t) { OpenLoopHead(t, LoopKind::Do, m_code.Mark()); }
    void For(const Token& t) {
        const std::size_t args = ParseArguments();
        if (m_code.CountFrom(args) < 3 || m_code.Waiting(args).kind != ExprKind::Variable)
            Fail(Problem::Ungrammatical, t.line, "for");
        // The step may be left out or left empty, and is 1 then: "for i, 0, 10" becomes i, 0, 10,
        // 1. The variable, start and end must be written.
        if (m_code.CountFrom(args) < 4 || m_code.Waiting(args + 3).omitted) {
            m_code.Resize(args + 4);
            m_code.Waiting(args + 3) = IntLiteral(1);
        }
        OpenLoopHead(t, LoopKind::For, args);
    }

    // The loop's tail takes the arguments from `args` on, none for most.
    void CloseLoop(const Token& t, std::initializer_list<LoopKind> kinds, std::size_t args) {
        // Keeps the pairs matched: a wend that meets an open repeat is refused instead of closing
        // it.
        if (!m_code.InLoopOf(kinds))
            Fail(Problem::LoopCloserOutsideLoop, t.line, t.text);
        m_code.CloseLoop(t.line, args);
    }

    // One word closes both kinds; the kind recorded when the loop was opened tells them apart.
    void Loop(const Token& t) { CloseLoop(t, {LoopKind::Repeat, LoopKind::Foreach}, m_code.Mark()); }
    void Wend(const Token& t) { CloseLoop(t, {LoopKind::While}, m_code.Mark()); }
    void NextFor(const Token& t) { CloseLoop(t, {LoopKind::For}, m_code.Mark()); }
    void Until(const Token& t) {
        const std::size_t args = ParseArguments();
        if (m_code.CountFrom(args) == 0)
            m_code.Push(IntLiteral(1));
        CloseLoop(t, {LoopKind::Do}, args);
    }
    void Break(const Token& t) {
        m_code.Emit(Op::Break, t.line);
        // The arguments are parsed to check them and to move past them. Cutting the waiting nodes
        // back to where they began drops them.
        m_code.Resize(ParseArguments());
    }
    void Continue(const Token& t) {
        const std::int32_t at = m_code.Emit(Op::Continue, t.line);
        m_code.GiveArguments(at, ParseArguments());
    }

    void Switch(const Token& t) {
        const std::int32_t at = m_code.Emit(Op::Switch, t.line);
        m_code.GiveArguments(at, ParseArguments());
        // Asked after the arguments are attached, because the count is kept by the instruction.
        if (m_code.At(at).count == 0)
            Fail(Problem::ArgumentLeftOut, t.line, "switch");
        m_code.OpenSwitch(at);
    }
    void Case(const Token& t) {
        if (!m_code.InSwitch())
            Fail(Problem::Ungrammatical, t.line, "case");
        const std::int32_t at = m_code.Emit(Op::Case, t.line);
        m_code.GiveArguments(at, ParseArguments());
        // A Case instruction without arguments is how Default is emitted, so a bare "case" must be
        // refused or it would pass for a default.
        if (m_code.At(at).count == 0)
            Fail(Problem::ArgumentLeftOut, t.line, "case");
        m_code.AddCase(at);
    }
    void Default(const Token& t) {
        if (!m_code.InSwitch())
            Fail(Problem::Ungrammatical, t.line, "default");
        // Default is a Case with no value to compare.
        m_code.AddCase(m_code.Emit(Op::Case, t.line));
    }
    void Swbreak(const Token& t) {
        if (!m_code.InSwitch())
            Fail(Problem::Ungrammatical, t.line, "swbreak");
        m_code.AddSwitchBreak(t.line);
    }
    void Swend(const Token& t) {
        if (!m_code.InSwitch())
            Fail(Problem::Ungrammatical, t.line, "swend");
        m_code.CloseSwitch(t.line);
    }

    // Goto and gosub differ only in the instruction. The target is an ordinary expression, so a
    // variable holding a label is accepted as well as "*name".
    void Jump(const Token& t, Op op) {
        const std::int32_t at = m_code.Emit(op, t.line);
        m_code.GiveArguments(at, ParseArguments());
        if (m_code.LacksFirstArgument(at))
            Fail(Problem::ArgumentLeftOut, t.line, t.text);
    }
    void Goto(const Token& t) { Jump(t, Op::Goto); }
    void Gosub(const Token& t) { Jump(t, Op::Gosub); }
    // on n goto *a, *b …: the n-th label, counted from 0; none when n is outside.
    void On(const Token& t) {
        // The mark is set before the number, so one list takes the number first and the labels
        // after it: "on n goto *a, *b" gives n, *a, *b. That is why the mark returned by
        // ParseArguments below is not used.
        const std::size_t which = m_code.Mark();
        m_code.Push(ParseExpression());
        const bool sub = IsWord(Peek(), "gosub");
        if (!sub && !IsWord(Peek(), "goto"))
            Fail(Problem::Ungrammatical, t.line, "on");
        ++m_pos;
        const std::int32_t at = m_code.Emit(sub ? Op::OnGosub : Op::OnGoto, t.line);
        ParseArguments();
        m_code.GiveArguments(at, which);
    }
    // onexit [goto|gosub] *label, or onexit 0 to end on a close again.
    void OnExit(const Token& t) {
        const bool sub = IsWord(Peek(), "gosub");
        if (sub || IsWord(Peek(), "goto"))
            ++m_pos;
        const std::int32_t at = m_code.Emit(Op::OnExit, t.line);
        // The step is 1 for gosub; it is 0 both for goto and when neither word is written.
        m_code.At(at).step = sub ? 1 : 0;
        m_code.GiveArguments(at, ParseArguments());
        if (m_code.LacksFirstArgument(at))
            Fail(Problem::ArgumentLeftOut, t.line, t.text);
    }
    void Return(const Token& t) {
        const std::int32_t at = m_code.Emit(Op::Return, t.line);
        m_code.GiveArguments(at, ParseArguments());
    }
    void End(const Token& t) {
        const std::int32_t at = m_code.Emit(Op::End, t.line);
        m_code.GiveArguments(at, ParseArguments());
    }
    void Stop(const Token& t) { m_code.Emit(Op::Stop, t.line); }

    // --- expressions ------------------------------------------------------

    // Returns where the arguments start among the nodes waiting.
    std::size_t ParseArguments() {
        const std::size_t mark = m_code.Mark();
        if (IsStatementEnd(Peek()) || Peek().kind == TokenKind::OpenBrace)
            return mark;
        for (;;) {
            // An empty place still counts, so later arguments keep their positions: "1,,3" gives
            // 1, omitted, 3, and "1," gives 1, omitted.
            if (Peek().kind == TokenKind::Comma || IsStatementEnd(Peek()))
                m_code.Push(Omitted());
            else
                m_code.Push(ParseExpression());
            if (Peek().kind != TokenKind::Comma)
                break;
            ++m_pos;
        }
        // Something other than a comma or an end after an argument, such as a second value with no
        // comma, stops the parse at that token.
        if (!IsStatementEnd(Peek()) && Peek().kind != TokenKind::OpenBrace)
            Fail(Problem::Ungrammatical, Peek().line, Peek().text);
        return mark;
    }

    // Operators are few and met at every other operand: each is looked up
    // once, and found again by its bytes packed into a number, among the
    // few a script uses, without hashing its text.
    std::optional<OperatorInfo> BinaryOperator(const std::string& text) {
        if (text.size() > sizeof(std::uint32_t))
            return FindBinaryOperator(text);
        // The bytes go in from the left, so "<=" becomes 0x3C3D. Four of them fill the number,
        // which is why a longer text is looked up directly above.
        std::uint32_t packed = 0;
        for (const char c : text)
            packed = packed << 8 | static_cast<unsigned char>(c);
        for (const auto& [bytes, info] : m_operators)
            if (bytes == packed)
                return info;
        // A text that is no binary operator is kept too, as an empty result, so it is not searched
        // for again.
        return m_operators.emplace_back(packed, FindBinaryOperator(text)).second;
    }

    // Reads operators by precedence: an operator weaker than the minimum is left for the caller's
    // loop, which gives the stronger ones their operands first.
    ParsedExpr ParseExpression(int minPrecedence = 0) {
        const Nested nested(*this, Peek().line);
        ParsedExpr left = ParseUnary();
        for (;;) {
            const Token& t = Peek();
            if (t.kind != TokenKind::Operator)
                return left;
            const auto info = BinaryOperator(t.text);
            if (!info || info->precedence < minPrecedence)
                return left;
            ++m_pos;
            // Asking for one level more makes equal operators group from the left: in "a - b - c"
            // the right side of the first minus stops at the second, giving (a - b) - c.
            const ParsedExpr right = ParseExpression(info->precedence + 1);
            ParsedExpr both;
            both.kind = ExprKind::Binary;
            both.op = info->op;
            Deepen(both, left, t.line);
            Deepen(both, right, t.line);
            left = m_code.Binary(both, left, right);
        }
    }

    // A sign takes just the operand after it, before any binary operator is looked at, so "-a * b"
    // is (-a) * b. A plus leaves no node behind.
    ParsedExpr ParseUnary() {
        const Token& t = Peek();
        const Nested nested(*this, t.line);
        if (t.Is(TokenKind::Operator, "-") || t.Is(TokenKind::Operator, "!")) {
            ++m_pos;
            const ParsedExpr inner = ParseUnary();
            ParsedExpr e;
            e.kind = t.text == "-"sv ? ExprKind::Negate : ExprKind::Not;
            Deepen(e, inner, t.line);
            return m_code.Unary(e, inner);
        }
        if (t.Is(TokenKind::Operator, "+")) {
            ++m_pos;
            return ParseUnary();
        }
        return ParsePrimary();
    }

    ParsedExpr ParsePrimary() {
        const Token& t = Peek();
        switch (t.kind) {
        case TokenKind::Integer:
            ++m_pos;
            return IntLiteral(static_cast<std::int32_t>(IntegerValue(t)));
        case TokenKind::Real: {
            ++m_pos;
            ParsedExpr e;
            e.type = ValueType::Double;
            e.d = std::strtod(t.text.c_str(), nullptr);
            return e;
        }
        case TokenKind::String:
            ++m_pos;
            return m_code.StringLiteral(t.text);
        case TokenKind::OpenParen: {
            ++m_pos;
            const ParsedExpr inner = ParseExpression();
            Expect(TokenKind::CloseParen, t);
            return inner;
        }
        case TokenKind::Operator:
            // Here an operand is due, so the star begins a label. A star after an operand is met
            // in ParseExpression's loop instead, as a multiplication.
            if (t.text == "*"sv && Peek(1).kind == TokenKind::Word) {
                m_pos += 2;
                return m_code.LabelValue(SplitName(m_t[m_pos - 1].text).base);
            }
            break;
        case TokenKind::Word: return Name();
        default: break;
        }
        Fail(Problem::Ungrammatical, t.line, t.text);
    }

    ParsedExpr Name() {
        const Token& t = Next();
        return Name(t, WordOf(t));
    }
    // Settles what a name means by the first match: parameter, member, external, system value,
    // built-in function, user function, system variable, the script's constant, standard constant,
    // and last a global variable. Changing the order changes which one hides another.
    ParsedExpr Name(const Token& t, Word& word) {
        const QualifiedName& name = word.name;
        const bool call = Peek().kind == TokenKind::OpenParen;
        // A name written with '@' passes by parameters and members, so a variable hidden by a
        // parameter can still be reached.
        if (!name.qualified && !m_locals.empty())
            if (const auto local = m_locals.find(name.base); local != m_locals.end())
                return Indexed(VariableScope::Local, local->second);
        if (!name.qualified && m_members)
            if (const auto member = m_members->find(name.base); member != m_members->end())
                return Indexed(VariableScope::Member, member->second);
        const HspName* known = word.known;
        if (word.external) {
            if (call)
                return Call(ExprKind::External, ExternalCall(t));
            ParsedExpr e;
            e.kind = ExprKind::External;
            e.function = ExternalCall(t);
            return e;
        }
        if (known && known->kind == NameKind::SystemValue) {
            ParsedExpr e;
            e.kind = ExprKind::SystemValue;
            e.function = known->id;
            return e;
        }
        // A bracket alone does not make a call: when no function has the name, control falls
        // through and the bracket is read as an index.
        if (call) {
            if (known && known->kind == NameKind::Function && known->id >= 0)
                return Call(ExprKind::Builtin, known->id);
            if (word.function >= 0)
                return Call(ExprKind::UserFunction, word.function);
            if (known && known->kind == NameKind::Function) {
                // Parses the arguments only to get past them; the result is dropped and a 0 takes
                // its place, so the rest of the expression can still be checked.
                Call(ExprKind::Builtin, known->id);
                Lacks(Problem::NotInRuntime, t);
                return IntLiteral(0);
            }
        }
        if (known && known->kind == NameKind::SystemVariable && known->id >= 0) {
            ParsedExpr e;
            e.kind = ExprKind::Builtin;
            e.function = known->id;
            return e;
        }
        // If the script has its own constant of this name, the lookup below uses that instead of
        // reporting the system variable.
        if (known && known->kind == NameKind::SystemVariable && !m_constants.count(name.base)) {
            Lacks(Problem::NotInRuntime, t);
            return IntLiteral(0);
        }
        if (const auto c = m_constants.find(name.base); c != m_constants.end())
            return m_code.Literal(c->second);
        if (word.standard)
            return m_code.Literal(*word.standard);
        return Indexed(VariableScope::Global, VariableSlot(word));
    }

    // A slot, once given, stays the name's: the word keeps it for the
    // module it was given in, and the key is built only for a new one.
    std::int32_t VariableSlot(Word& word) {
        const QualifiedName& name = word.name;
        // A name with '@' means the same variable everywhere, while a plain one depends on the
        // open module and must be looked up again when that has changed.
        if (word.slot >= 0 && (name.qualified || word.slotModule == m_module))
            return word.slot;
        const std::string& module = name.qualified ? name.module : m_module;
        // Inside module m, "x" and "x@m" both give the key "x@m" and share a slot. An empty module
        // gives the bare name, which is the global variable.
        std::string key = module.empty() ? name.base : name.base + "@" + module;
        auto slot = m_variables.find(key);
        if (slot == m_variables.end()) {
            std::vector<std::string>& names = m_code.Out().variableNames;
            // The slot is the variable's index in the list of names, so the size must be read
            // before the push below.
            slot = m_variables.emplace(key, static_cast<std::int32_t>(names.size())).first;
            names.push_back(std::move(key));
        }
        word.slot = slot->second;
        word.slotModule = m_module;
        return word.slot;
    }

    // What a word's spelling alone tells, worked out at its first use and
    // found again by the spelling: a script repeats its names all along.
    // The user commands are all known by then.
    Word& WordOf(const Token& t) {
        // The map keeps a view of the text, so the token must be one of m_t. A word of a temporary
        // copy would leave a key pointing at freed text.
        const auto [found, added] = m_words.try_emplace(t.text);
        Word& word = found->second;
        if (!added)
            return word;
        word.name = SplitName(t.text);
        word.known = FindHspName(word.name.base);
        if (const auto f = m_functionIndex.find(word.name.base); f != m_functionIndex.end())
            word.function = f->second;
        // A name the run-time carries out is its own, whoever declares it.
        const bool carriedOut = word.known && word.known->id >= 0;
        // A user command of the name comes before a declaration of an external one, and so does a
        // name the run-time has itself.
        word.external = word.function < 0 && !carriedOut &&
                        (m_externalNames.count(word.name.base) ||
                         (word.known && word.known->kind == NameKind::Command &&
                          std::find(std::begin(kComCommands), std::end(kComCommands), word.name.base) != std::end(kComCommands)));
        if (word.known && word.known->kind == NameKind::Statement)
            if (const ControlWord* control = FindControlWord(word.name.base))
                word.control = ParserOf(control->control);
        // Only standard constants are kept with the word. The script's own come and go with #const
        // lines and module ends, so Name looks them up each time.
        word.standard = FindStandardConstant(word.name.base);
        return word;
    }

    ParsedExpr Call(ExprKind kind, std::int32_t function) {
        const Token& open = Next();
        ParsedExpr e;
        e.kind = kind;
        e.function = function;
        const std::size_t mark = m_code.Mark();
        // "f()" has no arguments, but "f(,1)" has an omitted one and 1, and "f(1,)" has 1 and an
        // omitted one.
        if (Peek().kind != TokenKind::CloseParen) {
            for (;;) {
                if (Peek().kind == TokenKind::Comma || Peek().kind == TokenKind::CloseParen)
                    m_code.Push(Omitted());
                else
                    m_code.Push(ParseExpression());
                if (Peek().kind != TokenKind::Comma)
                    break;
                ++m_pos;
            }
        }
        Expect(TokenKind::CloseParen, open);
        // The depth is taken while the arguments are still waiting, before the next line hands
        // them to the call.
        Deepen(e, mark, open.line);
        m_code.GiveOperands(e, mark);
        return e;
    }

    // A variable with its indices: name(i, j) or name.i.j
    ParsedExpr Indexed(VariableScope scope, std::int32_t slot) {
        ParsedExpr e;
        e.kind = ExprKind::Variable;
        e.scope = scope;
        e.slot = slot;
        const std::size_t mark = m_code.Mark();
        if (Peek().kind == TokenKind::OpenParen) {
            const Token& open = Next();
            for (;;) {
                // Unlike a call's arguments, an index may not be left out: "a()" stops the parse
                // here.
                m_code.Push(ParseExpression());
                if (Peek().kind != TokenKind::Comma)
                    break;
                ++m_pos;
            }
            Expect(TokenKind::CloseParen, open);
            Deepen(e, mark, open.line);
            m_code.GiveOperands(e, mark);
            return e;
        }
        while (Peek().Is(TokenKind::Operator, ".")) {
            ++m_pos;
            const Token& t = Peek();
            if (t.kind == TokenKind::Integer) {
                ++m_pos;
                m_code.Push(IntLiteral(static_cast<std::int32_t>(IntegerValue(t))));
            } else if (t.kind == TokenKind::Word) {
                ++m_pos;
                const Word& word = WordOf(t);
                // A constant gives its value alone and takes no index of its own, so in "a.N.2"
                // the 2 goes on belonging to a.
                if (const auto c = m_constants.find(word.name.base); c != m_constants.end())
                    m_code.Push(m_code.Literal(c->second));
                else if (word.standard)
                    m_code.Push(m_code.Literal(*word.standard));
                else {
                    // Steps back because Name takes the word itself. It also takes the dots that
                    // follow: "a.i.j" with a variable i is a indexed by i.j, while "a.1.j" has the
                    // two indices 1 and j.
                    --m_pos;
                    // The name reads indices of its own, which nest without
                    // a bracket: counted like one.
                    const Nested nested(*this, t.line);
                    m_code.Push(Name());
                }
            } else if (t.kind == TokenKind::OpenParen) {
                ++m_pos;
                m_code.Push(ParseExpression());
                Expect(TokenKind::CloseParen, t);
            } else {
                Fail(Problem::Ungrammatical, t.line, ".");
            }
            // Only the index just pushed is measured, as the earlier ones were counted in their
            // own turns.
            Deepen(e, m_code.Last(), t.line);
        }
        // Also reached with nothing after the name, when the mark takes in no nodes and the
        // variable has no indices.
        m_code.GiveOperands(e, mark);
        return e;
    }

    // What lies past the last token: the end of the last line, so that a
    // statement cut off there is told at a line of the script.
    static Token PastTheEnd(const std::vector<Token>& tokens) {
        Token end;
        end.line = tokens.empty() ? 1 : std::max(1, tokens.back().line);
        return end;
    }

    const std::vector<Token>& m_t;
    // Read at every look at a token: kept, not worked out from the vector's ends.
    const std::size_t m_count = m_t.size();
    const Token m_end;
    std::size_t m_pos = 0;
    ProgramEmitter m_code;
    struct SpellingHash {
        std::size_t operator()(std::string_view text) const { return HashSpelling(text); }
    };
    // Keyed by views of the tokens' texts, which outlive the parser.
    std::unordered_map<std::string_view, Word, SpellingHash> m_words;
    // Keyed by the lower-case name with its module, unlike m_words, so spellings that differ only
    // in case meet in one slot.
    std::unordered_map<std::string, std::int32_t> m_variables;
    std::vector<std::pair<std::uint32_t, std::optional<OperatorInfo>>> m_operators;
    std::unordered_map<std::string, std::int32_t> m_functionIndex;
    // By function number, the parameters' names in order, empty where none was written.
    std::vector<std::vector<std::string>> m_paramNames;
    std::set<std::string> m_externalNames;                      // declared by #func, #cfunc and #comfunc
    std::unordered_map<std::string, std::int32_t> m_externalSlots;  // by the spelling of a call
    std::map<std::string, Value> m_constants;
    std::vector<std::pair<std::string, std::optional<Value>>> m_moduleConstants;  // the open module's own, and what they hid
    // Carried on from one #enum to the next; opening or closing a module does not set it back.
    std::int32_t m_nextEnum = 0;
    std::unordered_map<std::string, std::int32_t> m_locals;
    std::string m_module;
    std::int32_t m_anonymousModules = 0;
    // The index of the jump around the open module's code, or -1 when no module is open.
    std::int32_t m_moduleSkip = -1;
    std::int32_t m_function = -1;
    std::int32_t m_nextFunction = 0;
    // By module, the slots of its #module line's variables; those of the
    // running #modfunc's module, null outside one.
    std::vector<std::unordered_map<std::string, std::int32_t>> m_moduleMembers;
    const std::unordered_map<std::string, std::int32_t>* m_members = nullptr;
    // Belongs to the first pass; in the second the open module is m_module.
    std::int32_t m_declaringModule = -1;
    int m_nesting = 0;
};

}  // namespace

// Does not throw ParseStop to the caller. Problems come back in the result in both cases, so a
// caller must look at them before it uses the program.
ParsedProgram ParseProgram(const std::vector<Token>& tokens, const std::string& scriptName) {
    try {
        return Parser(tokens, scriptName).Run();
    } catch (const ParseStop& stop) {
        // Starts from an empty program: the code, warnings and problems gathered before the stop
        // go with the parser, and only the stop's problem is returned.
        ParsedProgram stopped;
        stopped.scriptName = scriptName;
        stopped.problems.push_back(stop.problem);
        return stopped;
    }
}
