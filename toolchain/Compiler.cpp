#include "Compiler.h"

#include <algorithm>
#include <set>

#include "Lexer.h"
#include "ObjectFile.h"
#include "StatementChecker.h"

namespace {

bool Active(const Preprocessed& pre, std::int32_t line) {
    return line < 0 || static_cast<std::size_t>(line) >= pre.activeLines.size() ||
           pre.activeLines[static_cast<std::size_t>(line)];
}

ObjectCode BuildObject(std::vector<Token> tokens, const std::string& runtime, const std::string& reference) {
    ObjectCode object;
    object.tokens = std::move(tokens);
    object.runtime = runtime;
    object.reference = reference;
    const std::vector<Token>& t = object.tokens;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const bool atStart = i == 0 || t[i - 1].kind == TokenKind::EndOfLine || t[i - 1].kind == TokenKind::Colon ||
                             t[i - 1].kind == TokenKind::OpenBrace || t[i - 1].kind == TokenKind::CloseBrace;
        if (atStart && t[i].Is(TokenKind::Operator, "*") && t[i + 1].kind == TokenKind::Word && t[i].End() == t[i + 1].offset)
            object.labels.push_back({t[i + 1].text, static_cast<std::uint32_t>(i)});
    }
    return object;
}

}  // namespace

CompileOutput CompileSource(const std::string& source, const std::string& referenceName, const IncludeReader& readInclude) {
    LexedSource lexed = Lex(source);
    Preprocessed pre = Preprocess(lexed, readInclude);

    CompileOutput out;
    for (const Diagnostic& problem : lexed.problems)
        if (Active(pre, problem.line))
            out.problems.push_back(problem);
    out.problems.insert(out.problems.end(), pre.problems.begin(), pre.problems.end());

    // Lines that a condition turns off are gone for the checker and the object.
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < lexed.tokens.size(); ++i) {
        Token& token = lexed.tokens[i];
        if (!Active(pre, token.line) && token.kind != TokenKind::EndOfLine)
            continue;
        if (keptCount != i)
            lexed.tokens[keptCount] = std::move(token);
        ++keptCount;
    }
    lexed.tokens.resize(keptCount);
    // A line with a full-width slip is named for that slip alone: what the
    // checker makes of its rewritten characters would only confuse.
    std::set<std::int32_t> slipLines;
    for (const Diagnostic& problem : out.problems)
        if (problem.problem == Problem::FullWidthSpace || problem.problem == Problem::FullWidthCharacter)
            slipLines.insert(problem.line);
    for (const Diagnostic& problem : CheckStatements(lexed.tokens, pre.names))
        if (!slipLines.count(problem.line))
            out.problems.push_back(problem);
    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });

    out.runtime = pre.runtime;
    if (out.problems.empty())
        out.object = WriteObject(BuildObject(std::move(lexed.tokens), pre.runtime, referenceName));
    return out;
}
