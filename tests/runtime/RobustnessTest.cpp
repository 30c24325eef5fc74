/*
 * Feeds the loading path with input no sensible script would give. One test strings random tokens
 * together, expands macros, parses them, writes the object, reads it back and runs it on a quiet
 * host; the other cuts a sound object at each length past its magic and expects a refusal. The
 * random engine is passed by reference through the draws, together with a flag telling whether the
 * program could loop and so must not be run.
 */
#include <gtest/gtest.h>

#include <random>

#include "Macros.h"
#include "ObjectFile.h"
#include "ProgramParser.h"
#include "ScriptRunner.h"
#include "ScriptSource.h"

namespace {

// Scripts of random tokens, as a damaged or hostile object file could hold:
// each either loads or is refused with a message, and one that loads runs
// to its end or to a fault. Without backward jumps every run ends.
Token Random(std::mt19937& random, bool& jumpsBack) {
    // The name f stands here as well as in two of the directives, so a random program can both
    // define and call it.
    static const char* const kWords[] = {"mes", "a", "b", "if", "else", "switch", "case", "default", "swbreak", "swend",
                                         "break", "return", "end", "stop", "dim", "sdim", "cnt", "rnd", "int", "str",
                                         "strlen", "length", "E3DSigLoad", "E3DSetPos", "E3DRender", "f", "x@", "mmplay"};
    // Kept apart from the other words because these can send a run backwards; drawing one marks
    // the whole program.
    static const char* const kBackward[] = {"goto", "gosub", "loop", "repeat", "wend", "while", "until", "do", "next", "for",
                                            "foreach", "continue"};
    static const char* const kOperators[] = {"+", "-", "*", "/", "\\", "=", "==", "!", "<", ">=", "&&", "|", ".", "++", "+="};
    static const char* const kDirectives[] = {"module", "module m", "global", "deffunc f int p, var q", "defcfunc f str s",
                                              "const C 3", "define D a", "include \"x.as\""};
    Token t;
    t.line = 1;
    // Thirteen equal chances: plain words get three and operators two, so that statements come
    // about often enough; the remaining kinds get one each.
    switch (std::uniform_int_distribution<int>(0, 12)(random)) {
    case 0: case 1: case 2:
        t.kind = TokenKind::Word;
        t.text = kWords[std::uniform_int_distribution<std::size_t>(0, std::size(kWords) - 1)(random)];
        break;
    case 3:
        t.kind = TokenKind::Word;
        t.text = kBackward[std::uniform_int_distribution<std::size_t>(0, std::size(kBackward) - 1)(random)];
        // Only ever set here; the caller clears it before each program.
        jumpsBack = true;
        break;
    case 4: t.kind = TokenKind::Integer; t.text = std::to_string(std::uniform_int_distribution<int>(0, 300)(random)); break;
    // A string ending in a lone backslash, the edge case for working out escapes.
    case 5: t.kind = TokenKind::String; t.text = "s\\"; break;
    case 6: case 7:
        t.kind = TokenKind::Operator;
        t.text = kOperators[std::uniform_int_distribution<std::size_t>(0, std::size(kOperators) - 1)(random)];
        break;
    case 8: t.kind = TokenKind::Comma; break;
    case 9: t.kind = std::bernoulli_distribution(0.5)(random) ? TokenKind::OpenParen : TokenKind::CloseParen; break;
    case 10: t.kind = std::bernoulli_distribution(0.5)(random) ? TokenKind::OpenBrace : TokenKind::CloseBrace; break;
    case 11: t.kind = std::bernoulli_distribution(0.5)(random) ? TokenKind::Colon : TokenKind::EndOfLine; break;
    default:
        t.kind = TokenKind::Directive;
        t.text = kDirectives[std::uniform_int_distribution<std::size_t>(0, std::size(kDirectives) - 1)(random)];
        break;
    }
    return t;
}

TEST(Robustness, RandomTokensLoadOrAreRefusedAndRunToAnEnd) {
    // The fixed seed makes a run repeatable with the same standard library; the distributions may
    // draw differently in another.
    std::mt19937 random(8);
    int loaded = 0, ran = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<Token> tokens;
        bool jumpsBack = false;
        const int n = std::uniform_int_distribution<int>(1, 40)(random);
        for (int k = 0; k < n; ++k)
            tokens.push_back(Random(random, jumpsBack));
        // A default-made token closes the list, behind whatever was drawn last.
        tokens.push_back(Token{});
        try {
            const ParsedProgram parsed = ParseProgram(ExpandMacros(tokens, {}).tokens, "fuzz");
            // Refusal with a message is a good outcome, so the program is passed over without
            // being counted.
            if (!parsed.problems.empty())
                continue;
            ++loaded;
            // Whatever the compiler makes, the run-time's reader takes back whole,
            // and the program as the run-time holds it writes the same bytes.
            const std::string bytes = WriteObject(parsed, "");
            // Writes the object twice, from the parser's result and from the run-time's form of
            // it. Equal bytes show that the conversion drops nothing the file keeps.
            ASSERT_EQ(bytes, WriteObject({ToProgram(parsed), ""}));
            const std::optional<ObjectCode> object = ReadObject(bytes);
            ASSERT_TRUE(object);
            const Program& program = object->program;
            // Such a program might never end, so it is left out only now, after its object has
            // been written and read back.
            if (jumpsBack)
                continue;
            QuietHost host;
            Machine machine(host);
            machine.canvas.Resize(32, 24, {});
            // One depth entry for each of the canvas's 32 * 24 = 768 pixels, as the random words
            // include E3DRender.
            machine.depth.assign(32 * 24, 0);
            Interpreter(program, machine).Run();
            ++ran;
        } catch (const RuntimeError& error) {
            // A RuntimeError is an allowed end as long as its line is not negative. It skips the
            // count of runs; an exception of another type would fail the test.
            EXPECT_GE(error.line, 0);
        }
    }
    // Without these floors the test would still pass if nearly all of the 20000 programs were
    // refused and nothing was run.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(ran, 50);
}

// An object cut short anywhere is refused as a whole by the run-time's
// reader, never half read.
TEST(Robustness, AnObjectCutShortAnywhereIsRefused) {
    const std::string object =
        WriteObject({CompileProgram("#module m\n#deffunc f int a\nmes a\nreturn\n#global\n*top\nf 1\n"
                                    "repeat 2 : if cnt : goto *top\nloop\nswitch 1 : case 1 : swbreak : swend",
                                    "cut.hsp"),
                     ""});
    // The whole object has to load first, or the refusals below would prove nothing.
    ASSERT_TRUE(ReadScript(object, "cut.hsp"));
    // Starting at the magic's size, each piece still begins like an object and must be refused for
    // what it lacks.
    for (std::size_t size = sizeof kObjectMagic; size < object.size(); ++size)
        EXPECT_FALSE(ReadScript(object.substr(0, size), "cut.hsp")) << "cut at " << size;
}

}  // namespace
