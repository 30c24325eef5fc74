/*
 * Builds the call tip for a command and the completion list for a half-typed name. The tip is a
 * lookup in the command reference; the list joins the fixed names with those found by lexing the
 * whole script anew on each call. Names are compared by their NameKey, but returned in the
 * spelling they were written in.
 */
#include "ScriptHints.h"

#include <algorithm>
#include <optional>

#include "CommandReference.h"
#include "Cp932Text.h"
#include "HspNames.h"
#include "Lexer.h"
#include "Names.h"

namespace {

// `typedKey` must already have been through NameKey, as only the name is converted here. An empty
// key matches every name.
bool StartsWithKey(const std::string& name, const std::string& typedKey) {
    return NameKey(name).compare(0, typedKey.size(), typedKey) == 0;
}

// The script's own names, as the compiler's lexer reads them: a label is a
// '*' and a name opening a line; a function of its own a '#deffunc' or
// '#defcfunc' line's first word.
std::vector<std::string> OwnNames(const std::string& utf8Script) {
    // The lexer is given code page 932, so the names are turned back into UTF-8 at the end; one
    // that cannot be converted keeps its bytes.
    const LexedSource lexed = Lex(Utf8ToCp932Lossy(utf8Script));
    const std::vector<Token>& tokens = lexed.tokens;
    std::vector<std::string> names;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const bool lineStart = i == 0 || tokens[i - 1].kind == TokenKind::EndOfLine;
        if (lineStart && tokens[i].Is(TokenKind::Operator, "*") && tokens[i + 1].kind == TokenKind::Word)
            names.push_back(tokens[i + 1].text);
    }
    for (const std::size_t at : lexed.index.directives) {
        const std::string& text = tokens[at].text;
        for (const char* keyword : {"deffunc", "defcfunc"}) {
            const std::string k = keyword;
            // A longer word such as "deffuncs" is refused by the character after the keyword. For
            // "deffunc  foo int", `from` is 9 and `to` is 12, which gives "foo".
            if (NameKey(text.substr(0, k.size())) != k || text.size() <= k.size() || text[k.size()] > ' ')
                continue;
            const std::size_t from = text.find_first_not_of(" \t", k.size());
            const std::size_t to = text.find_first_of(" \t(", from);
            if (from != std::string::npos)
                names.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        }
    }
    for (std::string& name : names)
        name = Cp932ToUtf8(name).value_or(name);
    return names;
}

}  // namespace

std::string CallTipOf(const std::string& name) {
    const CommandReference* reference = FindCommandReference(name);
    if (!reference)
        return {};
    const std::string parameters = reference->parameters;
    // Parameters that open with a bracket follow the name directly, and a name without parameters
    // gets no trailing space.
    const std::string separator = parameters.empty() || parameters.front() == '(' ? "" : " ";
    return std::string(reference->name) + separator + parameters + "\n" + reference->description;
}

std::vector<std::string> CompletionsOf(const std::string& typed, const std::string& utf8Script) {
    const std::string key = NameKey(typed);
    std::vector<std::string> words;
    for (const HspName& name : HspNames())
        if (StartsWithKey(name.spelling, key))
            words.push_back(name.spelling);
    // An own name already typed in full is left out, since completing it would add nothing.
    for (const std::string& own : OwnNames(utf8Script))
        if (StartsWithKey(own, key) && NameKey(own) != key)
            words.push_back(own);
    const auto byKey = [](const std::string& a, const std::string& b) {
        // Spelling breaks the tie between equal keys, so the one kept below does not depend on the
        // order in the script.
        return NameKey(a) != NameKey(b) ? NameKey(a) < NameKey(b) : a < b;
    };
    std::sort(words.begin(), words.end(), byKey);
    words.erase(std::unique(words.begin(), words.end(),
                            [](const std::string& a, const std::string& b) { return NameKey(a) == NameKey(b); }),
                words.end());
    return words;
}
