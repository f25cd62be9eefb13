/*
 * Checks the life of one particle: its random start, the fade-in fall to its home row, and the
 * fade-out rise that ends in a flash. The fixture reseeds the shared random source before each
 * test, so the draws repeat from run to run. Where exact numbers matter, fixed values are written
 * over the random start, through moving() or by hand, and the expected motion can then be followed
 * step by step. The motion advances per update call; the out-mode delay instead counts down in the
 * engine's elapsed time, which that test sets itself.
 */
#include "quorlib/Part.h"

#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using quorlib::Part;

namespace
{
class PartTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Comes after the base set-up, so the draws start from this seed whatever happened to the
        // generator before.
        pxl::PxG::random->set_initialSeed(1234);
    }
};

// A part's motion, set over its random start.
struct Motion
{
    double y, speed, alpha, alphaSpeed, hue, hueSpeed;
};

// Random values drawn within their ranges (inclusive).
struct Range
{
    const char* name;
    double value, low, high;
};

void expectInRanges(std::initializer_list<Range> ranges)
{
    for (const Range& r : ranges)
    {
        EXPECT_GE(r.value, r.low) << r.name;
        EXPECT_LE(r.value, r.high) << r.name;
    }
}

Part moving(double x, double home, const Motion& m)
{
    // The constructor still decides destX, destY, modeIn and done; the motion fields alone are
    // replaced.
    Part p(x, home);
    p.y = m.y;
    p.speed = m.speed;
    p.alpha = m.alpha;
    p.alphaSpeed = m.alphaSpeed;
    p.hue = m.hue;
    p.hueSpeed = m.hueSpeed;
    return p;
}
} // namespace

TEST_F(PartTest, StartsAboveItsHomeWithRandomSpeedsInTheirRanges)
{
    for (double home : {0.0, 50.0, 63.0, 76.0})
        for (int i = 0; i < 200; ++i)
        {
            const Part p(7, home);
            EXPECT_EQ(p.x, 7);
            EXPECT_EQ(p.destX, 7);
            EXPECT_EQ(p.destY, home);
            EXPECT_EQ(p.y, std::floor(p.y));
            // The start row is a whole number in the top quarter of the fall: for home 63, 63 *
            // 0.25 = 15.75, so at most 15.
            expectInRanges({{"y", p.y, 0, std::trunc(home * 0.25)},
                            {"speed", p.speed, 0.33, 3},
                            {"alphaSpeed", p.alphaSpeed, 1, 10},
                            {"hue", p.hue, 0, 360},
                            {"hueSpeed", p.hueSpeed, 10, 30}});
            EXPECT_EQ(p.alpha, 0);
            EXPECT_TRUE(p.modeIn);
            EXPECT_FALSE(p.done);
        }
}

TEST_F(PartTest, TheSameSeedGivesTheSameParticles)
{
    pxl::PxG::random->set_initialSeed(99);
    const Part a(3, 60);
    pxl::PxG::random->set_initialSeed(99);
    const Part b(3, 60);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.hueSpeed, b.hueSpeed);
}

TEST_F(PartTest, FallsIntoPlaceWhileFadingInThenStops)
{
    // Hue 350 + 20 passes 360 and wraps to 10. The second update would bring y to 3.025 and alpha
    // to 400.1, so both are clamped.
    Part p = moving(5, 2, {.y = 0, .speed = 1.5, .alpha = 0, .alphaSpeed = 200, .hue = 350, .hueSpeed = 20});
    p.update();
    EXPECT_DOUBLE_EQ(p.hue, 10);
    EXPECT_DOUBLE_EQ(p.y, 1.5);
    EXPECT_DOUBLE_EQ(p.speed, 1.525);
    EXPECT_DOUBLE_EQ(p.alpha, 200);
    EXPECT_DOUBLE_EQ(p.alphaSpeed, 200.1);
    EXPECT_FALSE(p.done);
    p.update();
    EXPECT_EQ(p.y, 2) << "clamped to its home row";
    EXPECT_EQ(p.alpha, 255) << "clamped to opaque";
    EXPECT_TRUE(p.done);
    p.update();
    EXPECT_DOUBLE_EQ(p.hue, 30) << "a done particle no longer changes";

    // Already home, so its speed plays no part.
    Part full = moving(1, 4, {.y = 4, .speed = 1, .alpha = 250, .alphaSpeed = 5, .hue = 340, .hueSpeed = 20});
    full.update();
    EXPECT_EQ(full.hue, 360) << "360 itself stays";
    EXPECT_TRUE(full.done) << "landing exactly on 255 ends it as well";

    Part top(1, 0);
    EXPECT_EQ(top.y, 0);
    // Ends because alphaSpeed starts at 1 or more, so alpha grows with each update.
    while (top.alpha < 255)
        top.update();
    EXPECT_TRUE(top.done) << "a particle on row 0 never falls";
}

TEST_F(PartTest, OutModeWaitsInGameTimeRisesFadingThenFlashesOut)
{
    Part p(5, 60);
    p.y = 60;
    p.alpha = 255;
    p.hue = 42;
    p.done = true;
    p.switchMode();
    EXPECT_FALSE(p.modeIn);
    EXPECT_FALSE(p.done);
    EXPECT_EQ(p.alpha, 255);
    EXPECT_EQ(p.y, 60);
    EXPECT_EQ(p.hue, 42);
    expectInRanges(
        {{"speed", p.speed, 0.11, 0.75}, {"alphaSpeed", p.alphaSpeed, 2, 20}, {"delay", p.delay, 0.2, 1}});

    // The first update leaves 0.6 - 0.5 = 0.1 of the delay; the second uses that up without moving
    // the particle.
    pxl::PxG::elapsed = 0.5;
    p.delay = 0.6;
    p.speed = 0.5;
    p.alphaSpeed = 100;
    p.update();
    EXPECT_NEAR(p.delay, 0.1, 1e-12);
    EXPECT_EQ(p.y, 60);
    p.update();
    EXPECT_EQ(p.y, 60) << "the step that ends the delay does nothing else";

    struct Step
    {
        double alpha, y, speed, alphaSpeed;
        bool done;
    };
    // Rising takes alphaSpeed off alpha and adds 4 to it: 255 - 100 = 155, then 155 - 104 = 51.
    // Flashing adds it to alpha and doubles it: 51 + 64 = 115, then 115 + 128 = 243.
    const Step steps[] = {
        {155, 59.5, 0.525, 104, false}, // rise
        {51, 58.975, 0.55, 64, true},   // rise below 128: done, flash speed 64
        {115, 58.975, 0.55, 128, true}, // flash
        {243, 58.975, 0.55, 256, true}, // flash
        {0, 58.975, 0.55, 512, true},   // 499 >= 255 reads 0
        {0, 58.975, 0.55, 1024, true},  // and stays 0
    };
    for (const Step& s : steps)
    {
        p.update();
        EXPECT_DOUBLE_EQ(p.alpha, s.alpha);
        EXPECT_DOUBLE_EQ(p.y, s.y);
        EXPECT_DOUBLE_EQ(p.speed, s.speed);
        EXPECT_DOUBLE_EQ(p.alphaSpeed, s.alphaSpeed);
        EXPECT_EQ(p.done, s.done);
    }
}
