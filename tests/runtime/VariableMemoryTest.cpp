// A variable's memory as peek, poke, bload and bsave see it.
#include <gtest/gtest.h>

#include "Variable.h"

namespace {

Variable StringBuffer(std::size_t size, const std::string& text) {
    Variable v;
    EXPECT_TRUE(v.Dimension(ValueType::Str, {1}, size));
    v.Store(0, Value::Str(text));
    return v;
}

TEST(VariableMemory, AZeroEndsAStringsTextAndKeepsTheBytesAfterIt) {
    Variable v = StringBuffer(16, "abcd");
    v.SetByte(0, 1, 0);
    EXPECT_EQ(v.At(0).s, "a");
    EXPECT_EQ(v.Byte(0, 2), 'c');
    EXPECT_EQ(v.Byte(0, 3), 'd');
    // Writing over the zero joins the text to the bytes that follow.
    v.SetByte(0, 1, 'X');
    EXPECT_EQ(v.At(0).s, "aXcd");
    // Past the text, a byte waits beyond the zero.
    v.SetByte(0, 6, 'z');
    EXPECT_EQ(v.At(0).s, "aXcd");
    v.SetByte(0, 5, 'y');
    v.SetByte(0, 4, 'x');
    EXPECT_EQ(v.At(0).s, "aXcdxyz");
}

TEST(VariableMemory, AssigningATextForgetsTheOldBytes) {
    Variable v = StringBuffer(16, "abcd");
    v.SetByte(0, 1, 0);
    v.Store(0, Value::Str("q"));
    EXPECT_EQ(v.Byte(0, 2), 0);
    EXPECT_EQ(v.Block(0), std::string("q") + std::string(15, '\0'));
}

TEST(VariableMemory, AStringsBufferIsWhatSdimAskedForOrWhatItHolds) {
    EXPECT_EQ(StringBuffer(16, "abc").BlockSize(0), 16u);
    EXPECT_EQ(StringBuffer(4, "abcdefgh").BlockSize(0), 9u);
    Variable v = StringBuffer(4, "");
    v.SetBlock(0, std::string("a\0b\0\0c", 6));
    EXPECT_EQ(v.At(0).s, "a");
    EXPECT_EQ(v.Block(0), std::string("a\0b\0\0c", 6));
    // Bytes past the end of the buffer are not written.
    v.SetByte(0, 100, 'x');
    EXPECT_EQ(v.Byte(0, 100), 0);
}

TEST(VariableMemory, ArraysAreTheirElementsLittleEndianFromTheElementOn) {
    Variable ints;
    ASSERT_TRUE(ints.Dimension(ValueType::Int, {3}));
    ints.Store(1, Value::Int(0x01020304));
    EXPECT_EQ(ints.BlockSize(0), 12u);
    EXPECT_EQ(ints.BlockSize(1), 8u);
    EXPECT_EQ(ints.Byte(0, 4), 0x04);
    EXPECT_EQ(ints.Byte(1, 3), 0x01);
    ints.SetByte(1, 7, 0x80);
    EXPECT_EQ(ints.At(2).i, static_cast<std::int32_t>(0x80000000u));

    Variable reals;
    ASSERT_TRUE(reals.Dimension(ValueType::Double, {2}));
    Variable copy;
    ASSERT_TRUE(copy.Dimension(ValueType::Double, {2}));
    reals.Store(1, Value::Double(-2.5));
    copy.SetBlock(0, reals.Block(0));
    EXPECT_EQ(copy.At(1).d, -2.5);
}

// A buffer filled byte after byte, as a script builds a file, takes a
// moment for each byte, whatever its size.
TEST(VariableMemory, FillingALargeBufferByteByByteStaysQuick) {
    constexpr std::size_t kSize = 1u << 20;
    Variable v = StringBuffer(kSize, "");
    for (std::size_t at = 0; at < kSize; ++at)
        v.SetByte(0, at, static_cast<std::uint8_t>('a' + at % 26));
    EXPECT_EQ(v.At(0).s.size(), kSize);
    for (std::size_t at = kSize; at-- > 0;)
        if (at % 4096 == 0)
            v.SetByte(0, at, 0);
    EXPECT_EQ(v.At(0).s, "");
}

}  // namespace
