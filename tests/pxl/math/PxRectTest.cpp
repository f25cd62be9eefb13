/*
 * Checks rectangle geometry together with the pool rules for rectangles and points. Overlap
 * excludes the edges while containment includes them, and most expected values sit on that border.
 * Operations here release weak arguments, so several tests create them inside the call and keep no
 * pointer.
 */
#include "pxl/math/PxRect.h"
#include "pxl/math/PxPoint.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pxl;

namespace
{
// Compares the fields directly and exactly; equals would allow a tolerance and release a weak
// rectangle.
void expectRect(const PxRect* r, double x, double y, double w, double h)
{
    EXPECT_EQ(r->x, x);
    EXPECT_EQ(r->y, y);
    EXPECT_EQ(r->width, w);
    EXPECT_EQ(r->height, h);
}
} // namespace

TEST(PxRect, SharedEdgeDoesNotOverlapButContainsPoint)
{
    PxRect a(0, 0, 10, 10), b(10, 0, 10, 10);
    EXPECT_FALSE(a.overlaps(&b));
    PxRect* result = PxRect::get(7, 7, 7, 7);
    EXPECT_EQ(a.intersection(&b, result), result);
    // Without an overlap the passed result stays untouched; it is not cleared.
    expectRect(result, 7, 7, 7, 7);
    PxPoint edge(10, 5);
    EXPECT_TRUE(a.containsPoint(&edge));
    EXPECT_TRUE(b.containsPoint(&edge));
    result->put();
}

TEST(PxRect, EmptyInsideOverlapsButHasNoIntersection)
{
    PxRect outer(0, 0, 10, 10), inner(5, 5, 0, 0);
    EXPECT_TRUE(outer.overlaps(&inner));
    EXPECT_TRUE(inner.get_isEmpty());
    PxRect* result = outer.intersection(&inner);
    // The overlap test accepts a zero-sized rectangle inside, but the intersection is left at
    // zeros and does not become (5, 5, 0, 0).
    expectRect(result, 0, 0, 0, 0);
    result->put();

    PxRect* weak = PxRect::weak(3, 3, 2, 2);
    result = outer.intersection(weak);
    expectRect(result, 3, 3, 2, 2);
    EXPECT_TRUE(weak->_inPool);
    result->put();
}

TEST(PxRect, EdgesMoveKeepingTheOppositeEdge)
{
    PxRect r(10, 0, 20, 5);
    EXPECT_EQ(r.set_left(15), 15);
    // The right edge stays at 30, so the width shrinks from 20 to 15.
    expectRect(&r, 15, 0, 15, 5);
    EXPECT_EQ(r.get_right(), 30);
    r.set(10, 0, 20, 5);
    r.set_right(5);
    // The width is not held at zero: 5 - 10 = -5. A negative size does not count as empty.
    EXPECT_EQ(r.width, -5);
    PxRect negative(4, 0, -5, 3);
    EXPECT_FALSE(negative.get_isEmpty());
    EXPECT_EQ(negative.get_right(), -1);
}

TEST(PxRect, UnionWithEmptyStillWidens)
{
    PxRect r(0, 0, 10, 10);
    r.union_(PxRect::weak(20, 20, 0, 0));
    // An empty rectangle still counts by its position, so the union reaches (20, 20).
    expectRect(&r, 0, 0, 20, 20);
    // The corners may come in any order; the smaller coordinates become the origin.
    r.fromTwoPoints(PxPoint::weak(5, -1), PxPoint::weak(-5, 1));
    expectRect(&r, -5, -1, 10, 2);
    r.unionWithPoint(PxPoint::weak(10, 10));
    expectRect(&r, -5, -1, 15, 11);
}

TEST(PxRect, RoundingAndEquality)
{
    PxRect r(-0.5, -1.5, 2.5, 0.49);
    r.round();
    expectRect(&r, 0, -1, 3, 0);
    r.set(-0.5, -1.5, 2.5, 0.49)->floor();
    // Each field is rounded by itself: the right edge was 2 but is now -1 + 2 = 1.
    expectRect(&r, -1, -2, 2, 0);
    r.set(-0.5, -1.5, 2.5, 0.49)->ceil();
    expectRect(&r, 0, -1, 3, 1);

    PxRect zero;
    EXPECT_TRUE(zero.equals(PxRect::weak(1e-7, 0, 0, 0)));
    EXPECT_FALSE(zero.equals(PxRect::weak(2e-7, 0, 0, 0)));
    PxRect nan(NAN, 0, 0, 0);
    // NaN fails each comparison, so this rectangle does not equal even itself.
    EXPECT_FALSE(nan.equals(&nan));
}

TEST(PxRect, PoolReleaseRules)
{
    PxRect a(0, 0, 1, 1);
    PxRect* weak = PxRect::weak(5, 5, 1, 1);
    EXPECT_FALSE(a.overlaps(weak));
    EXPECT_TRUE(weak->_inPool);
    // The rectangle released last is the next one handed out.
    EXPECT_EQ(PxRect::get(), weak);

    // Two puts of one rectangle store it once: the next two gets differ.
    weak->put();
    weak->put();
    PxRect* first = PxRect::get();
    PxRect* second = PxRect::get();
    EXPECT_NE(first, second);

    PxRect* target = PxRect::weak();
    // Unlike the copyTo of points, this one releases a weak destination. The returned pointer is
    // already in the pool, so it gets no put below.
    EXPECT_EQ(a.copyTo(target), target);
    expectRect(target, 0, 0, 1, 1);
    EXPECT_TRUE(target->_inPool);
    first->put();
    second->put();
}

TEST(PxRect, TextForm)
{
    EXPECT_EQ(PxRect().toString(), "(x: 0 | y: 0 | w: 0 | h: 0)");
    EXPECT_EQ(PxRect(1, 2.5, 10, 1.0 / 3).toString(), "(x: 1 | y: 2.5 | w: 10 | h: 0.333)");
}
