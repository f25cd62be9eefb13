#include "pxl/graphics/atlas/PxNode.h"
#include "pxl/math/PxRect.h"

#include <gtest/gtest.h>

using namespace pxl;

TEST(PxNode, FitsAndSizesOnItsRectangle)
{
    PxNode node(PxRect::get(3.7, -2.5, 10.0, 20.0), nullptr);
    EXPECT_TRUE(node.canPlace(10, 20));
    EXPECT_FALSE(node.canPlace(11, 20));
    EXPECT_FALSE(node.canPlace(10, 21));
    EXPECT_EQ(node.get_x(), 3);
    EXPECT_EQ(node.get_y(), -2); // truncated towards zero

    node.rect->width = 12.9;
    EXPECT_EQ(node.get_width(), 12);
    EXPECT_TRUE(node.canPlace(12, 20)); // the fit test reads the unrounded width
    EXPECT_EQ(node.set_width(7), 7);
    EXPECT_EQ(node.rect->width, 7.0);
    node.rect->put();
}

TEST(PxNode, EmptyMeansAnUnfilledLeaf)
{
    auto rect = PxRect::get(0, 0, 4, 4);
    PxNode leaf(rect, nullptr, false, nullptr);
    EXPECT_EQ(leaf.key, "");
    EXPECT_TRUE(leaf.get_isEmpty());

    PxNode filled(rect, nullptr, true, "hero", true);
    EXPECT_FALSE(filled.get_isEmpty());
    EXPECT_EQ(filled.key, "hero");

    PxNode parent(rect, nullptr);
    parent.right = std::make_shared<PxNode>(rect, nullptr);
    EXPECT_FALSE(parent.get_isEmpty());

    // destroy lets go of everything but the two flags, and does not touch the children's own state.
    auto child = parent.right;
    filled.destroy();
    parent.destroy();
    EXPECT_EQ(filled.rect, nullptr);
    EXPECT_EQ(filled.key, "");
    EXPECT_TRUE(filled.filled && filled.rotated);
    EXPECT_EQ(parent.right, nullptr);
    EXPECT_EQ(child->rect, rect);
    rect->put();
}
