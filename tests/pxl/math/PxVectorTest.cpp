/*
 * Checks the static operations of PxVector, often by exact double equality, so the order of
 * arithmetic inside an operation is pinned as well. Most tests change a stack vector in place and
 * read it back, while the pool tests follow the _weak and _inPool flags across a call. Zero input
 * splits the operations: normalize and set_length leave a zero vector at zero, but projecting onto
 * one gives NaN.
 */
#include "pxl/math/PxVector.h"
#include "pxl/math/PxCallbackPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace pxl;

namespace
{
// A vector on the stack for the operations that never give their first operand back.
struct V
{
    PxPoint p;
    V(double x, double y) : p(x, y) {}
    PxPoint* operator->() { return &p; }
    // Lets even a temporary V be passed as a PxPoint*. The pointer leads into the V itself, so
    // with a temporary it is valid only until the full expression ends.
    operator PxPoint*() { return &p; }
};
} // namespace

TEST(PxVector, Constants)
{
    // Exact equality: the value lies just below 1e-14, and the literal 1e-14 would not pass.
    EXPECT_EQ(PxVector::EPSILON_SQUARED, 9.999999999999998e-15);
}

TEST(PxVector, LengthAngleAndNormalize)
{
    V v(3, 4);
    EXPECT_EQ(PxVector::get_length(v), 5);
    EXPECT_EQ(PxVector::get_lengthSquared(v), 25);
    EXPECT_DOUBLE_EQ(PxVector::get_dx(v), 0.6);
    EXPECT_DOUBLE_EQ(PxVector::get_dy(v), 0.8);
    EXPECT_NEAR(PxVector::get_degrees(v), 53.13, 0.01);
    PxVector::normalize(v);
    // 3 * (1 / 5) gives 0.6000000000000001 while 3 / 5 gives 0.6, so this pins scaling by the
    // reciprocal of the length.
    EXPECT_EQ(v->get_x(), 0.6000000000000001);
    EXPECT_EQ(v->get_y(), 0.8);

    struct Case
    {
        double x, y, degrees;
    };
    // Angles have the range of atan2: (-1, 0) is +180, and (0, -1) is -90 rather than 270.
    for (Case c : {Case{-1, 0, 180}, Case{0, -1, -90}, Case{1, 1, 45}})
        EXPECT_DOUBLE_EQ(PxVector::get_degrees(V(c.x, c.y)), c.degrees);
}

TEST(PxVector, ZeroVectorIsGuarded)
{
    V z(0, 0);
    PxVector::normalize(z);
    EXPECT_EQ(z->get_x(), 0);
    EXPECT_EQ(PxVector::get_dx(z), 0);
    EXPECT_EQ(PxVector::get_radians(z), 0);
    // The setter returns its argument even though a vector without direction cannot take on a
    // length.
    EXPECT_EQ(PxVector::set_length(z, 10), 10);
    EXPECT_EQ(z->get_x(), 0);
    PxVector::set_degrees(z, 45);
    EXPECT_EQ(PxVector::get_length(z), 0);
    EXPECT_TRUE(PxVector::isZero(V(5e-8, -5e-8)));
    // The tolerance is strict: 1e-7 itself no longer counts as zero.
    EXPECT_FALSE(PxVector::isZero(V(1e-7, 0)));
}

TEST(PxVector, RoundTruncateAndRotate)
{
    V v(2.5, -2.5);
    // Halves round towards positive infinity, so -2.5 becomes -2, where std::round would give -3.
    PxVector::round(v);
    EXPECT_EQ(v->get_x(), 3);
    EXPECT_EQ(v->get_y(), -2);
    v->set(-0.5, 1.5);
    PxVector::floor(v);
    EXPECT_EQ(v->get_x(), -1);
    EXPECT_EQ(v->get_y(), 1);

    V t(3, 4);
    // The limit 10 is above the length 5, yet the last digits change: a vector within the limit is
    // still rewritten, not left alone.
    PxVector::truncate(t, 10);
    EXPECT_EQ(t->get_x(), 3.0000000000000004);
    EXPECT_EQ(t->get_y(), 3.9999999999999996);
    t->set(3, 4);
    // A negative limit is below any length, so it becomes the new length: size 1 in the opposite
    // direction.
    PxVector::truncate(t, -1);
    EXPECT_NEAR(t->get_x(), -0.6, 1e-12);
    EXPECT_NEAR(t->get_y(), -0.8, 1e-12);

    V w(3, 4);
    PxVector::set_length(w, 10);
    EXPECT_NEAR(w->get_x(), 6, 1e-12);
    EXPECT_NEAR(w->get_y(), 8, 1e-12);
    w->set(3, 4);
    PxVector::set_degrees(w, 90);
    EXPECT_NEAR(w->get_x(), 0, 1e-12);
    EXPECT_NEAR(w->get_y(), 5, 1e-12);

    V r(1, 0);
    PxVector::rotateByDegrees(r, 90);
    // The cosine of 90 degrees is not exactly 0 in doubles, and the tiny rest is kept.
    EXPECT_EQ(r->get_x(), 6.123233995736766e-17);
    EXPECT_EQ(r->get_y(), 1);
}

