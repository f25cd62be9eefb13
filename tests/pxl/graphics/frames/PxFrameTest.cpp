/*
 * Checks a single frame: a rectangle of a picture, possibly trimmed or stored turned by a quarter,
 * that has to be shown at its full source size. The fixture makes frames on one shared graphic and
 * caches their matrices, and the tests compare those matrices, cut, clip and border the frames,
 * and paint them to bitmaps. Stored and shown sides are exchanged in a turned frame, which is why
 * many expectations differ between angle 0 and a quarter turn. Some results depend on whether tile
 * rendering is switched on, so the matrix tests set that first.
 */
#include "pxl/graphics/frames/PxFrame.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Make.h"
#include "support/GraphicCache.h"

#include <gtest/gtest.h>

#include <array>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

using Six = std::array<double, 6>;

// Brings the cached matrix, a plain vector, into the same form as a PxMatrix so both compare with
// ==. at() throws on a vector that is too short, such as that of a destroyed frame.
Six six(const std::vector<double>& m)
{
    return {m.at(0), m.at(1), m.at(2), m.at(3), m.at(4), m.at(5)};
}
Six six(const PxMatrix& m)
{
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

class PxFrameTest : public testsupport::GraphicCacheTest
{
protected:
    // Makes a frame ready for use. A negative sw or sh means no trimming: the source size is then
    // that of the rectangle, with the sides exchanged if the frame is turned. For 30 by 20 at 90
    // degrees that is 20 by 30.
    std::shared_ptr<PxFrame> make(double x, double y, double w, double h, double ox = 0, double oy = 0,
                                  int32_t angle = 0, double sw = -1, double sh = -1)
    {
        // Made on first use only, so a test can put its own graphic here beforehand, as the paint
        // test does.
        if (!graphic)
            graphic = PxGraphic::fromRectangle(64, 32, 0xFF112233);
        auto frame = rt::make<PxFrame>(graphic, angle);
        frame->set_frame(PxRect::get(x, y, w, h));
        frame->offset->set(ox, oy);
        const bool turned = angle != 0;
        frame->sourceSize->set(sw >= 0 ? sw : (turned ? h : w), sh >= 0 ? sh : (turned ? w : h));
        // Comes last, since the cached matrices are computed from the rectangle, offset, source
        // size and angle set above.
        frame->cacheFrameMatrix();
        return frame;
    }
    std::shared_ptr<PxGraphic> graphic;
};

TEST_F(PxFrameTest, CachedMatrices)
{
    useTiles(true);
    struct Case
    {
        int32_t angle;
        Six blit, tile;
    };
    // The blit matrix moves the stored pixels from their place in the picture, the tile matrix
    // from (0, 0). Upright, x is 5 - 10 = -5 for the blit and just the offset 5 for the tile. At
    // 90 degrees a stored row y lands in column 65 - y, so rows 20 to 60 fill columns 45 down to
    // 5; 65 is 20 + 40 + 5. At -90 a stored column x lands in row 46 - x, and 46 is 10 + 30 + 6.
    const Case cases[] = {{0, {1, 0, 0, 1, -5, -14}, {1, 0, 0, 1, 5, 6}},
                          {90, {0, 1, -1, 0, 65, -4}, {0, 1, -1, 0, 45, 6}},
                          {-90, {0, -1, 1, 0, -15, 46}, {0, -1, 1, 0, 5, 36}}};
    for (const Case& c : cases)
    {
        auto f = make(10, 20, 30, 40, 5, 6, c.angle);
        EXPECT_EQ(six(f->blitMatrix), c.blit) << c.angle;
        EXPECT_EQ(six(f->tileMatrix), c.tile) << c.angle;
        PxMatrix m;
        EXPECT_EQ(six(*f->prepareBlitMatrix(&m)), c.blit);
        // The second argument chooses the matrix: true, the default, for the blit one and false
        // for the tile one. The same m is filled again, so nothing of its earlier content may
        // remain.
        EXPECT_EQ(six(*f->prepareBlitMatrix(&m, false)), c.tile);
    }
}

TEST_F(PxFrameTest, PrepareMatrixCombinesFlips)
{
    useTiles(true);
    // The source size has fractions on purpose, 10.7 by 20.2, to show where it is truncated and
    // where it is not.
    auto f = make(0, 0, 10, 20, 0, 0, 0, 10.7, 20.2);
    PxMatrix m;
    EXPECT_EQ(six(*f->prepareMatrix(&m)), (Six{1, 0, 0, 1, 0, 0}));
    f->flipX = true;
    // Mirroring negates the x axis and moves it back by the width, truncated from 10.7 to 10.
    EXPECT_EQ(six(*f->prepareMatrix(&m)), (Six{-1, 0, 0, 1, 10, 0}));
    // The frame's own flip and the one passed in cancel each other.
    EXPECT_EQ(six(*f->prepareMatrix(&m, 0, true)), (Six{1, 0, 0, 1, 0, 0}));
    // Only the vertical flip is passed, and it joins the frame's own horizontal one.
    EXPECT_EQ(six(*f->prepareMatrix(&m, 0, false, true)), (Six{-1, 0, 0, -1, 10, 20}));
    // A quarter turn translates by the untruncated size, then mirrors by the exchanged sides.
    EXPECT_EQ(six(*f->prepareMatrix(&m, 90)), (Six{0, 1, 1, 0, -20.2 + 20, 0}));
    // The two horizontal flips cancel again, which leaves the bare quarter turn with its
    // untruncated shift of 10.7.
    EXPECT_EQ(six(*f->prepareMatrix(&m, -90, true)), (Six{0, -1, 1, 0, 0, 10.7}));
    // Any other rotation turns nothing but still exchanges the sides for mirroring.
    EXPECT_EQ(six(*f->prepareMatrix(&m, 45, false)), (Six{-1, 0, 0, 1, 20, 0}));

    useTiles(false);
    // With tiles off the arguments have no effect: despite a quarter turn and two flips the result
    // is the plain matrix.
    EXPECT_EQ(six(*f->prepareMatrix(&m, 90, true, true)), (Six{1, 0, 0, 1, 0, 0}));
}

TEST_F(PxFrameTest, UvAndDrawRect)
{
    auto f = make(0, 0, 16, 16);
    // The uv rectangle holds the left, top, right and bottom edges as parts of the 64 by 32
    // picture, not a width and a height: 16 / 64 = 0.25 and 16 / 32 = 0.5.
    EXPECT_TRUE(f->uv->equals(PxRect::weak(0, 0, 0.25, 0.5)));
    f->set_frame(PxRect::get(16, 8, 16, 16));
    // The edges 16 and 32 of 64 give 0.25 and 0.5, and 8 and 24 of 32 give 0.25 and 0.75. Setting
    // the rectangle is enough to renew them.
    EXPECT_TRUE(f->uv->equals(PxRect::weak(0.25, 0.25, 0.5, 0.75)));
    f->set_frame(nullptr);
    // Clearing the rectangle leaves the last uv values in place.
    EXPECT_TRUE(f->uv->equals(PxRect::weak(0.25, 0.25, 0.5, 0.75)));

    auto g = make(10, 20, 30, 40);
    // This mirrors x about 50 and doubles y. The columns 10 to 40 become 90 to 60, so the result
    // has to start at the smaller edge, 60, to keep its width positive; the rows 20 to 60 become
    // 40 to 120.
    PxMatrix m(-1, 0, 0, 2, 100, 0);
    auto& r = g->getDrawFrameRect(m);
    EXPECT_EQ(r.x, 60);
    EXPECT_EQ(r.y, 40);
    EXPECT_EQ(r.width, 30);
    EXPECT_EQ(r.height, 80);
}

TEST_F(PxFrameTest, SortByNumbersInNames)
{
    std::vector<std::shared_ptr<PxFrame>> frames;
    // With 4 characters cut from each end, the names leave 10, 9, X, 0x1F and 9. X has no number
    // and counts as 0, and 0x1F is read as hexadecimal 31.
    for (const char* name : {"walk10.png", "walk9.png", "walkX.png", "walk0x1F.png", "walk9.png"})
    {
        // Sorting looks at names only, so the frames need no graphic.
        frames.push_back(rt::make<PxFrame>(nullptr));
        frames.back()->name = name;
    }
    frames.push_back(rt::make<PxFrame>(nullptr)); // no name: 0
    // Remembered so that the order of the two equal names can be checked: the one that came later
    // must stay later.
    auto second9 = frames[4];
    PxFrame::sort(frames, 4, 4);
    std::vector<std::optional<std::string>> names;
    for (auto& f : frames)
        names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::optional<std::string>>{"walkX.png", std::nullopt, "walk9.png",
                                                              "walk9.png", "walk10.png", "walk0x1F.png"}));
    EXPECT_EQ(frames[3], second9);
    EXPECT_EQ(PxFrame::sortByName(frames[2].get(), frames[4].get(), 4, 4), -1);
}

