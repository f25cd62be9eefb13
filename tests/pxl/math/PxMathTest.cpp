/*
 * Checks the numeric helpers, the distance and containment tests and the matrix turns, mostly at
 * the values where behaviour changes: range ends, halves, NaN and the 32-bit limits. FakeSprite
 * gives positions, and a replaceable static reader gives the mouse. Point arguments taken as weak
 * are returned to the pool by the distance helpers, while rectangles stay with the caller.
 */
#include "FakeSprite.h"

#include "pxl/math/PxMath.h"
#include "pxl/math/PxMatrix.h"
#include "pxl/math/PxMousePosition.h"
#include "pxl/math/PxRect.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace pxl;

TEST(PxMath, ConstantsReadBackExactly)
{
    // One above the smallest int32_t, so its negation still fits.
    EXPECT_EQ(PxMath::MIN_VALUE_INT, -2147483647);
    EXPECT_EQ(PxMath::MAX_VALUE_FLOAT, 1.79e308);
    EXPECT_NE(PxMath::MAX_VALUE_FLOAT, 1.7976931348623157e308);
    EXPECT_EQ(PxMath::SQUARE_ROOT_OF_TWO, 1.41421356237);
    // The smallest positive double, not the most negative one.
    EXPECT_EQ(PxMath::MIN_VALUE_FLOAT, 5e-324);
}

TEST(PxMath, RoundingClampingAndComparisons)
{
    // 1.005 is stored slightly below its decimal value, so it rounds down to 1. Halves go upwards,
    // -2.5 to -2, and a negative number of places acts like 0.
    EXPECT_EQ(PxMath::roundDecimal(1.005, 2), 1);
    EXPECT_EQ(PxMath::roundDecimal(-2.5, 0), -2);
    EXPECT_EQ(PxMath::roundDecimal(2.5, -3), 3);
    EXPECT_EQ(PxMath::bound(5), 5);
    // With crossed limits the upper one wins: 5 is raised to 10, then cut to 0.
    EXPECT_EQ(PxMath::bound(5, 10, 0), 0);
    EXPECT_TRUE(std::isnan(PxMath::bound(NAN, 0, 1)));
    EXPECT_FALSE(PxMath::inBounds(5, std::nullopt, 4));
    EXPECT_TRUE(PxMath::inBounds(NAN));
    EXPECT_EQ(PxMath::maxAdd(8, 5, 10), 10);
    // The lower limit defaults to 0, so 2 - 5 = -3 becomes 0.
    EXPECT_EQ(PxMath::maxAdd(2, -5, 10), 0);
    EXPECT_EQ(PxMath::maxAdd(2, -5, 10, -1), -1);
    EXPECT_TRUE(PxMath::equal(0, 1e-7));
    EXPECT_FALSE(PxMath::equal(0, 2e-7));
    // The fraction is dropped towards zero: -3.5 counts as -3, which is odd; rounding down would
    // give -4.
    EXPECT_TRUE(PxMath::isOdd(-3.5));
    EXPECT_TRUE(PxMath::isEven(0));
    // Zero and NaN both count as positive, which is why 0 and -1 differ in sign below.
    EXPECT_EQ(PxMath::signOf(0), 1);
    EXPECT_EQ(PxMath::signOf(NAN), 1);
    EXPECT_FALSE(PxMath::sameSign(0, -1));
    EXPECT_EQ(PxMath::numericComparison(1, 2), -1);
    EXPECT_EQ(PxMath::numericComparison(2, 1), 1);
    EXPECT_EQ(PxMath::numericComparison(2, 2), 0);
    EXPECT_EQ(PxMath::numericComparison(NAN, 2), 0);
    // +2147483648 does not fit in int32_t, so the smallest value comes back unchanged.
    EXPECT_EQ(PxMath::absInt(-2147483647 - 1), -2147483647 - 1);
    EXPECT_EQ(PxMath::lerp(2, 4, 0.5), 3);
    EXPECT_EQ(PxMath::remapToRange(5, 0, 10, 100, 200), 150);
}