TEST(PxVector, Tests)
{
    EXPECT_TRUE(PxVector::isNormalized(V(0.6, 0.8)));
    // The squared length is off by about 1e-14 here, just within EPSILON_SQUARED, and by about
    // 4e-14 for 2e-7.
    EXPECT_TRUE(PxVector::isNormalized(V(1, 1e-7)));
    EXPECT_FALSE(PxVector::isNormalized(V(1, 2e-7)));
    EXPECT_FALSE(PxVector::isValid(V(NAN, 0)));
    EXPECT_FALSE(PxVector::isValid(V(INFINITY, 0)));
    EXPECT_FALSE(PxVector::isValid(V(0, -INFINITY)));
    EXPECT_TRUE(PxVector::isValid(V(0, 0)));
}

TEST(PxVector, NewVectorsAndReleases)
{
    PxPoint* weakThis = PxVector::weak(1, 2);
    PxPoint* sum = PxVector::addNew(weakThis, PxVector::weak(3, 4));
    EXPECT_EQ(sum->get_x(), 4);
    EXPECT_FALSE(weakThis->_inPool); // the vector acted on is never released
    EXPECT_FALSE(sum->_weak);
    EXPECT_FALSE(sum->_inPool);
    // The result of addNew is not weak, so the caller has to put it back.
    sum->put();
    PxPoint* target = PxVector::get();
    EXPECT_EQ(PxVector::clone(weakThis, target), target);
    EXPECT_EQ(target->get_y(), 2);
    target->put();
    // Neither addNew nor clone gave this vector back, so the test does.
    weakThis->put();
}

TEST(PxVector, ZeroWritesYFirst)
{
    std::vector<std::string> calls;
    // Each write to a component fires its callback, which makes the write order inside zero
    // observable.
    PxCallbackPoint p([&](PxPoint*) { calls.push_back("x"); }, [&](PxPoint*) { calls.push_back("y"); });
    PxVector::zero(&p);
    EXPECT_EQ(calls, (std::vector<std::string>{"y", "x"}));
}

