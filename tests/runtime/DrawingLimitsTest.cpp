// Drawing commands given the most extreme numbers a script can hold: each
// ends at once, without touching memory outside its picture, and what lies
// inside the picture is still drawn where it belongs.
#include <gtest/gtest.h>

#include <chrono>

#include "ScriptRunner.h"

namespace {

// Runs extreme scripts in process through a ScriptRunner and checks that each one ends within
// three seconds and raises an error exactly when its row says so. The plain tests after the table
// look at results instead: the canvas pixels of a very long line, and the pen position that two of
// the scripts print. Those two scripts are taken from kExtremes by index, so the order of the
// table matters.
struct Extreme {
    const char* name;
    const char* script;
    bool faults;
};

// $80000000 has the bits of -2147483648, so together with 2147483647 it gives both ends of an int,
// and a plain sum or difference of the two overflows. Rows 7 and 8 are used again by the pen test;
// put new rows after them or change the indexes there. The two rows that must fault name a buffer
// and a screen that their script never made.
const Extreme kExtremes[] = {
    {"LineAcrossTheWholeRange", "line 2147483647, 2147483647, $80000000, $80000000", false},
    {"CircleOfTheWholeRange", "circle $80000000, $80000000, 2147483647, 2147483647", false},
    {"GradfOfTheWholeRange", "gradf $80000000, $80000000, 2147483647, 2147483647, 1, 0, $ffffff", false},
    {"GzoomToTheWholeRange", "buffer 1, 8, 8\ngsel 0\ngzoom 2147483647, 2147483647, 1, 0, 0, 8, 8, 1", false},
    {"GzoomFromTheWholeRange", "buffer 1, 8, 8\ngsel 0\ngzoom 2, 2, 1, $80000000, $80000000, 2147483647, 2147483647, 1", false},
    {"GcopyFromFarAway", "buffer 1, 8, 8\ngsel 0\npos $80000000, 2147483647\ngcopy 1, 2147483647, $80000000, 2147483647, 2147483647", false},
    {"CelputHugeZoomAndAngle", "buffer 1, 8, 8\ngsel 0\ncelput 1, 2147483647, 1e300, -1e300, 1e300", false},
    {"CelputPushesThePenToTheEnd", "buffer 1, 8, 8\ngsel 0\npos 2147483000, 0\nrepeat 5\ncelput 1, 0, 64, 1\nloop\nmes ginfo_cx", false},
    {"ObjectsOfTheLargestSize", "objsize 2147483647, 2147483647, 2147483647\nrepeat 3\nbutton \"a\", *a\nloop\n*a\nmes ginfo_cy", false},
    {"FontOfNoSize", "font \"x\", -5\nmes \"a\"\nfont \"\", 100000\nmes \"b\"", false},
    {"SceneSeenFromFarAway",
     "E3DInit 0, 0, 0, 0, scid\nE3DSigLoad \"a.sig\", hsid\nE3DLoadMQOFileAsGround \"g.mqo\", 2, 0, ghsid\n"
     "E3DSetCameraPos 21474836480.0, 500.0, -1000.0\nE3DBeginScene\nE3DRender scid, hsid, 0, 0, 0, 0\n"
     "E3DRender scid, ghsid, 0, 0, 0, 0\nE3DPresent",
     false},
    // A flat ground far wider than the usual one, up to one a real only just holds.
    {"FlatGroundOfAWideScale", "E3DInit 0, 0, 0, 0, scid\nE3DLoadMQOFileAsGround \"g.mqo\", 10000, 0, ghsid\nE3DBeginScene\nE3DRender scid, ghsid, 0, 0, 0, 0\nE3DPresent", false},
    {"FlatGroundOfAHugeScale", "E3DInit 0, 0, 0, 0, scid\nE3DLoadMQOFileAsGround \"g.mqo\", 1e300, 0, ghsid\nE3DBeginScene\nE3DRender scid, ghsid, 0, 0, 0, 0\nE3DPresent", false},
    {"FlatGroundOfTheLargestScale", "E3DInit 0, 0, 0, 0, scid\nE3DLoadMQOFileAsGround \"g.mqo\", 1.7e308, 0, ghsid\nE3DBeginScene\nE3DRender scid, ghsid, 0, 0, 0, 0\nE3DPresent", false},
    {"GcopyFromNoBuffer", "gcopy 5", true},
    {"GselOfNoScreen", "gsel 3", true},
};

// The plain TESTs share this name without a clash, since GoogleTest lists the table's tests under
// Extremes/DrawingLimits.
class DrawingLimits : public testing::TestWithParam<Extreme> {};

TEST_P(DrawingLimits, EndAtOnce) {
    ScriptRunner runner;
    const auto start = std::chrono::steady_clock::now();
    const ScriptRun run = runner.Run(GetParam().script);
    // A loop that walked the whole range of some four billion steps, instead of just the visible
    // part, would be likely to miss this limit.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    // This fails both on an error that was not expected and on an expected one that did not come.
    EXPECT_EQ(run.error.has_value(), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(Extremes, DrawingLimits, testing::ValuesIn(kExtremes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingLimits, AFarLineStillCrossesThePictureOnItsDiagonal) {
    ScriptRunner runner;
    runner.Run("line 2147483647, 2147483647, $80000000, $80000000");
    // Both ends of the line have x equal to y, so it must pass through each point k, k. A sum of 0
    // means that all three channels are black.
    for (int k : {0, 10, 77, 119}) {
        const Rgb p = runner.machine.canvas.Get(k, k);
        EXPECT_EQ(p.r + p.g + p.b, 0) << k;
    }
    // Two pixels off the diagonal the background must remain, which shows that the line was
    // neither widened nor shifted.
    const Rgb off = runner.machine.canvas.Get(10, 12);
    EXPECT_EQ(off.r, 255);
}

// The celput script starts 647 short of the largest int and moves the pen by 8 * 64 = 512 at a
// time, so the second of its five steps would already pass the end. The pen must stay at
// 2147483647 and not wrap to a negative place.
TEST(DrawingLimits, ThePenStopsAtTheEndOfTheRange) {
    ScriptRunner runner;
    EXPECT_EQ(Joined(runner.Run(kExtremes[7].script).printed), "2147483647");
    ScriptRunner objects;
    EXPECT_EQ(Joined(objects.Run(kExtremes[8].script).printed), "2147483647");
}

}  // namespace
