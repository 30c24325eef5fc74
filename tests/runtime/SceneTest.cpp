/*
 * Tests the 3D scene at three levels: geometry by direct calls, the plug-in's commands by scripts
 * whose printed text and machine state are compared, and the rasteriser by looking at pixels. The
 * drawing tests put figures and ground into a small Picture and count pixels by their dominant
 * colour, so they do not depend on exact shades. Positions there are chosen to suit a camera that
 * stands on the negative z side and looks towards positive z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Renderer.h"
#include "ScriptRunner.h"

namespace {

// Headings are in degrees: 0 points along -z and 90 along -x. The tolerance is there because the
// sine and cosine of such angles are not exact in floating point.
TEST(Scene, HeadingZeroFacesMinusZAndTurnsClockwiseSeenFromAbove) {
    const Vec3 ahead = Forward(0), right = Forward(90);
    EXPECT_NEAR(ahead.x, 0, 1e-12);
    EXPECT_NEAR(ahead.z, -1, 1e-12);
    EXPECT_NEAR(right.x, -1, 1e-12);
    EXPECT_NEAR(right.z, 0, 1e-12);
}

TEST(Scene, TurningWrapsIntoOneCircle) {
    Character c;
    TurnBy(c, 350);
    TurnBy(c, 20);
    // 350 + 20 = 370 wraps to 10, and 10 - 15 = -5 wraps to 355.
    EXPECT_DOUBLE_EQ(c.heading, 10);
    TurnBy(c, -15);
    EXPECT_DOUBLE_EQ(c.heading, 355);
}

TEST(Scene, MovingForwardKeepsTheHeight) {
    Character c;
    c.position = {100, 50, 100};
    // Heading 180 is +z, the opposite of heading 0, so ten units forward take z from 100 to 110.
    c.heading = 180;
    MoveForward(c, 10);
    EXPECT_NEAR(c.position.x, 100, 1e-9);
    EXPECT_NEAR(c.position.z, 110, 1e-9);
    EXPECT_DOUBLE_EQ(c.position.y, 50);
}

TEST(Scene, FiguresCollideWhenTheirBoundsMeet) {
    Character a, b;
    // Two figures side by side touch when their centres are two radii apart, so one unit less
    // collides and one unit more does not. In the last case they share x and z, but one begins
    // above the other's head.
    b.position = {2 * kFigureRadius - 1, 0, 0};
    EXPECT_TRUE(Collide(a, b));
    b.position = {2 * kFigureRadius + 1, 0, 0};
    EXPECT_FALSE(Collide(a, b));
    b.position = {0, kFigureHeight + 1, 0};
    EXPECT_FALSE(Collide(a, b));
}

TEST(Scene, TheFlatGroundHoldsWhatWalksOverIt) {
    Ground g;
    g.halfSize = 1000;
    Character c;
    Vec3 place, normal;
    c.position = {100, 1500, -200};
    // The third argument limits how far a figure may climb and the fourth is the height below
    // which it has fallen. The ground lies at 0, so from -800 the climb of 800 is within 1000, and
    // from -1200 it is not.
    ASSERT_TRUE(StandOnGround(c, g, 1000, -5000, place, normal)) << "a figure above the ground comes down onto it";
    EXPECT_DOUBLE_EQ(place.y, 0);
    EXPECT_DOUBLE_EQ(place.x, 100);
    EXPECT_DOUBLE_EQ(normal.y, 1);
    c.position = {100, -800, -200};
    EXPECT_TRUE(StandOnGround(c, g, 1000, -5000, place, normal)) << "climbs up to the ground";
    c.position = {100, -1200, -200};
    EXPECT_FALSE(StandOnGround(c, g, 1000, -5000, place, normal)) << "too high to climb";
    c.position = {100, -6000, -200};
    // The climb limit is raised to 10000 here, so that only the floor at -5000 can be the reason
    // for the refusal.
    EXPECT_FALSE(StandOnGround(c, g, 10000, -5000, place, normal)) << "fell below the floor";
    c.position = {1100, 0, 0};
    EXPECT_FALSE(StandOnGround(c, g, 1000, -5000, place, normal)) << "beside the ground";
}

TEST(Scene, PosesGoRoundTheMotion) {
    Character c;
    AdvancePose(c);
    EXPECT_EQ(c.frame, 0) << "without a motion nothing moves";
    c.motion = 0;
    c.frameCount = 3;
    // Four steps through three frames: 1, 2, 0, 1.
    for (int i = 0; i < 4; ++i)
        AdvancePose(c);
    EXPECT_EQ(c.frame, 1);
}

// The plug-in's commands, driven by scripts.
TEST(SceneCommands, CharactersGetHandlesFromOneAndMissingFilesAreNoError) {
    ScriptRunner runner;
    const ScriptRun run = runner.Run(
        "E3DInit 0, -1, 0, 16, 0, scid\nE3DSigLoad \"nothere.sig\", a\nE3DSigLoad \"nothere.sig\", b\n"
        "E3DLoadMQOFileAsGround \"none.mqo\", 1, g\nmes \"\" + scid + a + b + g");
    ASSERT_FALSE(run.error) << DescribeError(*run.error, "test.hsp");
    // The scene has handle 1 of its own, while the characters and the ground share one series: 1,
    // 2, 3.
    EXPECT_EQ(Joined(run.printed), "1123");
    ASSERT_EQ(runner.machine.scene.characters.size(), 2u);
    EXPECT_FALSE(runner.machine.scene.characters[0].fileFound);
    EXPECT_NE(runner.machine.scene.characters[0].colour, runner.machine.scene.characters[1].colour);
}

TEST(SceneCommands, PlaceHeadingAndForwardMotion) {
    ScriptRunner runner;
    // Two quarter turns make heading 180, so moving forward by 10 takes z from 200 to 210 and
    // leaves x at 100.
    const ScriptRun run = runner.Run(
        "E3DSigLoad \"x\", h\nE3DSetPos h, 100, 0, 200\nE3DRotateY h, 90\nE3DRotateY h, 90\nE3DPosForward h, 10\n"
        "E3DGetPos h, x, y, z\nmes x\nmes z");
    ASSERT_FALSE(run.error);
    EXPECT_EQ(run.printed[0].substr(0, 5), "100.0");
    EXPECT_EQ(run.printed[1].substr(0, 5), "210.0");
}

TEST(SceneCommands, GroundCollisionPutsACharacterOnTheGround) {
    ScriptRunner runner;
    // The character starts 700 above the ground; the script moves it only when result is not 0, so
    // the printed height of 0 shows that the returned position was used.
    const ScriptRun run = runner.Run(
        "E3DSigLoad \"x\", h\nE3DLoadMQOFileAsGround \"g\", 1, g\nE3DSetPos h, 300, 700, -100\n"
        "E3DChkConfGround h, g, 1, 1000.0, -5000.0, result, ax, ay, az, nx, ny, nz\n"
        "if result != 0 : E3DSetPos h, ax, ay, az\nE3DGetPos h, x, y, z\nmes result\nmes y\nmes ny");
    ASSERT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "1|0.000000|1.000000");
}

TEST(SceneCommands, ConflictOfTwoCharacters) {
    ScriptRunner runner;
    // Both characters start in the same place and conflict. A character compared with itself does
    // not, although its bounds coincide, and 1000 units apart the two are clear of each other.
    const ScriptRun run = runner.Run(
        "E3DSigLoad \"x\", a\nE3DSigLoad \"x\", b\nE3DChkConflict2 a, -1, b, -1, near, s\nE3DChkConflict2 a, -1, a, -1, self, s\n"
        "E3DSetPos b, 1000, 0, 0\nE3DChkConflict2 a, -1, b, -1, far, s\nmes \"\" + near + self + far");
    ASSERT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "100");
}

TEST(SceneCommands, MotionFramesAdvanceWithEachNewPose) {
    ScriptRunner runner;
    // The first motion gets number 0 and reports 40 frames. Three new poses, starting from frame
    // 0, end at frame 3.
    const ScriptRun run = runner.Run(
        "E3DSigLoad \"x\", h\nE3DAddMotion h, \"walk.qua\", mot, fmax\nE3DSetMotionKind h, mot\n"
        "repeat 3\nE3DSetNewPose h, f\nloop\nE3DRender 1, h, 0, shown, 0\nmes \"\" + mot + \",\" + fmax + \",\" + f + \",\" + shown");
    ASSERT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "0,40,3,3");
}

TEST(SceneCommands, KeyboardStateByVirtualKey) {
    ScriptRunner runner;
    runner.host.keysDown = {0x26, 0x20};
    // The array is indexed by virtual key: k.VK_UP reads element 38, which is 0x26, and k(32) is
    // 0x20. VK_DOWN is not held and gives the 0 in the middle.
    const ScriptRun run = runner.Run("dim k, 256\nE3DGetKeyboardState k\nmes \"\" + k.VK_UP + k.VK_DOWN + k(32)");
    ASSERT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "101");
}

TEST(SceneCommands, PresentEndsAFrameAndWaitByFpsReportsTheRate) {
    ScriptRunner runner;
    // The allowance of two frames ends the run in the second round before its mes, hence a single
    // 60 in the output.
    runner.host.framesAllowed = 2;
    const ScriptRun run = runner.Run("E3DInit 0,-1,0,16,0,s\n*main\nE3DBeginScene s\nE3DPresent s\nE3DWaitbyFPS 60, fps\nmes fps\nawait 0\ngoto *main");
    ASSERT_FALSE(run.error);
    EXPECT_EQ(Joined(run.printed), "60") << "await does not count frames once the scene draws them";
    EXPECT_EQ(runner.machine.scene.frame, 2);
}

TEST(SceneCommands, SoundsStartedAreRecordedAndOnlyWavePlays) {
    ScriptRunner runner;
    const ScriptRun run = runner.Run("mmload \"/nowhere/Bgm.mp3\", 1, 1\nmmplay 1\nmmplay 7\n");
    ASSERT_FALSE(run.error);
    // The MP3 in slot 1 is recorded as started but marked as not played, and the host is never
    // asked to make a sound.
    ASSERT_EQ(runner.machine.scene.sounds.size(), 1u) << "a slot nothing was loaded into plays nothing";
    EXPECT_FALSE(runner.machine.scene.sounds[0].played);
    EXPECT_EQ(runner.host.soundsPlayed, 0);
}

// The rasteriser.
struct Picture {
    Image image;
    std::vector<float> depth;
    Picture() {
        image.Resize(160, 120, {0, 0, 0});
        // One depth value for each pixel. Several tests draw without calling ClearSky first, so a
        // depth of 0 has to let any figure through.
        depth.assign(160 * 120, 0);
    }
    // The Frame refers to this picture's own image and depth, which is how drawing into a
    // temporary Frame shows up in Count. It must not outlive the Picture.
    Frame Target() { return {image, depth}; }
    int Count(bool (*match)(Rgb)) const {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                n += match(image.Get(x, y)) ? 1 : 0;
        return n;
    }
};

// These ask for one strong channel and weak others, so that darker and lighter shades of a figure
// still count.
bool Reddish(Rgb c) { return c.r > 100 && c.g < 60 && c.b < 60; }
bool Bluish(Rgb c) { return c.b > 100 && c.r < 60; }
bool Greenish(Rgb c) { return c.g > 100 && c.r < 110 && c.b < 90; }

Camera LookingAtTheOrigin() {
    Camera camera;
    camera.position = {0, 800, -2000};
    // At 180 the camera looks along +z, from z = -2000 to the origin. Tilted down by 10 degrees
    // from a height of 800, its line of sight falls about 353 on the way and passes the origin at
    // about 447.
    camera.degXZ = 180;
    camera.degY = -10;
    return camera;
}

TEST(Renderer, AFigureInFrontOfTheCameraIsDrawnInItsColour) {
    Picture p;
    Character red;
    ClearSky(p.Target());
    DrawFigure(p.Target(), LookingAtTheOrigin(), red);
    EXPECT_GT(p.Count(Reddish), 100);
    // The sky was drawn too, so it must not count as bluish either.
    EXPECT_EQ(p.Count(Bluish), 0);
}

TEST(Renderer, NothingBehindTheCameraIsDrawn) {
    Picture p;
    Character behind;
    // The camera stands at z = -2000, which puts this figure 2000 units behind it.
    behind.position = {0, 0, -4000};
    DrawFigure(p.Target(), LookingAtTheOrigin(), behind);
    EXPECT_EQ(p.Count(Reddish), 0);
}

TEST(Renderer, TheNearerFigureHidesTheFartherWhateverTheOrder) {
    Camera level;
    level.position = {0, 200, -2000};
    Character nearRed, farBlue;
    farBlue.colour = 1;
    // The blue figure is 3500 from the camera and the red one 2000. The shift of 150 lets part of
    // blue show beside red, so the test can tell partly hidden from wholly hidden.
    farBlue.position = {150, 0, 1500};
    Picture p, q, alone;
    DrawFigure(p.Target(), level, nearRed);
    DrawFigure(p.Target(), level, farBlue);
    DrawFigure(q.Target(), level, farBlue);
    DrawFigure(q.Target(), level, nearRed);
    // Blue without red in front of it gives the count that the covered picture must stay below.
    DrawFigure(alone.Target(), level, farBlue);
    EXPECT_EQ(p.image.rgb, q.image.rgb);
    EXPECT_LT(p.Count(Bluish), alone.Count(Bluish));
    EXPECT_GT(p.Count(Bluish), 0);
}

TEST(Renderer, TheGroundFillsTheLowerPictureAndFiguresStandOnIt) {
    Picture p;
    Ground g;
    g.halfSize = kGroundHalfSize;
    ClearSky(p.Target());
    DrawGround(p.Target(), LookingAtTheOrigin(), g);
    EXPECT_TRUE(Greenish(p.image.Get(80, 110)));
    EXPECT_FALSE(Greenish(p.image.Get(80, 5))) << "the sky above";
    Character c;
    DrawFigure(p.Target(), LookingAtTheOrigin(), c);
    // The figure stands exactly at ground level and is drawn after the ground, whose depth values
    // must not swallow it.
    EXPECT_GT(p.Count(Reddish), 100);
}

TEST(Renderer, AWalkingFigureChangesItsPictureFromFrameToFrame) {
    Character c;
    c.motion = 0;
    c.frameCount = 40;
    c.heading = 90;
    Picture a, b;
    c.frame = 0;
    DrawFigure(a.Target(), LookingAtTheOrigin(), c);
    // Frame 10 is a quarter of the way through the 40, and nothing else differs between the two
    // pictures.
    c.frame = 10;
    DrawFigure(b.Target(), LookingAtTheOrigin(), c);
    EXPECT_NE(a.image.rgb, b.image.rgb);
}

TEST(Renderer, InViewTellsWhatTheCameraSees) {
    Image image;
    image.Resize(640, 480, {});
    EXPECT_TRUE(InView(image, LookingAtTheOrigin(), {0, 200, 0}));
    // This point is 1000 units behind the camera; the next is in front but far out to the side.
    EXPECT_FALSE(InView(image, LookingAtTheOrigin(), {0, 200, -3000}));
    EXPECT_FALSE(InView(image, LookingAtTheOrigin(), {9000, 200, 0}));
}

}  // namespace
