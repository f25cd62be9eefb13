/*
 * Checks how the atlas packs images into a tree of rectangles, grows within its limits, turns
 * images, writes and reads its text form, and gives its resources back. The tests add small images
 * of known size and read the result from the node rectangles. Those include a border of one pixel,
 * so an image of 100 by 50 takes 101 by 51. The expected numbers follow from that border and from
 * the sizes passed to atlas(), so changing either shifts most of them.
 */
#include "pxl/graphics/atlas/PxAtlas.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/atlas/PxNode.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Make.h"
#include "support/GraphicCache.h"

#include <gtest/gtest.h>

#include <string>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

// Adds short helpers to the graphic cache fixture, whose cache the life cycle test looks into for
// the atlas's graphic.
class PxAtlasTest : public testsupport::GraphicCacheTest
{
protected:
    static std::shared_ptr<BitmapData> image(int32_t w, int32_t h, uint32_t color = 0xFF336699)
    {
        return BitmapData::create(w, h, true, color);
    }
    // Compares the whole node rectangle, border included, in atlas pixels.
    static bool rectIs(const PxNode& node, double x, double y, double w, double h)
    {
        return node.rect->equals(PxRect::weak(x, y, w, h));
    }
    static std::shared_ptr<PxAtlas> atlas(double minW = 128, double minH = 128, double maxW = 1024,
                                          double maxH = 1024, bool rotation = false)
    {
        // These points are locals that end with this function, so the atlas may not hold on to
        // their addresses.
        PxPoint minSize(minW, minH), maxSize(maxW, maxH);
        return rt::make<PxAtlas>("atlas", false, 1, rotation, &minSize, &maxSize);
    }
};