TEST_F(PxFrameTest, SubFrameAndBorder)
{
    auto upright = make(32, 0, 16, 16);
    // The region is in coordinates of the shown picture, not of the graphic; the frame's own
    // corner, x = 32, is added to it.
    PxRect* r = PxRect::get(0, 0, 8, 8);
    auto sub = upright->subFrameTo(r);
    EXPECT_TRUE(sub->frame->equals(PxRect::weak(32, 0, 8, 8)));
    EXPECT_TRUE(sub->sourceSize->equals(PxPoint::weak(8, 8)));
    EXPECT_EQ(sub->type, PxFrameType::REGULAR);
    // The caller's rectangle comes back unchanged, so it can be used again below and still has to
    // be put back by the caller.
    EXPECT_TRUE(r->equals(PxRect::weak(0, 0, 8, 8)));

    r->set(20, 20, 4, 4);
    auto outside = upright->subFrameTo(r);
    // A region wholly outside the 16 by 16 frame gives an empty frame, which still has the size
    // asked for, so a layout built on it keeps its spacing.
    EXPECT_EQ(outside->type, PxFrameType::EMPTY);
    EXPECT_TRUE(outside->sourceSize->equals(PxPoint::weak(4, 4)));

    // The 10 by 10 pixels lie at (2, 3) inside a 12 by 13 picture. A region of 8 by 8 from its
    // corner therefore meets 8 - 2 = 6 columns and 8 - 3 = 5 rows of them, and the empty margin
    // stays as the offset.
    auto trimmed = make(0, 0, 10, 10, 2, 3, 0, 12, 13);
    r->set(0, 0, 8, 8);
    auto t = trimmed->subFrameTo(r);
    EXPECT_TRUE(t->frame->equals(PxRect::weak(0, 0, 6, 5)));
    EXPECT_TRUE(t->offset->equals(PxPoint::weak(2, 3)));
    r->put();

    upright->name = "a";
    auto bordered = upright->setBorderTo(PxPoint::weak(1, 1));
    EXPECT_EQ(bordered->name, "a");
    // A border of 1 on both sides takes 2 from each dimension, 16 - 2 = 14, and moves the corner
    // in by 1.
    EXPECT_TRUE(bordered->sourceSize->equals(PxPoint::weak(14, 14)));
    EXPECT_TRUE(bordered->frame->equals(PxRect::weak(33, 1, 14, 14)));
}