TEST(PxMath, WrapIntoInclusiveRange)
{
    struct Case
    {
        int32_t value, min, max, expected;
    };
    // Both ends belong to the range, so 0..9 has a period of 10: 12 gives 2 and -11 gives 9.
    for (Case c :
         {Case{-1, 0, 9, 9}, Case{-10, 0, 9, 0}, Case{-11, 0, 9, 9}, Case{12, 0, 9, 2}, Case{38, 0, 37, 0},
          Case{-1, 0, 37, 37}, Case{3, 0, 2, 0}, Case{12345, 7, 7, 7}, Case{-5, 7, 7, 7}})
        EXPECT_EQ(PxMath::wrap(c.value, c.min, c.max), c.expected)
            << c.value << " " << c.min << ".." << c.max;

    try
    {
        // The period is 2 - 3 + 1 = 0, which must raise the error instead of dividing.
        PxMath::wrap(1, 3, 2);
        FAIL();
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
    // The full range has 2^32 values, which becomes 0 in 32 bits and raises the same error. In the
    // call after it the period is -2 - 0 + 1 = -1.
    EXPECT_THROW(PxMath::wrap(0, -2147483647 - 1, 2147483647), rt::Error);
    // The one remainder the hardware cannot take must not stop the program.
    EXPECT_NO_THROW(PxMath::wrap(-2147483647 - 1, 0, -2));
}

TEST(PxMath, Decimals)
{
    EXPECT_EQ(PxMath::getDecimals(0.125), 3);
    EXPECT_EQ(PxMath::getDecimals(100), 0);
    EXPECT_EQ(PxMath::getDecimals(0.1), 1);
    EXPECT_EQ(PxMath::getDecimals(1e-7), 0);
    EXPECT_EQ(PxMath::getDecimals(1.5e-5), 5);
}

TEST(PxMath, FastSine)
{
    EXPECT_EQ(PxMath::fastSin(0), 0);
    EXPECT_EQ(PxMath::fastSin(std::numbers::pi / 2), 1);
    EXPECT_NEAR(PxMath::fastSin(std::numbers::pi), 0, 1e-9);
    EXPECT_EQ(PxMath::fastCos(0), 1);
    EXPECT_NEAR(PxMath::fastSin(10), -0.5442, 1e-4);
    // The sweep covers about six turns, so it also tests the reduction of large and negative
    // angles. ASSERT stops at the first miss.
    for (double a = -20; a < 20; a += 0.01)
        ASSERT_NEAR(PxMath::fastSin(a), std::sin(a), 0.0011) << a;
}

TEST(PxMath, DistancesAndContainment)
{
    FakeSprite a(0, 0), b(3, 4);
    b.originX = -0.01; // 2.99... truncates
    // The distance from (0, 0) to (2.99, 4) is about 4.994, returned as 4.
    EXPECT_EQ(PxMath::distanceBetween(&a, &b), 4);
    FakeSprite c(3, 4);
    // The distance is exactly 5, so only the inclusive form accepts it.
    EXPECT_FALSE(PxMath::isDistanceWithin(&a, &c, 5));
    EXPECT_TRUE(PxMath::isDistanceWithin(&a, &c, 5, true));

    PxPoint* target = PxPoint::weak(6, 8);
    int32_t before = PxPoint::get_pool().get_length();
    EXPECT_EQ(PxMath::distanceToPoint(&a, target), 10);
    EXPECT_EQ(PxPoint::get_pool().get_length(), before + 1);

    PxRect* weakRect = PxRect::weak(0, 0, 10, 10);
    EXPECT_TRUE(PxMath::pointInPxRect(10, 10, weakRect));
    EXPECT_FALSE(PxMath::pointInPxRect(std::nextafter(10.0, 11.0), 10, weakRect));
    // Containment does not release a weak rectangle, so the caller must put it back.
    EXPECT_FALSE(weakRect->_inPool);
    weakRect->put();
    // Without a rectangle the answer is true.
    EXPECT_TRUE(PxMath::mouseInPxRect(false, nullptr));

    PxMousePosition::reader = [] { return PxMousePosition{50, 60, 3, 4}; };
    EXPECT_EQ(PxMath::distanceToMouse(&a), 5);
    PxRect r(0, 0, 10, 10);
    // False selects the second pair, (3, 4), which is inside; true selects (50, 60), which is
    // outside.
    EXPECT_TRUE(PxMath::mouseInPxRect(false, &r));
    EXPECT_FALSE(PxMath::mouseInPxRect(true, &r));
    PxMousePosition::reader = nullptr;

    const displaykit::Rectangle rect(0, 0, 10, 5);
    EXPECT_TRUE(PxMath::pointInRectangle(10, 5, rect));
    EXPECT_FALSE(PxMath::pointInRectangle(10.000001, 5, rect));
    EXPECT_FALSE(PxMath::pointInRectangle(5, -1e-9, rect));
}

TEST(PxMatrix, QuarterAndHalfTurnsAreExact)
{
    PxMatrix identity;
    EXPECT_EQ(identity.transformX(3, 4), 3);
    EXPECT_EQ(identity.transformY(3, 4), 4);

    PxMatrix m;
    m.rotateByPositive90();
    EXPECT_EQ(m.a, 0);
    EXPECT_EQ(m.b, 1);
    EXPECT_EQ(m.c, -1);
    EXPECT_EQ(m.d, 0);
    EXPECT_EQ(m.transformX(1, 0), 0);
    EXPECT_EQ(m.transformY(1, 0), 1);

    PxMatrix t(1, 0, 0, 1, 10, 0);
    // The translation turns with the axes: (10, 0) moves to (0, 10).
    t.rotateByPositive90();
    EXPECT_EQ(t.tx, 0);
    EXPECT_EQ(t.ty, 10);

    PxMatrix start(1.5, -2, 0.25, 3, 7, -9);
    PxMatrix k = start;
    // Exact equality holds only if quarter turns swap and negate the fields; computed sines would
    // leave rounding errors.
    k.rotateByPositive90()->rotateByPositive90()->rotateByPositive90()->rotateByPositive90();
    EXPECT_TRUE(k.a == start.a && k.b == start.b && k.c == start.c && k.d == start.d && k.tx == start.tx &&
                k.ty == start.ty);
    k.rotateByPositive90()->rotateByNegative90()->rotateBy180()->rotateBy180()->rotateWithTrig(1, 0);
    EXPECT_TRUE(k.a == start.a && k.b == start.b && k.c == start.c && k.d == start.d && k.tx == start.tx &&
                k.ty == start.ty);
}
