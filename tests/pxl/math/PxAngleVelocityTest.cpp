/*
 * Checks bearings, polar conversion and the velocity helpers, with FakeSprite supplying the
 * positions and the motion points the helpers write to. Results that come out exact use EXPECT_EQ;
 * components that a rounded pi leaves near zero get a tolerance. Points pass through a shared
 * pool, so its length is compared before and after a call to show whether the call kept, returned
 * or took one.
 */
#include "FakeSprite.h"

#include "pxl/math/PxAngle.h"
#include "pxl/math/PxMousePosition.h"
#include "pxl/math/PxVelocity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace pxl;

TEST(PxAngle, ConversionsAndWrap)
{
    EXPECT_EQ(PxAngle::get_TO_DEG(), 57.29577951308232);
    EXPECT_EQ(PxAngle::get_TO_RAD(), 0.017453292519943295);
    struct Case
    {
        double in, out;
    };
    // Both ends of the range stay as they are, so -180 does not become 180. Outside it whole turns
    // are removed: 190 - 360 = -170.
    for (Case c :
         {Case{180, 180}, Case{-180, -180}, Case{540, 180}, Case{-540, -180}, Case{190, -170}, Case{720, 0}})
        EXPECT_EQ(PxAngle::wrapAngle(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(PxAngle::wrapAngle(NAN)));
    // At 1e300 subtracting 360 changes nothing in a double, so a loop of single turns would never
    // end.
    double huge = PxAngle::wrapAngle(1e300);
    EXPECT_TRUE(huge >= -180 && huge <= 180);
}

TEST(PxAngle, BetweenObjectsPointsAndMouse)
{
    FakeSprite a(10, 10), below(10, 20), left(0, 10);
    // Y grows downwards: the object ten below gives +90 degrees.
    EXPECT_EQ(PxAngle::angleBetween(&a, &below), std::numbers::pi / 2);
    EXPECT_EQ(PxAngle::angleBetween(&a, &below, true), 90);
    EXPECT_EQ(PxAngle::angleBetween(&a, &left), std::numbers::pi);

    PxPoint* target = PxPoint::weak(20, 10);
    EXPECT_EQ(PxAngle::angleBetweenPoint(&a, target), 0);
    EXPECT_TRUE(target->_inPool);

    int32_t before = PxPoint::get_pool().get_length();
    EXPECT_EQ(PxAngle::angleBetweenMouse(nullptr), 0);
    EXPECT_EQ(PxPoint::get_pool().get_length(), before);
    // The bearing uses the last pair, (10, 0): from (10, 10) that is straight up, -90. The first
    // pair would give -135.
    PxMousePosition::reader = [] { return PxMousePosition{0, 0, 10, 0}; };
    EXPECT_EQ(PxAngle::angleBetweenMouse(&a, true), -90);
    EXPECT_EQ(PxPoint::get_pool().get_length(), before);
    // The reader is static, so leaving it set would leak into later tests.
    PxMousePosition::reader = nullptr;
}

TEST(PxAngle, FacingAndCoordinates)
{
    EXPECT_EQ(PxAngle::angleFromFacing(0x0001, true), 180);
    EXPECT_EQ(PxAngle::angleFromFacing(0x1000), std::numbers::pi / 2);
    EXPECT_EQ(PxAngle::angleFromFacing(0x0011, true), 0);
    EXPECT_EQ(PxAngle::angleFromFacing(0x1111, true), 0);
    // 135 lies midway between 180 for 0x0001 and 90 for 0x1000.
    EXPECT_EQ(PxAngle::angleFromFacing(0x1001, true), 135);

    PxPoint* p = PxAngle::getCartesianCoords(10, 90);
    EXPECT_NEAR(p->get_x(), 0, 1e-15);
    EXPECT_EQ(p->get_y(), 10);
    int32_t before = PxPoint::get_pool().get_length();
    // The result is written into the passed point, x as radius and y as degrees, so the pool is
    // not touched.
    EXPECT_EQ(PxAngle::getPolarCoords(0, -5, p), p);
    EXPECT_EQ(PxPoint::get_pool().get_length(), before);
    EXPECT_EQ(p->get_x(), 5);
    EXPECT_EQ(p->get_y(), -90);
    p->put();
}

TEST(PxVelocity, ComputeVelocity)
{
    struct Case
    {
        double v, a, d, m, t, expected;
    };
    // Drag applies only without acceleration and stops at zero: 3 - 4 gives 0, while 10 + 5
    // ignores a drag of 100. A maximum of 0 means no limit.
    for (Case c : {Case{10, 0, 4, 0, 1, 6}, Case{3, 0, 4, 0, 1, 0}, Case{-3, 0, 4, 0, 1, 0},
                   Case{-10, 0, 4, 0, 1, -6}, Case{10, 5, 100, 0, 1, 15}, Case{90, 20, 0, 100, 1, 100},
                   Case{-90, -20, 0, 100, 1, -100}, Case{500, 0, 0, 0, 1, 500}, Case{0, 0, 0, 100, 1, 0}})
        EXPECT_EQ(PxVelocity::computeVelocity(c.v, c.a, c.d, c.m, c.t), c.expected)
            << c.v << " " << c.a << " " << c.d << " " << c.m;
}

TEST(PxVelocity, MoveTowards)
{
    FakeSprite source(0, 0), dest(100, 0);
    PxVelocity::moveTowardsObject(&source, &dest, 60, 500);
    EXPECT_EQ(source.velocity.get_x(), 200);
    EXPECT_EQ(source.velocity.get_y(), 0);
    // A positive time in milliseconds overrides the speed of 60: 100 / 0.3 s = 333.33, stored as
    // 333.
    PxVelocity::moveTowardsObject(&source, &dest, 60, 300);
    EXPECT_EQ(source.velocity.get_x(), 333);

    for (int32_t maxTime : {0, 500})
    {
        PxPoint* target = PxPoint::weak(0, 50);
        int32_t before = PxPoint::get_pool().get_length();
        PxVelocity::moveTowardsPoint(&source, target, 60, maxTime);
        EXPECT_EQ(PxPoint::get_pool().get_length(), before + 1);
        EXPECT_NEAR(source.velocity.get_x(), 0, 1e-12);
        EXPECT_EQ(source.velocity.get_y(), maxTime ? 100 : 60);
    }
}

TEST(PxVelocity, Accelerate)
{
    FakeSprite source(0, 0), below(0, 10);
    source.velocity.set(5, 5);
    PxVelocity::accelerateTowardsObject(&source, &below, 20, 40);
    EXPECT_EQ(source.velocity.get_x(), 0);
    EXPECT_EQ(source.velocity.get_y(), 0);
    EXPECT_NEAR(source.acceleration.get_x(), 0, 1e-12);
    EXPECT_EQ(source.acceleration.get_y(), 20);
    EXPECT_GE(source.maxVelocity.get_x(), 0);
    EXPECT_NEAR(source.maxVelocity.get_x(), 0, 1e-12);
    EXPECT_EQ(source.maxVelocity.get_y(), 40);

    source.velocity.set(5, 5);
    // The final false keeps the velocity, which accelerateTowardsObject cleared above.
    PxVelocity::accelerateFromAngle(&source, 0, 1, 1, false);
    EXPECT_EQ(source.velocity.get_x(), 5);

    PxPoint* v = PxVelocity::velocityFromAngle(90, 10);
    EXPECT_NEAR(v->get_x(), 0, 1e-12);
    EXPECT_EQ(v->get_y(), 10);
    v->put();
    source.facing = 0x0001;
    v = PxVelocity::velocityFromFacing(&source, 10);
    EXPECT_EQ(v->get_x(), -10);
    EXPECT_NEAR(v->get_y(), 0, 1e-12);
    v->put();
}
