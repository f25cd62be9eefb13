/*
 * Checks the life of pooled points, their arithmetic and the listeners of callback points. A point
 * comes from get or weak and goes back through put, or through an operation that releases its weak
 * argument. The pool is shared by the tests, so lengths are compared with an earlier reading and
 * not with fixed numbers. Fields of a released point are still read here, since the pool keeps the
 * object.
 */
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxCallbackPoint.h"
#include "pxl/math/PxMatrix.h"
#include "pxl/math/PxRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace pxl;

namespace
{
// The native copy functions are templates; this type offers them just x and y, with no base class.
struct NativePoint
{
    double x = 0, y = 0;
};
} // namespace

TEST(PxPoint, PutTwiceStoresOnceAndGetReturnsItClean)
{
    PxPoint* p = PxPoint::weak(1, 2);
    // Read after weak, which may itself have taken a point from the pool.
    int32_t before = PxPoint::get_pool().get_length();
    p->put();
    // The _inPool flag makes the second put do nothing. Stored twice, one point could be handed to
    // two owners.
    p->put();
    EXPECT_EQ(PxPoint::get_pool().get_length(), before + 1);
    EXPECT_TRUE(p->_inPool);
    EXPECT_FALSE(p->_weak);

    // The point stored last is handed out first, with its flags cleared and new coordinates.
    PxPoint* again = PxPoint::get(5, 6);
    EXPECT_EQ(again, p);
    EXPECT_FALSE(again->_inPool);
    EXPECT_FALSE(again->_weak);
    EXPECT_EQ(again->get_x(), 5);
    EXPECT_EQ(again->get_y(), 6);
    EXPECT_EQ(PxPoint::get_pool().get_length(), before);
    again->put();
}

TEST(PxPoint, WeakArgumentsGoBackOnlyThroughReleasingOperations)
{
    PxPoint* target = PxPoint::get();
    PxPoint* w = PxPoint::weak(1, 1);
    // The Weak form leaves the argument usable, so w can be added a second time; addPoint then
    // releases it.
    target->addPointWeak(w);
    EXPECT_TRUE(w->_weak);
    EXPECT_FALSE(w->_inPool);
    target->addPoint(w);
    EXPECT_TRUE(w->_inPool);
    EXPECT_FALSE(w->_weak);
    EXPECT_EQ(target->get_x(), 2);

    // A point that is not weak is never released by an operation.
    PxPoint* held = PxPoint::get(3, 4);
    EXPECT_DOUBLE_EQ(target->distanceTo(held), std::sqrt(1.0 + 4.0));
    EXPECT_FALSE(held->_inPool);

    PxPoint* copyTarget = PxPoint::weak();
    target->copyTo(copyTarget);
    // A weak destination is not released by copyTo, so it needs its own put.
    EXPECT_FALSE(copyTarget->_inPool);
    copyTarget->put();
    held->put();
    target->put();
}

TEST(PxPoint, AddingItselfDoublesAndReleasesWhenWeak)
{
    PxPoint* p = PxPoint::weak(1.5, -2);
    // Target and argument are one object, so p itself ends up in the pool and gets no further put.
    p->addPoint(p);
    EXPECT_EQ(p->get_x(), 3);
    EXPECT_EQ(p->get_y(), -4);
    EXPECT_TRUE(p->_inPool);
}

TEST(PxPoint, EqualsUsesInclusiveEpsilonAndAlwaysReleases)
{
    PxPoint origin(0, 0);
    PxPoint* w = PxPoint::weak(1e-7, 0);
    EXPECT_TRUE(origin.equals(w));
    EXPECT_TRUE(w->_inPool);
    // Just past the tolerance of 1e-7. The argument is released whichever answer is returned.
    w = PxPoint::weak(1.1e-7, 0);
    EXPECT_FALSE(origin.equals(w));
    EXPECT_TRUE(w->_inPool);
}

TEST(PxPoint, AngleBetweenIsAFastBearing)
{
    struct Case
    {
        double x, y, degrees;
    };
    // Zero points up and angles grow clockwise, y being downwards. Multiples of 45 are exact, but
    // (2, -1) gives 60 where the true bearing is about 63.43. Coinciding points give 0.
    const std::vector<Case> cases = {{0, -1, 0},  {1, 0, 90},    {0, 1, 180}, {-1, 0, -90},
                                     {1, -1, 45}, {-1, 1, -135}, {2, -1, 60}, {0, 0, 0}};
    PxPoint origin;
    for (const Case& c : cases)
    {
        PxPoint* target = PxPoint::weak(c.x, c.y);
        EXPECT_NEAR(origin.angleBetween(target), c.degrees, 1e-12) << c.x << "," << c.y;
        EXPECT_TRUE(target->_inPool);
    }
}

TEST(PxPoint, RotateUsesFastSineAndReleasesPivot)
{
    PxPoint p(1, 0);
    PxPoint* pivot = PxPoint::weak(0, 0);
    p.rotate(pivot, 90);
    EXPECT_NEAR(p.get_x(), 0, 1e-9);
    EXPECT_EQ(p.get_y(), 1);
    EXPECT_TRUE(pivot->_inPool);

    PxPoint q(1, 0);
    PxPoint center;
    // The pivot is a local object and not weak, so rotate must not pass it to the pool.
    q.rotate(&center, 45);
    // The fast sine gives 0.7078125 for 45 degrees, where the true value is about 0.7071068.
    EXPECT_NEAR(q.get_x(), 0.7078125, 1e-9);
    EXPECT_NEAR(q.get_y(), 0.7078125, 1e-9);
}

