#include "Compiler.h"

#include <algorithm>

#include "Lexer.h"
#include "ObjectFile.h"
#include "StatementChecker.h"

namespace {

bool Active(const Preprocessed& pre, std::int32_t line) {
    return line < 0 || static_cast<std::size_t>(line) >= pre.activeLines.size() ||
           pre.activeLines[static_cast<std::size_t>(line)];
}

ObjectCode BuildObject(const std::vector<Token>& tokens, const std::string& runtime, const std::string& reference) {
    ObjectCode object;
    object.tokens = tokens;
    object.runtime = runtime;
    object.reference = reference;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const bool atStart = i == 0 || tokens[i - 1].kind == TokenKind::EndOfLine || tokens[i - 1].kind == TokenKind::Colon ||
                             tokens[i - 1].kind == TokenKind::OpenBrace || tokens[i - 1].kind == TokenKind::CloseBrace;
        if (atStart && tokens[i].Is(TokenKind::Operator, "*") && tokens[i + 1].kind == TokenKind::Word &&
            tokens[i].End() == tokens[i + 1].offset)
            object.labels.push_back({tokens[i + 1].text, static_cast<std::uint32_t>(i)});
    }
    return object;
}

}  // namespace

CompileOutput CompileSource(const std::string& source, const std::string& referenceName, const IncludeReader& readInclude) {
    const LexedSource lexed = Lex(source);
    Preprocessed pre = Preprocess(lexed, readInclude);

    CompileOutput out;
    for (const Diagnostic& problem : lexed.problems)
        if (Active(pre, problem.line))
            out.problems.push_back(problem);
    out.problems.insert(out.problems.end(), pre.problems.begin(), pre.problems.end());

    // The object keeps the '#' lines for the run-time; the checker sees statements only.
    std::vector<Token> kept;
    std::vector<Token> statements;
    for (const Token& token : lexed.tokens) {
        if (!Active(pre, token.line) && token.kind != TokenKind::EndOfLine)
            continue;
        kept.push_back(token);
        if (token.kind != TokenKind::Directive)
            statements.push_back(token);
    }
    const std::vector<Diagnostic> checked = CheckStatements(statements, pre.names);
    out.problems.insert(out.problems.end(), checked.begin(), checked.end());
    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });

    out.runtime = pre.runtime;
    if (out.problems.empty())
        out.object = WriteObject(BuildObject(kept, pre.runtime, referenceName));
    return out;
}
