/*
 * Checks the command reference table from both ends: a walk over its rows compares each with the
 * compiler's name table, and lookups by written name must reach the right row or none. Both tests
 * read the shared tables and change nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CommandReference.h"
#include "HspNames.h"
#include "Names.h"

namespace {

// A page for a name the compiler does not know would teach a word that
// fails to compile; two rows of one name would give F1 two pages.
TEST(CommandReference, EveryRowIsANameTheCompilerKnowsOnceWithAPageOfItsOwn) {
    std::set<std::string> keys, pages;
    for (const CommandReference& row : CommandReferences()) {
        const HspName* known = FindHspName(NameKey(row.name));
        // Stops the test here on an unknown name, since the checks below read through the pointer.
        ASSERT_NE(known, nullptr) << row.name;
        EXPECT_EQ(known->spelling, row.name) << "spelled as the name table spells it";
        EXPECT_TRUE(keys.insert(NameKey(row.name)).second) << row.name;
        EXPECT_TRUE(pages.insert(CommandPageFile(row)).second) << row.name;
        EXPECT_NE(std::string(row.description), "") << row.name;
        // The check runs both ways: parameters must open with a bracket for an Hsp3 function, and
        // must not for any other kind or origin.
        const bool function = known->kind == NameKind::Function && known->origin == NameOrigin::Hsp3;
        EXPECT_EQ(std::string(row.parameters).rfind('(', 0) == 0, function) << row.name << ": a function's are in brackets";
    }
    for (const char* guided : {"mes", "E3DSetPos", "E3DRotateY", "E3DPosForward", "E3DRender", "E3DInit"})
        EXPECT_NE(FindCommandReference(guided), nullptr) << guided;
}

TEST(CommandReference, IsFoundWhateverTheCaseAndModule) {
    struct Case {
        const char* written;
        const char* found;  // nullptr: no page
    };
    const Case cases[] = {
        {"mes", "mes"}, {"MES", "mes"}, {"mes@hsp", "mes"}, {"e3dsetpos", "E3DSetPos"},
        {"mse", nullptr}, {"", nullptr}, {"score", nullptr},
    };
    // A case without a page ends at its null check; the others go on to compare the row's own
    // spelling, so "MES" must give "mes".
    for (const Case& c : cases) {
        const CommandReference* row = FindCommandReference(c.written);
        if (!c.found) {
            EXPECT_EQ(row, nullptr) << c.written;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.written;
        EXPECT_STREQ(row->name, c.found);
    }
    EXPECT_EQ(CommandPageFile(*FindCommandReference("E3DSetPos")), "cmd_e3dsetpos.html");
}

}  // namespace
