/*
 * Checks building blocks of the run-time by calling them directly: value conversions, string
 * escapes, array offsets, division by a fixed number, WAV and PNG bytes, command-line options and
 * the object joined to an executable. Most inputs are small and made in memory, with results
 * worked out by hand; the divisor test instead compares two ways of dividing with each other. The
 * last test writes real files, in a temporary folder it removes when done. No test depends on
 * another having run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "ConstantDivisor.h"
#include "Operators.h"
#include "Image.h"
#include "PngFile.h"
#include "ProgramParser.h"
#include "RunOptions.h"
#include "Standalone.h"
#include "Value.h"
#include "Variable.h"
#include "WaveFile.h"

namespace {

// A string gives the number it starts with: blanks before it are skipped, "$" begins a hexadecimal
// one, reading stops at the first character that does not belong, and no number at all is 0.
// Doubles lose their fraction toward zero, so -2.7 gives -2 and not -3.
TEST(Value, ConversionsAsHspMakesThem) {
    EXPECT_EQ(ToStr(Value::Double(1.5)), "1.500000");
    EXPECT_EQ(ToInt(Value::Str("$ff")), 255);
    EXPECT_EQ(ToInt(Value::Str("  42xyz")), 42);
    EXPECT_EQ(ToInt(Value::Str("")), 0);
    EXPECT_EQ(ToInt(Value::Double(-2.7)), -2);
    EXPECT_EQ(ToInt(Value::Double(1e300)), 2147483647) << "saturates instead of being undefined";
    EXPECT_DOUBLE_EQ(ToDouble(Value::Str("2.25")), 2.25);
}

// An escaped n becomes two bytes, carriage return and line feed; the other escapes here become one
// byte each.
TEST(Strings, EscapesAreWorkedOutButNotInsideTwoByteCharacters) {
    EXPECT_EQ(Unescape("a\\nb\\t\\\\\\\""), "a\r\nb\t\\\"");
    // The second byte of 表 (0x95 0x5C) is a backslash that escapes nothing.
    EXPECT_EQ(Unescape("\x95\x5cn"), "\x95\x5cn");
    EXPECT_EQ(Unescape("end\\"), "end\\") << "a lone backslash at the end stays";
}

// A string is refused at element 2 of an int array but taken at element 0, where the three ints
// give way to a single string.
TEST(Variable, StoringAnotherTypeAtTheFirstElementRetypesTheVariable) {
    Variable v;
    v.Dimension(ValueType::Int, {3});
    EXPECT_FALSE(v.Store(2, Value::Str("x")));
    EXPECT_TRUE(v.Store(0, Value::Str("x")));
    EXPECT_EQ(v.Type(), ValueType::Str);
    EXPECT_EQ(v.Length(), 1u);
}

TEST(Variable, OnlyOneDimensionalArraysGrowAndOnlyWhenWritten) {
    Variable v;
    EXPECT_FALSE(v.Offset({1}));
    // Writing at index 4 makes the array 5 long, while reading past the end, as above, gives no
    // offset.
    EXPECT_EQ(v.OffsetForWrite({4}), std::optional<std::size_t>(4));
    EXPECT_EQ(v.Length(), 5u);
    Variable grid;
    grid.Dimension(ValueType::Int, {2, 3});
    // The first index runs fastest: in a 2 by 3 array {1, 2} lies at 1 + 2 * 2 = 5, the last
    // element.
    EXPECT_EQ(grid.Offset({1, 2}), std::optional<std::size_t>(5));
    // Index 2 is outside a first dimension of 2. Growing it would move the elements behind it, so
    // more than one dimension means no growth, and a third index is refused as well.
    EXPECT_FALSE(grid.OffsetForWrite({2, 0}));
    EXPECT_FALSE(grid.Offset({0, 0, 1}));
    EXPECT_FALSE(v.OffsetForWrite({-1}));
    EXPECT_FALSE(v.OffsetForWrite({1 << 30})) << "a wild index is refused, not allocated";
    // 65536 * 65536 is 2 to the 32nd, which is 0 in 32 bits; a size worked out that narrowly would
    // look harmless.
    EXPECT_FALSE(grid.Dimension(ValueType::Int, {65536, 65536}));
    EXPECT_EQ(grid.Offset({1, 2}), std::optional<std::size_t>(5)) << "and the variable stays as it was";
}

// A division by a number the script wrote is a multiplication worked out
// beforehand; it agrees with the ints' division at their edges and between.
TEST(ConstantDivisor, AgreesWithTheIntsDivision) {
    // The same list gives both divisors and dividends, so each edge value also meets the others.
    std::vector<std::int32_t> numbers = {INT32_MIN, INT32_MIN + 1, -65537, -65536, -641, -10, -7, -3, -2, -1, 0, 1, 2, 3,
                                         6, 7, 10, 641, 65535, 65536, 1 << 30, INT32_MAX - 1, INT32_MAX};
    std::mt19937 random(7);
    // The shift by 0 to 30 bits spreads the numbers over all magnitudes; unshifted, nearly all
    // would be huge and most quotients tiny. The fixed seed makes a failure repeat.
    for (int i = 0; i < 300; ++i)
        numbers.push_back(static_cast<std::int32_t>(random()) >> (i % 31));
    for (std::int32_t divisor : numbers) {
        if (!ConstantDivisor::Suits(divisor))
            continue;
        const ConstantDivisor by(divisor);
        for (std::int32_t dividend : numbers) {
            std::int32_t quotient = 0, remainder = 0;
            // ApplyInt must succeed for each pair, so Suits may accept only divisors that can
            // divide the whole list, INT32_MIN included.
            ASSERT_TRUE(ApplyInt(BinaryOp::Div, dividend, divisor, quotient) && ApplyInt(BinaryOp::Mod, dividend, divisor, remainder));
            ASSERT_EQ(by.Quotient(dividend), quotient) << dividend << " / " << divisor;
            ASSERT_EQ(by.Remainder(dividend), remainder) << dividend << " \\ " << divisor;
        }
    }
}

// Lowest byte first, as WAV files store numbers: Le(1000, 2) is E8 03. At most four bytes, since a
// shift by 32 would be undefined.
std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// The smallest WAV: a 16-byte fmt chunk, then the data. Stereo at 16 bits gives 22050 * 2 * 16 / 8
// = 88200 bytes a second and 4 a frame. The RIFF size counts from "WAVE" on, 36 plus the data.
// Format 1 is PCM, 3 floating point.
std::string Wave(unsigned channels, unsigned bits, const std::string& data, unsigned format = 1) {
    const std::string fmt = Le(format, 2) + Le(channels, 2) + Le(22050, 4) + Le(22050 * channels * bits / 8, 4) +
                            Le(channels * bits / 8, 2) + Le(bits, 2);
    const std::string body = "WAVE" + std::string("fmt ") + Le(16, 4) + fmt + "data" + Le(static_cast<std::uint32_t>(data.size()), 4) + data;
    return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(Wav, SixteenAndEightBitPcm) {
    const auto s16 = DecodeWav(Wave(2, 16, Le(1000, 2) + Le(static_cast<std::uint16_t>(-1000), 2)));
    ASSERT_TRUE(s16);
    EXPECT_EQ(s16->channels, 2u);
    EXPECT_EQ(s16->sampleRate, 22050u);
    EXPECT_EQ(s16->samples, (std::vector<std::int16_t>{1000, -1000}));
    // Samples of 8 bits are unsigned with silence at 0x80, and come out as (byte - 128) * 256:
    // 0xFF gives 32512 and 0x00 gives -32768.
    const auto s8 = DecodeWav(Wave(1, 8, std::string{'\x80', '\xff', '\x00'}));
    ASSERT_TRUE(s8);
    EXPECT_EQ(s8->samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(Wav, OtherFilesPlayNothing) {
    EXPECT_FALSE(DecodeWav("ID3\x03\x00 an mp3 file"));
    EXPECT_FALSE(DecodeWav(Wave(1, 16, "abcd", 3))) << "floating-point samples";
    EXPECT_FALSE(DecodeWav(Wave(1, 24, "abc")));
    std::string cut = Wave(1, 16, "abcdefgh");
    // Takes away half of the 8 data bytes while the chunk's header still promises all of them.
    cut.resize(cut.size() - 4);
    EXPECT_FALSE(DecodeWav(cut)) << "a data chunk longer than the file";
    EXPECT_FALSE(DecodeWav(""));
}

TEST(Png, SignatureHeaderAndChecksums) {
    Image image;
    image.Resize(3, 2, {10, 20, 30});
    const std::string png = EncodePng(image.width, image.height, PngPixels::Rgb, image.rgb.data());
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The first chunk follows the 8-byte signature: length at 8, name at 12, then width 3 and
    // height 2, highest byte first. The strings get explicit lengths because of their zero bytes.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\3\0\0\0\2", 8));
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
}

TEST(RunOptions, TheTestModeAndItsKeys) {
    std::string problem;
    // Repeated --keys add up, and "+" joins keys held together: 37 and 0x27, which is 39, both in
    // frame 5. A range includes its last frame, so VK_UP is held in 299 but not in 300. Shots keep
    // the order given, and only the first colon of "6:c:/b.png" separates frame from file.
    const auto o = ParseRunOptions({"obj", "--frames", "300", "--keys", "0-299:VK_UP", "--keys", "5:37+0x27", "--state", "s.json",
                                    "--screenshot", "s.png", "--shot", "12:a.png", "--shot", "6:c:/b.png", "--trace", "t.jsonl"},
                                   problem);
    ASSERT_TRUE(o) << problem;
    EXPECT_TRUE(o->testMode);
    EXPECT_EQ(o->frames, 300);
    EXPECT_EQ(o->stateFile, "s.json");
    ASSERT_EQ(o->shots.size(), 2u);
    EXPECT_EQ(o->shots[0].frame, 12);
    EXPECT_EQ(o->shots[0].file, "a.png");
    EXPECT_EQ(o->shots[1].frame, 6);
    EXPECT_EQ(o->shots[1].file, "c:/b.png");
    EXPECT_TRUE(KeyHeld(o->keys, 0, 0x26));
    EXPECT_TRUE(KeyHeld(o->keys, 299, 0x26));
    EXPECT_FALSE(KeyHeld(o->keys, 300, 0x26));
    EXPECT_TRUE(KeyHeld(o->keys, 5, 37));
    EXPECT_TRUE(KeyHeld(o->keys, 5, 39));
    EXPECT_FALSE(KeyHeld(o->keys, 4, 37));
}

TEST(RunOptions, TheBridgesCommandLineOpensAWindow) {
    std::string problem;
    const auto o = ParseRunOptions({"obj"}, problem);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->testMode);
    EXPECT_EQ(o->objectFile, "obj");
    EXPECT_EQ(ParseRunOptions({}, problem)->objectFile, "obj");
}

TEST(RunOptions, WhatIsNotUnderstood) {
    // Besides malformed numbers, ranges and keys, this covers --state and --shot without --frames,
    // a second object file and an unknown option. The problem string is new for each, so an
    // earlier message cannot stand in for a missing one.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "-3"}, {"--frames", "ten"}, {"--frames", "3", "--keys", "4-2:38"},
             {"--frames", "3", "--keys", "1:VK_NOSUCH"}, {"--frames", "3", "--keys", "1:300"}, {"--state", "s.json"},
             {"--frames", "3", "--shot", "5"}, {"--frames", "3", "--shot", "x:a.png"}, {"--frames", "3", "--shot", "5:"},
             {"--shot", "5:a.png"}, {"a", "b"}, {"--colour", "red"}}) {
        std::string problem;
        EXPECT_FALSE(ParseRunOptions(args, problem)) << args[0];
        EXPECT_FALSE(problem.empty());
    }
}

TEST(Standalone, TheObjectTravelsBehindTheProgram) {
    const std::string made = AppendObject("PROGRAM", "OBJECT");
    EXPECT_EQ(made.substr(0, 13), "PROGRAMOBJECT");
    EXPECT_EQ(AppendedObject(made), std::optional<std::string>("OBJECT"));
    EXPECT_FALSE(AppendedObject("PROGRAM"));
    EXPECT_FALSE(AppendedObject(""));
    std::string lying = AppendObject("P", "OBJECT");
    // Index 7 is the trailer's first byte, behind the 1 byte of "P" and the 6 of "OBJECT".
    lying[7] = '\x7f';  // a length larger than what comes before the trailer
    EXPECT_FALSE(AppendedObject(lying));
}

TEST(Standalone, MakingFromFilesReplacesAnObjectTheProgramCarries) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumo_standalone_test";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it.
    auto write = [&](const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; };
    auto read = [&](const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    write("runtime", AppendObject("RUNTIME", "OLD"));
    write("start.ax", "NEW");
    ASSERT_TRUE(MakeStandaloneExecutable((dir / "runtime").string(), (dir / "start.ax").string(), (dir / "out.exe").string()));
    // Exactly what joining NEW to the bare RUNTIME gives: OLD and its trailer must be gone, not
    // buried in between.
    EXPECT_EQ(read("out.exe"), AppendObject("RUNTIME", "NEW"));
    EXPECT_EQ(ReadAppendedObject((dir / "out.exe").string()), std::optional<std::string>("NEW"));
    EXPECT_NE(std::filesystem::status(dir / "out.exe").permissions() & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    // With no object to read, the call fails and must leave no output file behind.
    EXPECT_FALSE(MakeStandaloneExecutable((dir / "runtime").string(), (dir / "missing.ax").string(), (dir / "none.exe").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.exe"));
    std::filesystem::remove_all(dir);
}

}  // namespace
