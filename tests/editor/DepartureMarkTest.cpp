#include <gtest/gtest.h>

#include "DepartureMark.h"

// Found by argument-dependent lookup, so beside LineMark's own namespace.
bool operator==(const LineMark& a, const LineMark& b) { return a.line == b.line && a.kind == b.kind; }

namespace {

// The check moves or takes away its own mark; the compiler's marks stay.
TEST(DepartureMark, SetsAndClearsOnlyItsOwnKind) {
    const LineMarks errors{{3, LineMarkKind::CompileError}, {9, LineMarkKind::CompileError}};
    const LineMarks marked = WithDepartureMark(errors, 26);
    EXPECT_EQ(marked, (LineMarks{{3, LineMarkKind::CompileError}, {9, LineMarkKind::CompileError}, {26, LineMarkKind::Departure}}));
    EXPECT_EQ(WithDepartureMark(marked, 40),
              (LineMarks{{3, LineMarkKind::CompileError}, {9, LineMarkKind::CompileError}, {40, LineMarkKind::Departure}}));
    EXPECT_EQ(WithDepartureMark(marked, std::nullopt), errors);
    EXPECT_EQ(WithDepartureMark({}, std::nullopt), LineMarks{});
}

}  // namespace