TEST(PxPoint, RoundingGoesThroughThirtyTwoBitIntegers)
{
    PxPoint p(-1.5, 2.5);
    p.floor();
    EXPECT_EQ(p.get_x(), -2);
    EXPECT_EQ(p.get_y(), 2);
    p.set(-1.5, 2.5)->ceil();
    EXPECT_EQ(p.get_x(), -1);
    EXPECT_EQ(p.get_y(), 3);
    // Halves round upwards, so -1.5 becomes -1 and 2.5 becomes 3.
    p.set(-1.5, 2.5)->round();
    EXPECT_EQ(p.get_x(), -1);
    EXPECT_EQ(p.get_y(), 3);
    // Values beyond 32 bits wrap: 3000000000 - 4294967296 = -1294967296. NaN becomes the smallest
    // int32_t.
    p.set(3000000000.0, NAN)->floor();
    EXPECT_EQ(p.get_x(), -1294967296);
    EXPECT_EQ(p.get_y(), -2147483648.0);
}

TEST(PxPoint, ContainmentTransformAndNativeCopies)
{
    PxPoint p(0, 0);
    EXPECT_TRUE(p.inCoords(0, 0, 10, 10));
    EXPECT_TRUE(p.set(10, 10)->inCoords(0, 0, 10, 10));
    EXPECT_FALSE(p.set(10.000001, 5)->inCoords(0, 0, 10, 10));

    PxRect* weakRect = PxRect::weak(0, 0, 20, 20);
    EXPECT_TRUE(p.inRect(weakRect));
    EXPECT_FALSE(weakRect->_inPool);
    weakRect->put();

    PxMatrix m(0, 1, -1, 0, 5, 0);
    // x = 0 * 1 + -1 * 0 + 5 = 5 and y = 1 * 1 + 0 * 0 + 0 = 1.
    p.set(1, 0)->transform(m);
    EXPECT_EQ(p.get_x(), 5);
    EXPECT_EQ(p.get_y(), 1);

    // Without a destination copyTo returns a point that the caller must put back.
    PxPoint* copy = p.copyTo();
    EXPECT_EQ(copy->get_x(), 5);
    EXPECT_FALSE(copy->_inPool);
    copy->put();
    NativePoint q = p.copyToNative<NativePoint>();
    EXPECT_EQ(q.x, 5);
    EXPECT_EQ(q.y, 1);
    p.addToNative(q);
    EXPECT_EQ(q.x, 10);
    p.copyFromNative(NativePoint{7, 8});
    EXPECT_EQ(p.get_y(), 8);
}

TEST(PxPoint, TextFormRoundsToThreeDecimals)
{
    EXPECT_EQ(PxPoint(1, 2.5).toString(), "(x: 1 | y: 2.5)");
    EXPECT_EQ(PxPoint(1.0 / 3, -2).toString(), "(x: 0.333 | y: -2)");
    EXPECT_EQ(PxPoint(0.12345, 0).toString(), "(x: 0.123 | y: 0)");
}

TEST(PxPoint, NamedPropertiesWriteThroughSetters)
{
    std::vector<std::string> calls;
    PxCallbackPoint p([&](PxPoint*) { calls.push_back("x"); }, [&](PxPoint*) { calls.push_back("y"); });
    // Writing by name has to reach set_y, or the listener would miss the change.
    ASSERT_TRUE(rt::setProperty(p, "y", 4));
    EXPECT_EQ(p.get_y(), 4);
    EXPECT_EQ(rt::getProperty(p, "y").asNumber(), 4);
    EXPECT_EQ(calls, std::vector<std::string>{"y"});
}

TEST(PxCallbackPoint, ListenerOrderFollowsEveryWrite)
{
    std::vector<std::string> log;
    PxCallbackPoint only(
        [&](PxPoint* p)
        { log.push_back(std::to_string(int(p->get_x())) + "," + std::to_string(int(p->get_y()))); });
    EXPECT_TRUE(log.empty()); // construction calls no listener
    only.set(3, 4);
    // The x write fires while y is still 0, then the y write, then set as a whole; a single
    // callback serves all three.
    EXPECT_EQ(log, (std::vector<std::string>{"3,0", "3,4", "3,4"}));

    std::vector<std::string> calls;
    PxCallbackPoint split([&](PxPoint*) { calls.push_back("x"); }, [&](PxPoint*) { calls.push_back("y"); });
    split.set_y(1);
    EXPECT_EQ(calls, std::vector<std::string>{"y"});
    calls.clear();
    split.set(1, 2);
    // With two callbacks, the x callback also serves the closing notice of set. addPoint writes
    // the coordinates one by one and sends no such notice.
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "y", "x"}));
    calls.clear();
    split.addPoint(PxPoint::weak(1, 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "y"}));

    int32_t before = PxPoint::get_pool().get_length();
    // A callback point never enters the pool, where its listeners would go along to the next user.
    split.put();
    EXPECT_EQ(PxPoint::get_pool().get_length(), before);
    EXPECT_FALSE(split._inPool);

    // destroy drops the listeners, so later writes are silent.
    split.destroy();
    calls.clear();
    split.set(9, 9);
    EXPECT_TRUE(calls.empty());
}
