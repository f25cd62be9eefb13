/*
 * Checks the value types that hold a start and an end, from single values up to pairs of points.
 * Arguments left out are filled from those given, and the tests pin down which one supplies each
 * gap. They also cover how equality treats numbers, pointers and near-equal coordinates, and how
 * destroying point bounds feeds the shared point pool.
 */
#include "pxl/util/helpers/PxRange.h"
#include "pxl/util/helpers/PxBounds.h"
#include "pxl/util/helpers/PxPointRangeBounds.h"
#include "pxl/util/helpers/PxRangeBounds.h"

#include <gtest/gtest.h>

using namespace pxl;

TEST(PxRange, SingleValuesAndEquality)
{
    PxRange<double> r(1);
    EXPECT_EQ(r.start, 1);
    EXPECT_EQ(r.end, 1);
    r.active = false;
    // set with one value moves end along with start but leaves active as it was.
    r.set(3);
    EXPECT_EQ(r.end, 3);
    EXPECT_FALSE(r.active);
    EXPECT_TRUE(PxRange<double>(1, 2).equals(PxRange<double>(1, 2)));
    EXPECT_EQ(PxRange<double>(1, 2).toString(), "(start: 1 | end: 2)");
    EXPECT_EQ(PxBounds<int32_t>(4).toString(), "(min: 4 | max: 4)");

    PxPoint a(1, 1), b(1, 1);
    // Pointer ranges compare by address, so equal coordinates in two objects do not match, though
    // toString prints the point's contents.
    EXPECT_FALSE(PxRange<PxPoint*>(&a).equals(PxRange<PxPoint*>(&b)));
    EXPECT_TRUE(PxRange<PxPoint*>(&a).equals(PxRange<PxPoint*>(&a)));
    EXPECT_EQ(PxRange<PxPoint*>(&a).toString(), "(start: (x: 1 | y: 1) | end: (x: 1 | y: 1))");
}

TEST(PxRangeBounds, ConstructorAndSetFallBackDifferently)
{
    PxRangeBounds<double> one(1);
    EXPECT_TRUE(one.start.min == 1 && one.start.max == 1 && one.end.min == 1 && one.end.max == 1);
    PxRangeBounds<double> two(1, 2);
    EXPECT_TRUE(two.end.min == 1 && two.end.max == 2);
    // The third value goes to end.min. The constructor then takes end.max from start.max, giving
    // 2, whereas set takes it from end.min, giving 5.
    PxRangeBounds<double> three(1, 2, 5);
    EXPECT_EQ(three.end.min, 5);
    EXPECT_EQ(three.end.max, 2);
    three.set(1, 2, 5);
    EXPECT_EQ(three.end.max, 5);
    EXPECT_EQ(PxRangeBounds<double>(1, 2, 3, 4).toString(),
              "(start.min: 1 | start.max: 2 | end.min: 3 | end.max: 4)");
    EXPECT_EQ(PxRangeBounds<double>(0.12345).toString(),
              "(start.min: 0.123 | start.max: 0.123 | end.min: 0.123 | end.max: 0.123)");
    EXPECT_FALSE(PxRangeBounds<double>(1, 2, 3, 4).equals(PxRangeBounds<double>(1, 2, 3, 5)));
}

TEST(PxPointRangeBounds, FallbacksEqualityAndDestroy)
{
    PxPointRangeBounds all(3);
    for (PxPoint* p : {all.start.min, all.start.max, all.end.min, all.end.max})
        EXPECT_TRUE(p->get_x() == 3 && p->get_y() == 3);

    // With only end.min.x given as 5, end.max.x copies it, while the y values come from start: 0
    // from start.min and 10 from start.max.
    PxPointRangeBounds b(0, 0, 10, 10, 5);
    EXPECT_EQ(b.end.min->get_x(), 5);
    EXPECT_EQ(b.end.min->get_y(), 0);
    EXPECT_EQ(b.end.max->get_x(), 5);
    EXPECT_EQ(b.end.max->get_y(), 10);

    // Coordinates are compared with a tolerance, so 1e-8 equals 0.
    PxPointRangeBounds near(1e-8);
    PxPointRangeBounds zero(0);
    EXPECT_TRUE(near.equals(zero));
    EXPECT_EQ(zero.toString(), "(start.min.x: 0 | start.min.y: 0 | start.max.x: 0 | start.max.y: 0 | "
                               "end.min.x: 0 | end.min.y: 0 | end.max.x: 0 | end.max.y: 0)");

    // The pool is shared, so its growth is measured. The first destroy returns four points and
    // nulls the pointers, which leaves the second nothing to return.
    int32_t before = PxPoint::get_pool().get_length();
    b.destroy();
    EXPECT_EQ(PxPoint::get_pool().get_length(), before + 4);
    EXPECT_EQ(b.start.min, nullptr);
    b.destroy();
    EXPECT_EQ(PxPoint::get_pool().get_length(), before + 4);
}