// A turned frame: the kept part is turned back into the stored orientation.
TEST_F(PxFrameTest, SubFrameOfTurnedFrame)
{
    // Stored 30 wide and 20 high at (0, 0); shown 20 wide and 30 high.
    for (int32_t angle : {90, -90})
    {
        auto f = make(0, 0, 30, 20, 0, 0, angle);
        PxRect* r = PxRect::get(0, 0, 20, 10);
        // At 90 degrees a stored column x is shown as row x, so the top ten rows are columns 0 to
        // 10. At -90 it is shown as row 30 - x, so they are columns 20 to 30 and the band starts
        // at 20.
        auto top = f->subFrameTo(r);
        r->put();
        // The shown top band of 10 rows is a stored band of 10 columns on one side.
        EXPECT_TRUE(top->frame->equals(PxRect::weak(angle == 90 ? 0 : 20, 0, 10, 20))) << angle;
        EXPECT_EQ(top->angle, angle);
    }
}

TEST_F(PxFrameTest, ClipAndCopy)
{
    // 8 by 8 pixels with a margin of 2 on all sides of a 12 by 12 picture.
    auto f = make(4, 4, 8, 8, 2, 2, 0, 12, 12);
    f->name = "c";
    PxRect* all = PxRect::get(0, 0, 12, 12);
    // Clipping to the whole source picture changes nothing, margins included.
    auto same = f->clipTo(all);
    EXPECT_TRUE(same->frame->equals(f->frame));
    EXPECT_TRUE(same->offset->equals(f->offset));
    EXPECT_TRUE(same->sourceSize->equals(f->sourceSize));
    EXPECT_TRUE(all->equals(PxRect::weak(0, 0, 12, 12)));
    all->set(100, 100, 5, 5);
    auto none = f->clipTo(all);
    EXPECT_EQ(none->type, PxFrameType::EMPTY);
    EXPECT_EQ(none->name, "c");
    // clipTo keeps the full source size even when nothing is left to show, unlike subFrameTo,
    // which takes the size of the region.
    EXPECT_TRUE(none->sourceSize->equals(PxPoint::weak(12, 12)));
    all->put();

    auto target = make(1, 1, 1, 1);
    // Marked empty so that the copy has to set the type too, not just the geometry.
    target->type = PxFrameType::EMPTY;
    auto copy = f->copyTo(target);
    EXPECT_EQ(copy, target);
    EXPECT_EQ(copy->type, PxFrameType::REGULAR);
    EXPECT_TRUE(copy->frame->equals(f->frame));
    // The copy has a rectangle and an offset of its own, equal in value, so changing one frame
    // does not move the other.
    EXPECT_NE(copy->frame, f->frame);
    EXPECT_NE(copy->offset, f->offset);

    auto emptyCopy = none->copyTo();
    EXPECT_EQ(emptyCopy->type, PxFrameType::EMPTY);
}

