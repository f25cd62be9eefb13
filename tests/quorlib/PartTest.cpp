#include "quorlib/Part.h"

#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"

#include <gtest/gtest.h>

#include <cmath>

using quorlib::Part;

namespace
{
class PartTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        pxl::PxG::random->set_initialSeed(1234);
    }
};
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
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, std::trunc(home * 0.25));
            EXPECT_GE(p.speed, 0.33);
            EXPECT_LE(p.speed, 3);
            EXPECT_GE(p.alphaSpeed, 1);
            EXPECT_LE(p.alphaSpeed, 10);
            EXPECT_GE(p.hue, 0);
            EXPECT_LE(p.hue, 360);
            EXPECT_GE(p.hueSpeed, 10);
            EXPECT_LE(p.hueSpeed, 30);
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
    Part p(5, 2);
    p.y = 0;
    p.speed = 1.5;
    p.alphaSpeed = 200;
    p.hue = 350;
    p.hueSpeed = 20;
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

    Part full(1, 4);
    full.y = 4;
    full.hue = 340;
    full.hueSpeed = 20;
    full.alpha = 250;
    full.alphaSpeed = 5;
    full.update();
    EXPECT_EQ(full.hue, 360) << "360 itself stays";
    EXPECT_TRUE(full.done) << "landing exactly on 255 ends it as well";

    Part top(1, 0);
    EXPECT_EQ(top.y, 0);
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
    EXPECT_GE(p.speed, 0.11);
    EXPECT_LE(p.speed, 0.75);
    EXPECT_GE(p.alphaSpeed, 2);
    EXPECT_LE(p.alphaSpeed, 20);
    EXPECT_GE(p.delay, 0.2);
    EXPECT_LE(p.delay, 1);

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
