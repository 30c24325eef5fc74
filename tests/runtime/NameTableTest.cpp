// The one table of HSP's names against the run-time program that carries
// them out: the table may not promise what the run-time lacks, and the
// run-time has nothing the table does not name.
#include <gtest/gtest.h>

#include "HspNames.h"
#include "Machine.h"
#include "Program.h"

namespace {

// Goes from the table to the run-time: a name's id is its index into Commands() or Functions(), so
// the row found there must bear the same key and have a handler.
TEST(NameTable, EveryNameTheRuntimeCarriesOutHasItsHandler) {
    for (const HspName& name : HspNames()) {
        // A negative id marks a name the run-time does not carry out. It must be skipped before
        // the cast below, which would turn it into a huge index.
        if (name.id < 0 || name.kind == NameKind::Statement)
            continue;
        const auto id = static_cast<std::size_t>(name.id);
        switch (name.kind) {
        case NameKind::Command:
            // Ends the test on an id out of range, before it is used as an index.
            ASSERT_LT(id, Commands().size()) << name.spelling;
            EXPECT_EQ(Commands()[id].name, name.key);
            EXPECT_NE(Commands()[id].run, nullptr) << name.spelling << " has no command handler";
            break;
        // Functions and system variables share one handler table and one range of ids.
        case NameKind::Function:
        case NameKind::SystemVariable:
            ASSERT_LT(id, Functions().size()) << name.spelling;
            EXPECT_EQ(Functions()[id].name, name.key);
            EXPECT_NE(Functions()[id].run, nullptr) << name.spelling << " has no function handler";
            break;
        case NameKind::SystemValue:
            // These have no handler row to compare, so only the upper bound is checked, Notesize
            // being the last id.
            EXPECT_LE(id, static_cast<std::size_t>(SystemValueId::Notesize)) << name.spelling;
            break;
        case NameKind::Statement: break;
        }
    }
}

// The opposite direction: starts from the handlers and looks each up by name, which finds a
// handler the table lacks, files under another kind or marks with a negative id.
TEST(NameTable, EveryHandlerIsANameOfTheTable) {
    for (const CommandRow& row : HandledCommands()) {
        const HspName* name = FindHspName(row.name);
        ASSERT_NE(name, nullptr) << row.name;
        EXPECT_EQ(name->kind, NameKind::Command) << row.name;
        EXPECT_GE(name->id, 0) << row.name << " is handled but the table says it is not";
    }
    for (const FunctionRow& row : HandledFunctions()) {
        const HspName* name = FindHspName(row.name);
        ASSERT_NE(name, nullptr) << row.name;
        EXPECT_TRUE(name->kind == NameKind::Function || name->kind == NameKind::SystemVariable) << row.name;
        EXPECT_GE(name->id, 0) << row.name << " is handled but the table says it is not";
    }
}

// The interpreter's own values are named in the order of SystemValueId.
TEST(NameTable, TheInterpretersValuesInTheirOrder) {
    // The position is the expected id: "cnt" is 0 and "notesize" 10.
    const char* const order[] = {"cnt",     "stat",   "refstr",  "refdval", "dir_cur", "dir_exe",
                                 "looplev", "sublev", "strsize", "notemax", "notesize"};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const HspName* name = FindHspName(order[i]);
        ASSERT_NE(name, nullptr) << order[i];
        EXPECT_EQ(name->kind, NameKind::SystemValue);
        EXPECT_EQ(name->id, static_cast<std::int32_t>(i)) << order[i];
    }
    // With eleven names listed, a value added to the run-time's count but not to this list fails
    // here.
    EXPECT_EQ(SystemValueIdCount(), static_cast<std::int32_t>(std::size(order)));
}

}  // namespace