TEST_F(PxAtlasTest, NextPowerOfTwo)
{
    auto a = atlas();
    // Zero and negative input give 1, and a fraction counts as above its whole part. 2e9 is capped
    // at 1073741824, the largest power of two an int32_t can hold.
    const std::pair<double, int32_t> cases[] = {
        {0, 1},           {-5, 1}, {1, 1}, {64, 64}, {65, 128}, {100.9, 128}, {1073741824, 1073741824},
        {2e9, 1073741824}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(a->getNextPowerOfTwo(in), out) << in;
}

TEST_F(PxAtlasTest, FirstImageSplitsTheRoot)
{
    auto a = atlas();
    auto node = a->addNode(image(100, 50), std::string("k"));
    ASSERT_NE(node, nullptr);
    // The root is first cut into a top strip of 128 by 51 and a rest of 128 by 77. The strip is
    // then cut into this node and a free leaf 27 wide.
    EXPECT_TRUE(rectIs(*node, 0, 0, 101, 51));
    EXPECT_EQ(a->get_width(), 128);
    EXPECT_TRUE(rectIs(*a->root->left->right, 101, 0, 27, 51));
    EXPECT_TRUE(rectIs(*a->root->right, 0, 51, 128, 77));
    EXPECT_EQ(a->bitmapData->getPixel32(0, 0), 0xFF336699u);
    EXPECT_EQ(a->bitmapData->getPixel32(100, 0), 0u); // the border stays clear
    // A name already in use returns its existing node, and the new image is not packed.
    EXPECT_EQ(a->addNode(image(1, 1), std::string("k")), node);

    // The minimum of 16 by 16 is too small, so the atlas takes exactly the size of its first node,
    // 101 by 51, and no free leaf remains.
    auto tight = atlas(16, 16);
    auto only = tight->addNode(image(100, 50), std::string("k"));
    EXPECT_EQ(tight->get_width(), 101);
    EXPECT_EQ(tight->root->right, nullptr);
    // The next image goes straight to growth.
    EXPECT_NE(tight->addNode(image(10, 10), std::string("m")), nullptr);
    EXPECT_GT(tight->get_width() * tight->get_height(), 101 * 51);
}

TEST_F(PxAtlasTest, SmallestLeafAndRotation)
{
    auto a = atlas(45, 15, 1024, 1024, true);
    a->addNode(image(44, 1), std::string("strip")); // leaves a 45 by 13 leaf below
    a->addNode(image(1, 1), std::string("dot"));
    // With its border the image needs 11 by 41, too tall for an atlas 15 high. Turned, it needs 41
    // by 11 and fits the leaf of 43 by 13 to the right of the dot, at 2, 2.
    auto turned = a->addNode(image(10, 40), std::string("tall"));
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->get_width(), 41);
    EXPECT_EQ(turned->get_height(), 11);
    auto frames = a->getAtlasFrames();
    auto frame = frames->getByName("tall");
    EXPECT_EQ(frame->angle, -90);
    // The source size is that of the image itself, neither turned nor widened by the border.
    EXPECT_TRUE(frame->sourceSize->equals(PxPoint::weak(10, 40)));
    // The text gives a turned node's unturned size and reads back as a turned frame.
    const std::string text = a->getLibGdxData();
    EXPECT_NE(text.find("tall\n  rotate: true\n  xy: 2, 2\nsize: 11, 41\norig: 11, 41\n"), std::string::npos);
    // Only the geometry is read here, so a blank bitmap that holds the frame, which ends at 43,
    // 13, is enough.
    auto read = PxAtlasFrames::fromLibGdx(BitmapData::create(64, 64), text);
    auto tall = read->getByName("tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->angle, 90);
    EXPECT_TRUE(tall->frame->equals(PxRect::weak(2, 2, 41, 11)));
}

// An image too large for the atlas fails without locking the remaining free space away.
TEST_F(PxAtlasTest, FailedOversizeAddKeepsFreeSpaceInUse)
{
    auto a = atlas();
    a->addNode(image(100, 50), std::string("a"));
    a->addNode(image(20, 20), std::string("b"));
    auto rootBefore = a->root;
    // 2001 pixels with the border exceed the maximum width of 1024. The root must stay the same
    // object, not merely an equal one.
    EXPECT_EQ(a->addNode(image(2000, 10), std::string("huge")), nullptr);
    EXPECT_EQ(a->root, rootBefore);
    auto small = a->addNode(image(5, 5), std::string("c"));
    ASSERT_NE(small, nullptr);
    // An unchanged size shows that the small image went into space that was already free.
    EXPECT_EQ(a->get_width(), 128);
    EXPECT_EQ(a->get_height(), 128);

    // An empty atlas must refuse too, without splitting its root.
    auto empty = atlas();
    EXPECT_EQ(empty->addNode(image(2000, 10), std::string("huge")), nullptr);
    EXPECT_EQ(empty->root->left, nullptr);
}

TEST_F(PxAtlasTest, SizesAndLimits)
{
    auto big = atlas(2048, 2048, 4096, 4096);
    EXPECT_EQ(big->get_minWidth(), 2048);
    EXPECT_EQ(big->get_width(), 2048);
    EXPECT_EQ(big->get_maxWidth(), 4096);

    // A maximum below the minimum is raised to it, here from 32 to 64.
    auto inverted = atlas(64, 64, 32, 32);
    EXPECT_EQ(inverted->get_maxWidth(), 64);

    auto a = atlas(16, 16, 120, 1024);
    a->addNode(image(100, 50), std::string("k"));
    // A width of 101 would have to become 128, above the maximum of 120, so the setter refuses and
    // changes nothing.
    EXPECT_FALSE(a->set_powerOfTwo(true));
    EXPECT_FALSE(a->get_powerOfTwo());
    EXPECT_EQ(a->get_width(), 101);
    // A refused setter returns the value still in force: 100 is less than the width in use, and
    // 200 is more than the maximum.
    EXPECT_EQ(a->set_maxWidth(100), 120);
    EXPECT_EQ(a->set_minWidth(200), 16);

    auto pow = atlas(16, 16);
    pow->addNode(image(100, 50), std::string("k"));
    // Here the limits leave room, so 101 by 51 is rounded up to 128 by 64 and the node stays in
    // place.
    EXPECT_TRUE(pow->set_powerOfTwo(true));
    EXPECT_EQ(pow->get_width(), 128);
    EXPECT_EQ(pow->get_height(), 64);
    EXPECT_EQ(pow->getNode("k")->get_x(), 0);
}

TEST_F(PxAtlasTest, QueueOrderAndLibGdxText)
{
    auto a = atlas();
    auto small = image(10, 10), flat = image(30, 5), big = image(30, 20);
    // The largest image is queued last yet must land at 0, 0, so the queue is sorted before
    // packing. Flat and big are equally wide, and big is the taller.
    a->createQueue()
        ->addToQueue(small, "small")
        ->addToQueue(flat, "flat")
        ->addToQueue(big, "big")
        ->generateFromQueue();
    EXPECT_FALSE(a->_tempStorage.has_value());
    EXPECT_TRUE(rectIs(*a->getNode("big"), 0, 0, 31, 21));

    PxAtlas::Record wide{image(40, 5), "w"}, square{image(15, 15), "s"};
    // A negative result puts the first record ahead. Without rotation the wider image leads, 40
    // against 15; with it the square does, whose area is 225 against 200.
    EXPECT_LT(a->bitmapSorter(wide, square), 0);
    a->allowRotation = true;
    EXPECT_GT(a->bitmapSorter(wide, square), 0);

    // Two images with three names are refused as a whole, so not even the first one is added.
    EXPECT_EQ(a->addNodes({image(1, 1), image(1, 1)}, {"x", "y", "z"}), nullptr);
    EXPECT_FALSE(a->hasNodeWithName("x"));

    auto text = atlas();
    text->name = "a";
    text->addNode(image(100, 50), std::string("k"));
    EXPECT_EQ(text->getLibGdxData(), "\na\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                                     "k\n  rotate: false\n  xy: 0, 0\nsize: 101, 51\norig: 101, 51\n"
                                     "  offset: 0, 0\n  index: -1\n");
    // The text reads back as one frame per node.
    auto read = PxAtlasFrames::fromLibGdx(text->bitmapData, text->getLibGdxData());
    ASSERT_EQ(read->get_numFrames(), 1);
    EXPECT_TRUE(read->frames[0]->frame->equals(PxRect::weak(0, 0, 101, 51)));
}

TEST_F(PxAtlasTest, NodeFramesAndLifeCycle)
{
    auto a = atlas();
    auto node = a->addNode(image(32, 16), std::string("sheet"));
    EXPECT_EQ(a->get_graphic()->key, "atlas");
    // 32 by 16 holds two tiles of 16 by 16; the border pixel of the node does not add a third.
    auto tiles = node->getTileFrames(PxPoint::get(16, 16));
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->get_numFrames(), 2);
    auto bordered = node->getTileFrames(PxPoint::get(16, 16), nullptr, PxPoint::get(1, 1));
    EXPECT_NE(bordered, tiles);
    EXPECT_NE(node->getImageFrame(), nullptr);
    // The root has been split and holds no image itself, so it has no image frame.
    EXPECT_EQ(a->root->getImageFrame(), nullptr);

    // The tile set takes over the tile size point it is given.
    PxPoint* size = PxPoint::get(16, 16);
    auto spaced = a->addNodeWithSpacesAndBorders(image(32, 16), std::string("tiles"), size, nullptr,
                                                 PxPoint::get(1, 1));
    ASSERT_NE(spaced, nullptr);
    // The point grows by the border on both sides, 16 + 1 + 1 = 18, so a caller cannot reuse it as
    // the plain tile size.
    EXPECT_TRUE(size->equals(PxPoint::weak(18, 18)));
    EXPECT_TRUE(spaced->frames[0]->sourceSize->equals(PxPoint::weak(16, 16)));
    // Asking again under the same name needs a fresh point, and the frames must still measure 16
    // by 16, with no border counted in.
    auto again = a->addNodeWithSpacesAndBorders(image(32, 16), std::string("tiles"), PxPoint::get(16, 16),
                                                nullptr, PxPoint::get(1, 1));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->frames[0]->sourceSize->equals(PxPoint::weak(16, 16)));

    // A persistent atlas whose graphic is in use survives the next state; otherwise it ends.
    a->set_persist(true);
    a->get_graphic()->set_useCount(1);
    // Dispatching the signal by hand acts as a state change without running a game.
    PxG::signals->preStateCreate.dispatch(nullptr);
    EXPECT_NE(a->root, nullptr);
    // Persistence alone is not enough: once the use count is 0, the next signal destroys the atlas
    // and its graphic leaves the cache.
    a->get_graphic()->set_useCount(0);
    PxG::signals->preStateCreate.dispatch(nullptr);
    EXPECT_EQ(a->root, nullptr);
    EXPECT_EQ(cache().get("atlas"), nullptr);

    auto b = atlas();
    b->addNode(image(4, 4), std::string("x"));
    // Unlike the end of an atlas, clear() drops the nodes but leaves an empty atlas of the minimum
    // size that takes new images.
    b->clear();
    EXPECT_FALSE(b->hasNodeWithName("x"));
    EXPECT_EQ(b->get_width(), 128);
    EXPECT_NE(b->addNode(image(4, 4), std::string("y")), nullptr);
    PxG::signals->preStateCreate.dispatch(nullptr);
    EXPECT_EQ(b->root, nullptr);
}

TEST_F(PxAtlasTest, ClearGivesTheNodeRectanglesBackToThePool)
{
    auto a = atlas();
    auto fillAndClear = [&]
    {
        // A failed ASSERT leaves only this lambda, so the rest of the test would still run.
        for (int i = 0; i < 20; ++i)
            ASSERT_NE(a->addNode(image(4, 4), "n" + std::to_string(i)), nullptr);
        a->clear();
    };
    // Enough rectangles in the pool that one that is not given back shows as a shorter pool.
    PxRect::get_pool().preAllocate(500);
    // One round runs before the count is taken, so anything set up only once is not mistaken for a
    // loss.
    fillAndClear();
    const int32_t free = PxRect::get_pool().get_length();
    for (int round = 0; round < 3; ++round)
    {
        // Each round must bring the pool back to the same length; a single rectangle kept per
        // round would already fail.
        fillAndClear();
        EXPECT_EQ(PxRect::get_pool().get_length(), free) << "round " << round;
    }
}

} // namespace