TEST(PxVector, Products)
{
    V t(1, 2);
    EXPECT_EQ(PxVector::dotProduct(t, V(3, 4)), 11);
    EXPECT_EQ(PxVector::crossProductLength(t, V(3, 4)), -2);
    // 2 * 3 - 1 * 4 = 2, the cross product with its sign turned.
    EXPECT_EQ(PxVector::perpProduct(t, V(3, 4)), 2);
    EXPECT_EQ(PxVector::get_rx(t), -2);
    EXPECT_EQ(PxVector::get_ry(t), 1);

    PxPoint* right = PxVector::rightNormal(V(1, 0));
    EXPECT_EQ(right->get_x(), 0);
    EXPECT_EQ(right->get_y(), 1);
    // Passing a target reuses that point, so there is still just one to put back.
    PxVector::leftNormal(V(1, 0), right);
    EXPECT_EQ(right->get_y(), -1);
    right->put();

    EXPECT_TRUE(PxVector::isPerpendicular(V(1, 0), V(0, 1)));
    EXPECT_TRUE(PxVector::isParallel(V(1, 2), V(2, 4)));
    EXPECT_FALSE(PxVector::isParallel(V(1, 0), V(1, 1e-7)));

    EXPECT_DOUBLE_EQ(PxVector::radiansBetween(V(1, 0), V(0, 1)), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(PxVector::degreesBetween(V(1, 0), V(0, 1)), 90);
    EXPECT_TRUE(std::isnan(PxVector::radiansBetween(V(0, 0), V(0, 1))));
    // The vectors are parallel, but rounding in the lengths lifts the cosine just above 1, where
    // acos gives NaN; nothing clamps it.
    EXPECT_TRUE(std::isnan(PxVector::radiansBetween(V(2, 3), V(4, 6))));
    EXPECT_EQ(PxVector::dist(V(0, 0), V(3, 4)), 5);
    EXPECT_EQ(PxVector::distSquared(V(0, 0), V(3, 4)), 25);
    EXPECT_EQ(PxVector::dotProdWithNormalizing(V(3, 4), V(10, 0)), 3);
    // Unlike radiansBetween, a zero second operand gives 0 here, not NaN.
    EXPECT_EQ(PxVector::dotProdWithNormalizing(V(3, 4), V(0, 0)), 0);

    EXPECT_EQ(PxVector::sign(V(0, 0), V(1, 0), V(0, 1)), 1);
    EXPECT_EQ(PxVector::sign(V(0, 0), V(0, 1), V(1, 0)), -1);
    EXPECT_EQ(PxVector::sign(V(0, 0), V(1, 1), V(2, 2)), 0);
}

TEST(PxVector, Projections)
{
    V target(0, 0);
    // The dot product 20 over the squared length 100 gives 0.2, and 0.2 * 10 = 2.
    PxVector::projectTo(V(2, 3), V(10, 0), target);
    EXPECT_EQ(target->get_x(), 2);
    EXPECT_EQ(target->get_y(), 0);
    PxVector::projectTo(V(2, 3), V(0, 0), target);
    EXPECT_TRUE(std::isnan(target->get_x()));
    EXPECT_TRUE(std::isnan(target->get_y()));
}

TEST(PxVector, LineIntersections)
{
    V t(2, 0), a(0, 0), v(0, 2), out(0, 0);
    // t and v are directions, a and b their starting points: a + 0.5 * (2, 0) is the crossing (1,
    // 0).
    EXPECT_EQ(PxVector::ratio(t, a, V(1, -1), v), 0.5);
    PxVector::findIntersection(t, a, V(1, -1), v, out);
    EXPECT_EQ(out->get_x(), 1);
    EXPECT_EQ(out->get_y(), 0);
    PxVector::findIntersectionInBounds(t, a, V(1, -1), v, out);
    EXPECT_EQ(out->get_x(), 1);
    EXPECT_EQ(out->get_y(), 0);

    // The second segment starts on the first: the infinite lines cross, the segments do not count.
    PxVector::findIntersection(t, a, V(1, 0), v, out);
    EXPECT_EQ(out->get_x(), 1);
    // The crossing lies at ratio 0 of the second segment and is refused, while ratio 1 is accepted
    // below. A miss overwrites the output with NaN.
    PxVector::findIntersectionInBounds(t, a, V(1, 0), v, out);
    EXPECT_TRUE(std::isnan(out->get_x()));

    // Crossing exactly at both end points counts.
    PxVector::findIntersectionInBounds(t, a, V(2, -1), V(0, 1), out);
    EXPECT_EQ(out->get_x(), 2);
    EXPECT_EQ(out->get_y(), 0);
}

TEST(PxVector, ParallelLinesGiveNaNAndStillRelease)
{
    V t(2, 0);
    PxPoint* a = PxVector::weak(0, 0);
    PxPoint* b = PxVector::weak(0, 1);
    PxPoint* v = PxVector::weak(4, 0);
    EXPECT_TRUE(std::isnan(PxVector::ratio(t, a, b, v)));
    EXPECT_TRUE(a->_inPool && b->_inPool && v->_inPool);

    // The first three went back to the pool inside ratio, so fresh weak vectors are needed.
    a = PxVector::weak(0, 0);
    b = PxVector::weak(0, 1);
    v = PxVector::weak(4, 0);
    PxPoint* out = PxVector::findIntersectionInBounds(t, a, b, v);
    EXPECT_TRUE(std::isnan(out->get_x()) && std::isnan(out->get_y()));
    EXPECT_TRUE(a->_inPool && b->_inPool && v->_inPool);
    EXPECT_FALSE(out->_inPool);
    out->put();
}

TEST(PxVector, Bounces)
{
    V n(0, 1);
    V v(1, -1);
    PxVector::bounce(v, n);
    EXPECT_EQ(v->get_x(), 1);
    EXPECT_EQ(v->get_y(), 1);
    v->set(1, -1);
    // The dot product with the normal is -1, so y becomes -1 + (1 + 0.5) * 1 = 0.5.
    PxVector::bounce(v, n, 0.5);
    EXPECT_EQ(v->get_y(), 0.5);

    struct Case
    {
        double c, f, x, y;
    };
    // c scales the reflected part along the normal and f the part along the surface: f = 0 stops
    // the slide, f = 1 keeps it.
    for (Case c : {Case{1, 0, 0, 1}, Case{1, 1, 1, 1}, Case{0.5, 0.5, 0.5, 0.5}})
    {
        v->set(1, -1);
        PxVector::bounceWithFriction(v, n, c.c, c.f);
        EXPECT_DOUBLE_EQ(v->get_x(), c.x);
        EXPECT_DOUBLE_EQ(v->get_y(), c.y);
    }
}
