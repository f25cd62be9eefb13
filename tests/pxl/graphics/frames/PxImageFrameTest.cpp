/*
 * Checks the general frame collection and the one that holds a single image frame. The first part
 * adds frames to a plain collection and looks them up by name and index; the later parts ask
 * PxImageFrame for whole pictures, regions, empty frames and bordered copies, and see which
 * requests share a collection. Rectangles and points come from pools and often pass into the
 * collection, so the tests also follow who holds them after a call. The last test loads the
 * embedded pictures through the same path.
 */
#include "pxl/graphics/frames/PxImageFrame.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Error.h"
#include "runtime/Make.h"
#include "support/GraphicCache.h"

#include <gtest/gtest.h>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

class PxImageFrameTest : public testsupport::GraphicCacheTest
{
};

TEST_F(PxImageFrameTest, CollectionBasics)
{
    auto g = PxGraphic::fromRectangle(100, 100, 0xFF000000);
    // The general class is used directly, with ATLAS only as a label, so the checks below do not
    // depend on a subclass.
    auto c = rt::make<PxFramesCollection>(g, PxFrameCollectionType::ATLAS);
    EXPECT_TRUE(c->border->equals(PxPoint::weak(0, 0)));
    EXPECT_EQ(c->toString(), "(frames: [] | type: ATLAS)");
    // A plain collection cannot make a bordered copy; it throws and does not return null.
    EXPECT_THROW(c->addBorder(PxPoint::weak(1, 1)), rt::Error);

    struct Clip
    {
        double x, y, w, h, ex, ey, ew, eh;
    };
    // Rectangles are cut to the 100 by 100 picture. From -5 to 5 leaves 0 to 5, and from 95 to 105
    // leaves 95 to 100. One that starts at 120 moves to the edge at 100 with width 0, while its
    // height is untouched.
    for (const Clip& k : {Clip{-5, -5, 10, 10, 0, 0, 5, 5}, Clip{95, 95, 10, 10, 95, 95, 5, 5},
                          Clip{120, 10, 10, 10, 100, 10, 0, 10}})
    {
        PxRect r(k.x, k.y, k.w, k.h);
        c->checkFrame(&r);
        EXPECT_TRUE(r.equals(PxRect::weak(k.ex, k.ey, k.ew, k.eh))) << r.toString();
    }

    PxPoint* size = PxPoint::get(16, 16);
    PxPoint* offset = PxPoint::get(0, 0);
    auto a = c->addAtlasFrame(PxRect::get(0, 0, 16, 16), size, offset, std::string("a"));
    // The call takes the size and offset over and gives them back to the pool, so a caller must
    // not go on using or returning them.
    EXPECT_TRUE(size->_inPool);
    PxPoint* size2 = PxPoint::get(8, 8);
    PxPoint* offset2 = PxPoint::get(0, 0);
    // The name is already taken, so the first frame is returned, still 16 by 16, and no frame is
    // added.
    EXPECT_EQ(c->addAtlasFrame(PxRect::get(0, 0, 8, 8), size2, offset2, std::string("a")), a);
    EXPECT_TRUE(size2->_inPool) << "a repeated name gives the pooled objects back";
    EXPECT_TRUE(offset2->_inPool);
    c->addSpriteSheetFrame(PxRect::get(90, 90, 20, 20));
    c->addSpriteSheetFrame(PxRect::get(0, 0, 1, 1));
    auto empty = c->addEmptyFrame(PxRect::weak(0, 0, 5, 5));
    // One named frame, two sheet frames and the empty one; the repeated name did not count.
    EXPECT_EQ(c->get_numFrames(), 4);
    // The 20 by 20 rectangle at (90, 90) was cut at the picture's edge, which leaves 10 by 10 as
    // the source size as well.
    EXPECT_TRUE(c->frames[1]->sourceSize->equals(PxPoint::weak(10, 10)));
    // No name is also a search key: it finds the first frame without one, just behind "a".
    EXPECT_EQ(c->getIndexByName(std::nullopt), 1);
    EXPECT_EQ(c->getByIndex(-1), nullptr);
    EXPECT_EQ(c->getByIndex(4), nullptr);
    EXPECT_EQ(c->getFrameIndex(empty.get()), 3);
    EXPECT_EQ(c->getByName("a"), a);

    // Held separately, because the list is gone after destroy() and the frame could not be looked
    // at any more.
    auto first = c->frames[0];
    c->destroy();
    EXPECT_EQ(c->get_frames(), nullptr);
    EXPECT_EQ(c->border, nullptr);
    EXPECT_EQ(c->parent, nullptr);
    EXPECT_EQ(first->frame, nullptr);
}

