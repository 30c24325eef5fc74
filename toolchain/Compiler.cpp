#include "Compiler.h"

#include <algorithm>
#include <set>

#include "Lexer.h"
#include "Macros.h"
#include "ObjectFile.h"
#include "ProgramParser.h"
#include "StatementChecker.h"

namespace {

bool Active(const Preprocessed& pre, std::int32_t line) {
    return line < 0 || static_cast<std::size_t>(line) >= pre.activeLines.size() ||
           pre.activeLines[static_cast<std::size_t>(line)];
}

// Lines that a condition turns off are gone for the checker and the parser.
void KeepActive(const Preprocessed& pre, std::vector<Token>& tokens) {
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (!Active(pre, token.line) && token.kind != TokenKind::EndOfLine)
            continue;
        if (keptCount != i)
            tokens[keptCount] = std::move(token);
        ++keptCount;
    }
    tokens.resize(keptCount);
}

// The tokens of the lines that are on, their macros put in. Most scripts
// turn no line off: their tokens are not looked through, and the lexer's
// index of them still holds.
ExpandedSource Expand(const Preprocessed& pre, LexedSource lexed) {
    if (std::find(pre.activeLines.begin(), pre.activeLines.end(), false) == pre.activeLines.end())
        return ExpandMacros(std::move(lexed.tokens), pre.names.headerDefines, lexed.index);
    KeepActive(pre, lexed.tokens);
    return ExpandMacros(std::move(lexed.tokens), pre.names.headerDefines);
}

// The lines counted through the included files, back to each file's own.
void PlaceInFiles(const std::vector<IncludedFile>& includes, std::vector<Diagnostic>& problems) {
    std::stable_sort(problems.begin(), problems.end(), [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    if (includes.empty())
        return;
    for (Diagnostic& problem : problems) {
        SourcePlace place = PlaceOfLine(includes, problem.line);
        problem.file = std::move(place.file);
        problem.line = place.line;
    }
}

}  // namespace

CompileOutput CompileSource(const std::string& source, const std::string& referenceName, const IncludeReader& readInclude) {
    LexedSource lexed = Lex(source);
    Preprocessed pre = Preprocess(lexed, readInclude);

    CompileOutput out;
    for (const Diagnostic& problem : lexed.problems)
        if (Active(pre, problem.line))
            (IsWarning(problem.problem) ? out.warnings : out.problems).push_back(problem);
    out.problems.insert(out.problems.end(), pre.problems.begin(), pre.problems.end());

    ExpandedSource expanded = Expand(pre, std::move(lexed));
    out.problems.insert(out.problems.end(), expanded.problems.begin(), expanded.problems.end());
    // A line with a full-width slip is named for that slip alone: what the
    // checker makes of its rewritten characters would only confuse.
    std::set<std::int32_t> slipLines;
    for (const Diagnostic& problem : out.problems)
        if (problem.problem == Problem::FullWidthSpace || problem.problem == Problem::FullWidthCharacter)
            slipLines.insert(problem.line);
    for (const Diagnostic& problem : CheckStatements(expanded.tokens, pre.names))
        if (!slipLines.count(problem.line))
            out.problems.push_back(problem);

    out.runtime = pre.runtime;
    if (out.problems.empty()) {
        ParsedProgram parsed = ParseProgram(expanded.tokens, referenceName);
        parsed.includes = pre.includes;
        out.problems = std::move(parsed.problems);
        out.warnings.insert(out.warnings.end(), parsed.warnings.begin(), parsed.warnings.end());
        if (out.problems.empty())
            out.object = WriteObject(parsed, pre.runtime);
    }
    // A compile that fails is told by its errors alone.
    if (!out.problems.empty())
        out.warnings.clear();
    PlaceInFiles(pre.includes, out.problems);
    PlaceInFiles(pre.includes, out.warnings);
    return out;
}

Program CompileProgram(const std::string& source, const std::string& referenceName) {
    LexedSource lexed = Lex(source);
    const Preprocessed pre = Preprocess(lexed, [](const std::string&) { return std::nullopt; });
    // Nothing is read beside the script: its code must not run without the
    // code it includes.
    for (const Diagnostic& problem : pre.problems)
        if (problem.problem == Problem::IncludeNotFound)
            throw CompileFailure{problem};
    const ExpandedSource expanded = Expand(pre, std::move(lexed));
    ParsedProgram parsed = ParseProgram(expanded.tokens, referenceName);
    if (!parsed.problems.empty())
        throw CompileFailure{parsed.problems.front()};
    return ToProgram(parsed);
}
