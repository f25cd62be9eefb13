/*
 * Checks the helpers that let go of bitmaps and display children and return null, so a caller can
 * clear its field in the same statement. The tests call the static functions directly and then ask
 * the bitmap or container for its state. Null arguments are covered as well and must give null
 * back.
 */
#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Sprite.h"

#include <gtest/gtest.h>

using namespace pxl;
using displaykit::BitmapData;
using displaykit::Sprite;

TEST(PxDestroyUtil, DisposeIfNotEqualKeepsOnlyAnExactSize)
{
    struct Case
    {
        double width, height;
        bool kept;
    };
    // Sizes are compared as doubles: cutting 16.5 down to 16 would wrongly keep the second bitmap,
    // and rounding 15.999999 up would keep the last.
    const Case cases[] = {{16, 16, true}, {16, 16.5, false}, {17, 16, false}, {16, 15.999999, false}};
    for (const Case& c : cases)
    {
        auto bitmap = BitmapData::create(16, 16);
        auto result = PxDestroyUtil::disposeIfNotEqual(bitmap, c.width, c.height);
        EXPECT_EQ(result == bitmap, c.kept) << c.width << "x" << c.height;
        EXPECT_EQ(result == nullptr, !c.kept);
        EXPECT_EQ(bitmap->disposed(), !c.kept);
    }
    EXPECT_EQ(PxDestroyUtil::disposeIfNotEqual(nullptr, 16, 16), nullptr);
}

TEST(PxDestroyUtil, DisposeReleasesTheBitmapItWasGiven)
{
    auto bitmap = BitmapData::create(4, 4);
    // The second reference keeps the bitmap reachable, so disposed() can still be asked once field
    // is null.
    auto field = bitmap;
    field = PxDestroyUtil::dispose(field);
    EXPECT_EQ(field, nullptr);
    EXPECT_TRUE(bitmap->disposed());
    EXPECT_EQ(PxDestroyUtil::dispose(nullptr), nullptr);
}

TEST(PxDestroyUtil, RemoveChildTakesOutDirectChildrenOnly)
{
    auto parent = Sprite::create();
    auto child = Sprite::create();
    auto grandchild = Sprite::create();
    auto stranger = Sprite::create();
    parent->addChild(child);
    child->addChild(grandchild);

    // Neither a deeper descendant nor the container itself may reach the container's removeChild,
    // which would refuse them with an error.
    EXPECT_NO_THROW(EXPECT_EQ(PxDestroyUtil::removeChild(parent, grandchild), nullptr));
    // The null result above also stands for "nothing removed", so the parent link is what proves
    // the grandchild stayed.
    EXPECT_EQ(grandchild->get_parent(), child.get());
    EXPECT_NO_THROW(PxDestroyUtil::removeChild(parent, parent));
    EXPECT_NO_THROW(PxDestroyUtil::removeChild(parent, stranger));
    EXPECT_EQ(PxDestroyUtil::removeChild(static_cast<displaykit::DisplayObjectContainer*>(nullptr), child),
              nullptr);
    EXPECT_EQ(PxDestroyUtil::removeChild(parent, nullptr), nullptr);
    EXPECT_EQ(parent->numChildren(), 1);

    EXPECT_EQ(PxDestroyUtil::removeChild(parent, child), nullptr);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(child->get_parent(), nullptr);
}