TEST_F(PxFrameTest, Paint)
{
    auto source = BitmapData::create(4, 2, true, 0);
    source->setPixel32(0, 0, 0xFF0000FF);
    source->setPixel32(3, 1, 0xFFFF0000);
    // Set before make() is called, which then uses this picture and not its default one.
    graphic = PxGraphic::fromBitmapData(source);
    auto f = make(0, 0, 4, 2, 1, 1, 0, 6, 4);
    auto painted = f->paint();
    EXPECT_EQ(painted->width(), 6);
    // Each pixel moves by the offset of (1, 1): (0, 0) to (1, 1) and (3, 1) to (4, 2). The margin
    // around them stays transparent.
    EXPECT_EQ(painted->getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(painted->getPixel32(4, 2), 0xFFFF0000u);
    EXPECT_EQ(painted->getPixel32(0, 0), 0u);

    // Another size is kept and cleared only where the frame goes, unless asked to replace it.
    auto other = BitmapData::create(8, 8, true, 0xFFFFFFFF);
    EXPECT_EQ(f->paint(other), other);
    EXPECT_EQ(other->getPixel32(7, 7), 0xFFFFFFFFu);
    EXPECT_EQ(other->getPixel32(0, 0), 0u);
    // The last argument asks for a bitmap of the right size. The 8 by 8 one does not match 6 by 4,
    // so it is disposed and must not be used afterwards.
    auto replaced = f->paint(other, nullptr, false, true);
    EXPECT_NE(replaced, other);
    EXPECT_TRUE(other->disposed());

    // Turned: the 4 by 2 stored pixels show 2 wide and 4 high, the stored top-left at the top right.
    auto turned = make(0, 0, 4, 2, 0, 0, 90);
    auto shown = turned->paint();
    EXPECT_EQ(shown->width(), 2);
    EXPECT_EQ(shown->height(), 4);
    // A stored pixel (x, y) is shown at (1 - y, x), so (0, 0) goes to (1, 0) and (3, 1) goes to
    // (0, 3).
    EXPECT_EQ(shown->getPixel32(1, 0), 0xFF0000FFu);
    EXPECT_EQ(shown->getPixel32(0, 3), 0xFFFF0000u);

    // The turn applies to the whole 6 by 4 source picture, not just to the stored 4 by 2 pixels,
    // so the result is 4 by 6.
    auto rotated = f->paintRotatedAndFlipped(nullptr, nullptr, 90);
    EXPECT_EQ(rotated->width(), 4);
    EXPECT_EQ(rotated->height(), 6);
}

TEST_F(PxFrameTest, DestroyAndText)
{
    auto f = make(0, 0, 2, 2);
    EXPECT_EQ(f->toString(), "(name: null)");
    f->name = "a";
    EXPECT_EQ(f->toString(), "(name: a)");
    f->destroy();
    // A second call finds its members already cleared and has to do nothing.
    f->destroy();
    EXPECT_EQ(f->frame, nullptr);
    EXPECT_EQ(f->sourceSize, nullptr);
    EXPECT_TRUE(f->blitMatrix.empty());
}

} // namespace