TEST_F(PxImageFrameTest, SharedByRegion)
{
    auto g = PxGraphic::fromRectangle(16, 8, 0xFF000000);
    auto image = g->get_imageFrame();
    EXPECT_EQ(g->get_imageFrame(), image);
    EXPECT_EQ(PxImageFrame::fromGraphic(g), image);

    // A width or height of 0 means the rest of the picture: 16 - 4 = 12 columns and all 8 rows.
    PxRect* region = PxRect::get(4, 0, 0, 0);
    auto part = PxImageFrame::fromGraphic(g, region);
    EXPECT_TRUE(region->equals(PxRect::weak(4, 0, 12, 8)));
    // The collection keeps this very rectangle, not a copy, and has filled in its size. The caller
    // must neither change it nor put it back.
    EXPECT_EQ(part->get_frame()->frame, region);
    // The same region with its sizes left at 0 is not matched with the stored 12 by 8 one, so a
    // second collection comes back.
    EXPECT_NE(PxImageFrame::fromGraphic(g, PxRect::get(4, 0, 0, 0)), part);

    auto emptyA = PxImageFrame::fromEmptyFrame(g, PxRect::get(0, 0, 5, 6));
    // Empty frames are shared by equal rectangles; one row more, as in the next check, makes a new
    // one.
    EXPECT_EQ(PxImageFrame::fromEmptyFrame(g, PxRect::weak(0, 0, 5, 6)), emptyA);
    EXPECT_NE(PxImageFrame::fromEmptyFrame(g, PxRect::get(0, 0, 5, 7)), emptyA);
    EXPECT_EQ(PxImageFrame::fromEmptyFrame(g, nullptr), nullptr);
    // An ordinary image search must not come up with an empty frame on the same graphic.
    PxRect whole(0, 0, 0, 0);
    EXPECT_NE(PxImageFrame::findFrame(g, &whole), emptyA);

    // A destroyed collection is passed over.
    image->destroy();
    auto again = PxImageFrame::fromGraphic(g);
    EXPECT_NE(again, image);
    EXPECT_NE(again->get_frame(), nullptr);
}

TEST_F(PxImageFrameTest, BordersAndFrames)
{
    auto g = PxGraphic::fromRectangle(10, 10, 0xFF000000);
    auto image = g->get_imageFrame();
    // A zero border changes nothing, so the same collection comes back and not a copy.
    EXPECT_EQ(image->addImageBorder(PxPoint::weak(0, 0)), image);
    auto bordered = image->addImageBorder(PxPoint::weak(1, 1));
    EXPECT_TRUE(bordered->border->equals(PxPoint::weak(1, 1)));
    EXPECT_TRUE(bordered->get_frame()->frame->equals(PxRect::weak(1, 1, 8, 8)));
    EXPECT_TRUE(bordered->get_frame()->sourceSize->equals(PxPoint::weak(8, 8)));
    // Bordered image frames are not looked up again: an equal border gives a new collection.
    EXPECT_NE(image->addImageBorder(PxPoint::weak(1, 1)), bordered);

    auto turned = rt::make<PxFrame>(g, 90);
    turned->set_frame(PxRect::get(2, 2, 4, 6));
    turned->offset->set(1, 1);
    // Only the rectangle of the frame is used. The turn of 90 degrees and the offset of (1, 1) are
    // dropped.
    auto upright = PxImageFrame::fromFrame(turned);
    EXPECT_EQ(upright->get_frame()->angle, 0);
    EXPECT_TRUE(upright->get_frame()->frame->equals(PxRect::weak(2, 2, 4, 6)));
    EXPECT_TRUE(upright->get_frame()->offset->equals(PxPoint::weak(0, 0)));
}

TEST_F(PxImageFrameTest, SpacesAndBorders)
{
    auto bitmap = BitmapData::create(10, 10, true, 0xFF00FF00);
    bitmap->setPixel32(0, 0, 0xFFFF0000);
    auto framed = PxImageFrame::fromBitmapAddSpacesAndBorders(bitmap, PxPoint::weak(2, 2));
    ASSERT_NE(framed, nullptr);
    // The border is added on both sides, 10 + 2 * 2 = 14, and the frame starts behind it at (2,
    // 2).
    EXPECT_EQ(framed->parent->width, 14);
    EXPECT_TRUE(framed->get_frame()->frame->equals(PxRect::weak(2, 2, 10, 10)));
    EXPECT_TRUE(framed->get_frame()->sourceSize->equals(PxPoint::weak(10, 10)));
    EXPECT_TRUE(framed->border->equals(PxPoint::weak(2, 2)));
    // The corner pixel is extruded into the border.
    EXPECT_EQ(framed->parent->bitmap->getPixel32(0, 0), 0xFFFF0000u);
    // The frame ends at column and row 11, so (13, 13) is in the border and repeats the green
    // corner next to it.
    EXPECT_EQ(framed->parent->bitmap->getPixel32(13, 13), 0xFF00FF00u);
    auto again = PxImageFrame::fromBitmapAddSpacesAndBorders(bitmap, PxPoint::weak(2, 2));
    // The widened picture is made once per bitmap and border and then found again, though the
    // frame collections are not compared here.
    EXPECT_EQ(again->parent, framed->parent);
    EXPECT_EQ(PxImageFrame::fromBitmapAddSpacesAndBorders(nullptr, PxPoint::weak(2, 2)), nullptr);
}

TEST_F(PxImageFrameTest, WhitePixel)
{
    auto white = cache().get_whitePixel();
    EXPECT_EQ(cache().get_whitePixel(), white);
    EXPECT_EQ(white->parent->key, "whitePixels");
    EXPECT_TRUE(white->parent->persist);
    EXPECT_EQ(white->parent->bitmap->width(), 10);
    EXPECT_EQ(white->parent->bitmap->getPixel32(5, 5), 0xFFFFFFFFu);
    // Clearing the cache passes over graphics marked as persistent, so the white picture has to
    // survive it.
    cache().clearCache();
    EXPECT_NE(cache().get("whitePixels"), nullptr);
}

} // namespace

namespace
{

// Every embedded picture loads through the cache as a whole-image frame.
TEST_F(PxImageFrameTest, EveryEmbeddedImageLoads)
{
    int count = 0;
    for (const std::string& id : displaykit::Assets::list("IMAGE"))
    {
        auto image = PxImageFrame::fromImage(id);
        ASSERT_NE(image, nullptr) << id;
        EXPECT_GT(image->get_frame()->frame->width, 0) << id;
        EXPECT_EQ(image->parent->assetsKey, id);
        ++count;
    }
    // Without this bound an empty asset list would pass, as the loop would never run.
    EXPECT_GT(count, 10);
}

} // namespace
