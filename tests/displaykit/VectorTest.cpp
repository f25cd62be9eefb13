/*
 * Checks a growable array that fills gaps with zeros when written past its end, cuts splice
 * arguments to its bounds and can be handed straight to triangle drawing.
 */
#include "displaykit/Vector.h"
#include "displaykit/display/Graphics.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

using namespace displaykit;

TEST(Vector, IndexedWritesPastTheEndGrowWithZeros)
{
    Vector<double> v;
    v[3] = 2.5;
    EXPECT_EQ(v.length(), 4);
    EXPECT_EQ(v.data(), (std::vector<double>{0, 0, 0, 2.5}));
    EXPECT_EQ(v.get(10), 0.0); // reading past the end changes nothing
    EXPECT_EQ(v.length(), 4);
    // Growth works only upwards, so a negative index has no slot to create and throws.
    EXPECT_THROW(v[-1] = 1, rt::Error);
    // Returns the new length: 4 + 2 = 6.
    EXPECT_EQ(v.push(7, 8), 6);
    v.set_length(0); // emptied for reuse, not replaced
    EXPECT_EQ(v.length(), 0);
}

TEST(Vector, SpliceRemovesAndInsertsLikeAnArray)
{
    const struct
    {
        // A negative start counts from the end: -2 of five is index 3, and -9 stops at 0.
        // INT32_MAX must be cut without overflowing when added to start.
        int32_t start, count;
        std::vector<int32_t> removed, left;
    } cases[] = {
        {1, 2, {2, 3}, {1, 4, 5}},         {-2, 1, {4}, {1, 2, 3, 5}}, {3, 99, {4, 5}, {1, 2, 3}},
        {9, 1, {}, {1, 2, 3, 4, 5}},       {-9, 1, {1}, {2, 3, 4, 5}}, {0, -3, {}, {1, 2, 3, 4, 5}},
        {2, INT32_MAX, {3, 4, 5}, {1, 2}},
    };
    for (const auto& c : cases)
    {
        Vector<int32_t> v{1, 2, 3, 4, 5};
        EXPECT_EQ(v.splice(c.start, c.count).data(), c.removed) << c.start << ", " << c.count;
        EXPECT_EQ(v.data(), c.left) << c.start << ", " << c.count;
    }
    Vector<int32_t> v{1, 4};
    // A count of 0 removes nothing, so 2 and 3 go in before index 1.
    v.splice(1, 0, 2, 3);
    EXPECT_EQ(v.data(), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(Vector, FeedsGraphicsDirectly)
{
    Vector<double> vertices{0, 0, 10, 0, 0, 10};
    Vector<int32_t> indices{0, 1, 2};
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawTriangles(vertices, indices);
    EXPECT_FALSE(g.empty());
    EXPECT_EQ(g.bounds().width, 10);
}
