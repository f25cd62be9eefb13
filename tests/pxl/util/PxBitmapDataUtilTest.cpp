/*
 * Exercises pixel merging, comparison, colour replacement, sheet spacing and brush rotation, then
 * the bitmap pool and the colour transform helpers. Most copying tests start from a source whose
 * pixels encode their own position, run one operation, and read single pixels back to learn where
 * they came from. Several operations write to the rectangle, point or bitmap passed in, so the
 * arguments are checked as well as the result. The pool is reached through static calls and keeps
 * its contents between steps, so the order of put and get calls within a test matters.
 */
#include "support/EngineFixture.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/ColorTransform.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/util/PxBitmapDataPool.h"
#include "pxl/util/PxBitmapDataUtil.h"
#include "pxl/util/PxColorTransformUtil.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace pxl;
using displaykit::BitmapData;
using displaykit::Point;
using displaykit::Rectangle;

namespace
{

using Bitmap = std::shared_ptr<BitmapData>;

// Each pixel a distinct opaque colour from its position, so copies can be traced to their source.
Bitmap numbered(int32_t w, int32_t h)
{
    // x goes into the green byte and y into the blue one, so both must stay below 256 for the
    // colours to be distinct. Pixel (3, 4) becomes 0xFF000304.
    auto b = BitmapData::create(w, h, true, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            b->setPixel32(x, y, 0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
    return b;
}

// Gives the colour that numbered() writes at (x, y). Both pack the coordinates in the same way and
// have to change together.
uint32_t pos(int32_t x, int32_t y)
{
    return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
}

TEST(PxBitmapDataUtil, MergeColorComponentWeighsSourceAgainstDestination)
{
    struct Case
    {
        int32_t s, d, m, expected;
    };
    // The expected values match (s * m + d * (256 - m)) / 256 with the fraction dropped: 255 at
    // weight 128 gives 127.5, stored as 127. A weight of 512 makes the destination's share
    // negative, yet equal inputs still give 255.
    for (const Case& c : {Case{255, 0, 128, 127}, Case{0, 255, 128, 127}, Case{200, 10, 256, 200},
                          Case{200, 10, 0, 10}, Case{255, 255, 512, 255}})
        EXPECT_EQ(PxBitmapDataUtil::mergeColorComponent(c.s, c.d, c.m), c.expected)
            << c.s << " " << c.d << " " << c.m;
}

TEST(PxBitmapDataUtil, MergeWithFullOrNoWeightCopiesOrKeeps)
{
    auto src = numbered(4, 4);
    auto dst = BitmapData::create(4, 4, true, 0x80402010);
    Rectangle r(0, 0, 4, 4);
    Point p(0, 0);
    // Zero weights keep the destination, its partial alpha included.
    PxBitmapDataUtil::merge(src, r, dst, p, 0, 0, 0, 0);
    EXPECT_EQ(dst->getPixel32(2, 3), 0x80402010u);
    // Full weight is 256, not 255; at 256 the source replaces all four channels exactly.
    PxBitmapDataUtil::merge(src, r, dst, p, 256, 256, 256, 256);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(dst->getPixel32(x, y), pos(x, y));
}

TEST(PxBitmapDataUtil, MergeClipsTheCallersRectangleAndPointInPlace)
{
    auto src = numbered(30, 10);
    auto dst = BitmapData::create(40, 10, true, 0);
    // The rectangle starts 5 columns left of the source. Clipping moves x to 0, cuts the width
    // from 20 to 15 and shifts the destination point by the same 5, from 10 to 15, so the
    // remaining pixels land where they would have without clipping.
    Rectangle r(-5, 0, 20, 5);
    Point p(10, 0);
    PxBitmapDataUtil::merge(src, r, dst, p, 256, 256, 256, 256);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 15);
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(dst->getPixel32(15, 0), pos(0, 0));
    // The last of the 15 copied columns is source column 14, which lands at 15 + 14 = 29.
    EXPECT_EQ(dst->getPixel32(29, 4), pos(14, 4));
    EXPECT_EQ(dst->getPixel32(14, 0), 0u);

    // Now the destination point is negative. Three columns fall off the left, so the rectangle
    // becomes x 3, width 7 and the point moves to 0. The width stays 7 although the destination
    // has only 5 columns.
    Rectangle r2(0, 0, 10, 2);
    Point p2(-3, 0);
    auto dst2 = BitmapData::create(5, 5, true, 0);
    PxBitmapDataUtil::merge(src, r2, dst2, p2, 256, 256, 256, 256);
    EXPECT_EQ(r2.x, 3);
    EXPECT_EQ(r2.width, 7);
    EXPECT_EQ(p2.x, 0);
    // Columns past the destination's right edge are skipped.
    EXPECT_EQ(dst2->getPixel32(0, 0), pos(3, 0));
    EXPECT_EQ(dst2->getPixel32(4, 1), pos(7, 1));
}

TEST(PxBitmapDataUtil, MergeOutsideEitherBitmapOrWithNaNChangesNothing)
{
    auto src = numbered(4, 4);
    auto dst = BitmapData::create(4, 4, true, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The pairs are taken by value because merge writes to its rectangle and point, and the
    // elements of an initializer list are const. The first four cases just touch or miss a bitmap:
    // a point at x = 4 lies right of a 4-wide destination, and a rectangle from -4 to 0 ends where
    // the source begins.
    for (auto [r, p] :
         {std::pair{Rectangle(0, 0, 4, 4), Point(4, 0)}, std::pair{Rectangle(4, 0, 4, 4), Point(0, 0)},
          std::pair{Rectangle(-4, 0, 4, 4), Point(0, 0)}, std::pair{Rectangle(0, 0, 4, 4), Point(0, -9)},
          std::pair{Rectangle(nan, 0, 4, 4), Point(0, 0)}})
        PxBitmapDataUtil::merge(src, r, dst, p, 256, 256, 256, 256);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(dst->getPixel32(x, y), 0u);
}

TEST(PxBitmapDataUtil, CompareReportsSizesOrTheDifferences)
{
    auto a = BitmapData::create(10, 10, true, 0xFF102030);
    // The result is a variant: a number for a status, a bitmap for differences. std::get throws
    // when the other kind is held, so the kind is tested along with the value.
    EXPECT_EQ(std::get<int32_t>(PxBitmapDataUtil::compare(a, a)), 0);
    EXPECT_EQ(std::get<int32_t>(PxBitmapDataUtil::compare(a, a->clone())), 0);
    // Unequal widths give -3 and unequal heights -4, with no pixels compared.
    EXPECT_EQ(std::get<int32_t>(PxBitmapDataUtil::compare(a, BitmapData::create(12, 10))), -3);
    EXPECT_EQ(std::get<int32_t>(PxBitmapDataUtil::compare(a, BitmapData::create(10, 12))), -4);
    EXPECT_THROW(PxBitmapDataUtil::compare(a, nullptr), rt::Error);

    auto b = BitmapData::create(3, 1, true, 0);
    auto c = BitmapData::create(3, 1, true, 0);
    b->setPixel32(0, 0, 0xFF102030);
    c->setPixel32(0, 0, 0xFF203010);
    b->setPixel32(1, 0, 0x80FFFFFF);
    c->setPixel32(1, 0, 0x40FFFFFF);
    auto diff = std::get<Bitmap>(PxBitmapDataUtil::compare(b, c));
    // Channels are subtracted modulo 256: red 0x10 - 0x20 and green 0x20 - 0x30 both give 0xF0,
    // blue 0x30 - 0x10 gives 0x20, and the alpha is opaque.
    EXPECT_EQ(diff->getPixel32(0, 0), 0xFFF0F020u);
    // When only the alpha differs, the difference 0x80 - 0x40 goes into the alpha of a white
    // pixel. Equal pixels, as in the next check, give 0.
    EXPECT_EQ(diff->getPixel32(1, 0), 0x40FFFFFFu);
    EXPECT_EQ(diff->getPixel32(2, 0), 0u);

    // 10 - 20 is -10, which wraps to 246.
    EXPECT_EQ(PxBitmapDataUtil::getDiff(10, 20), 246);
    EXPECT_EQ(PxBitmapDataUtil::getDiff(20, 10), 10);
    // Four bytes for each pixel: 100 * 50 * 4.
    EXPECT_EQ(PxBitmapDataUtil::getMemorySize(BitmapData::create(100, 50)), 20000);
}

// Groups the tests that use PxPoint or PxRect under the engine fixture and adds nothing to it.
class PxBitmapDataUtilPoints : public testsupport::EngineTest
{
};

TEST_F(PxBitmapDataUtilPoints, ReplaceColorResultAndPositions)
{
    auto b = BitmapData::create(3, 2, true, 0xFF000000);
    // An empty optional means that nothing was replaced and no positions were asked for. When
    // positions are asked for, a list comes back even if it is empty.
    EXPECT_FALSE(PxBitmapDataUtil::replaceColor(b, int32_t(0xFFFFFFFF), 0).has_value());
    auto none = PxBitmapDataUtil::replaceColor(b, int32_t(0xFFFFFFFF), 0, true);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    b->setPixel32(2, 0, 0xFFFFFFFF);
    b->setPixel32(1, 1, 0xFFFFFFFF);
    b->setPixel32(0, 1, 0x7FFFFFFF); // differs in alpha only: kept
    // Positions come row by row, so (2, 0) precedes (1, 1) although the pixel in the second row
    // lies further left.
    auto points = PxBitmapDataUtil::replaceColor(b, int32_t(0xFFFFFFFF), 0x11223344, true);
    ASSERT_TRUE(points.has_value());
    ASSERT_EQ(points->size(), 2u);
    EXPECT_EQ((*points)[0]->get_x(), 2);
    EXPECT_EQ((*points)[0]->get_y(), 0);
    EXPECT_EQ((*points)[1]->get_x(), 1);
    EXPECT_EQ((*points)[1]->get_y(), 1);
    // The caller owns the returned points and gives them back with put().
    for (auto* p : *points)
        p->put();
    EXPECT_EQ(b->getPixel32(1, 1), 0x11223344u);
    EXPECT_EQ(b->getPixel32(0, 1), 0x7FFFFFFFu);

    b->setPixel32(0, 0, 0xFFFFFFFF);
    // A pixel was replaced but positions were not requested, so the optional holds an empty list.
    // Only has_value() tells this from no change.
    auto changed = PxBitmapDataUtil::replaceColor(b, int32_t(0xFFFFFFFF), 0);
    ASSERT_TRUE(changed.has_value());
    EXPECT_TRUE(changed->empty());
}

TEST_F(PxBitmapDataUtilPoints, ReplaceColorInsideARectangleOnly)
{
    auto b = BitmapData::create(4, 4, true, 0xFF000000);
    // The rectangle hangs over the left and bottom edges, so the loop limits have to be clipped to
    // the bitmap.
    PxRect rect(-1, 1, 3, 10);
    PxBitmapDataUtil::replaceColor(b, int32_t(0xFF000000), int32_t(0xFF00FF00), false, &rect);
    // Columns -1..1 (0 and 1 inside), rows 1..4 (1..3 inside).
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(b->getPixel32(1, 3), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(2, 1), 0xFF000000u);
}

TEST_F(PxBitmapDataUtilPoints, AddSpacesAndBordersLaysFramesOutAndExtrudesEdges)
{
    auto src = numbered(64, 32);
    PxPoint size(32, 32), spacing(2, 0), border(1, 1);
    // Two 32-pixel frames, a 1-pixel border on both sides of each and one gap of 2 make 64 + 4 + 2
    // = 70 columns. One row of frames with its borders makes 32 + 2 = 34 rows.
    auto out = PxBitmapDataUtil::addSpacesAndBorders(src, &size, &spacing, &border);
    ASSERT_EQ(out->width(), 70);
    ASSERT_EQ(out->height(), 34);
    EXPECT_EQ(out->getPixel32(1, 1), pos(0, 0));
    // The second frame starts at 1 + 32 + 1 + 2 + 1 = 37: border, frame, border, gap, border.
    EXPECT_EQ(out->getPixel32(37, 1), pos(32, 0));
    EXPECT_EQ(out->getPixel32(32, 32), pos(31, 31));
    // Extruded columns and rows repeat the frames' edges, corners included.
    EXPECT_EQ(out->getPixel32(0, 5), pos(0, 4));
    EXPECT_EQ(out->getPixel32(33, 5), pos(31, 4));
    EXPECT_EQ(out->getPixel32(36, 5), pos(32, 4));
    EXPECT_EQ(out->getPixel32(69, 5), pos(63, 4));
    EXPECT_EQ(out->getPixel32(5, 0), pos(4, 0));
    EXPECT_EQ(out->getPixel32(5, 33), pos(4, 31));
    EXPECT_EQ(out->getPixel32(0, 0), pos(0, 0));
    EXPECT_EQ(out->getPixel32(69, 33), pos(63, 31));
    // Columns 34 and 35 are the gap, which stays transparent over the full height; borders must
    // not spill into it.
    for (int32_t y = 0; y < 34; ++y)
    {
        EXPECT_EQ(out->getPixel32(34, y), 0u);
        EXPECT_EQ(out->getPixel32(35, y), 0u);
    }
}

TEST_F(PxBitmapDataUtilPoints, AddSpacesAndBordersCopiesWholeFramesOfTheRegionOnly)
{
    auto src = numbered(80, 16);
    PxPoint size(32, 16);
    // A width of 70 holds two whole 32-pixel frames. The 6 columns left over keep their place in
    // the output but are not copied.
    PxRect region(0, 0, 70, 16);
    auto out = PxBitmapDataUtil::addSpacesAndBorders(src, &size, nullptr, nullptr, &region);
    ASSERT_EQ(out->width(), 70);
    EXPECT_EQ(out->getPixel32(63, 0), pos(63, 0));
    for (int32_t x = 64; x < 70; ++x)
        EXPECT_EQ(out->getPixel32(x, 3), 0u);
}

TEST_F(PxBitmapDataUtilPoints, AddSpacesAndBordersWithoutWholeFramesGivesABlankBitmap)
{
    auto src = numbered(8, 8);
    // Zero, negative, below one pixel and NaN: none of these sizes can divide the sheet into
    // frames, and none may stall or crash the layout. The result is still a bitmap of the source's
    // size.
    for (PxPoint size : {PxPoint(0, 8), PxPoint(8, -2), PxPoint(0.5, 8),
                         PxPoint(std::numeric_limits<double>::quiet_NaN(), 8)})
    {
        auto out = PxBitmapDataUtil::addSpacesAndBorders(src, &size);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->width(), 8);
        EXPECT_EQ(out->getPixel32(3, 3), 0u);
    }
    // An empty region gives a 1 by 1 bitmap, as neither side drops to zero.
    PxRect empty(0, 0, 0, 0);
    auto out = PxBitmapDataUtil::addSpacesAndBorders(src, nullptr, nullptr, nullptr, &empty);
    EXPECT_EQ(out->width(), 1);
    EXPECT_EQ(out->height(), 1);
}

TEST(PxBitmapDataUtil, GenerateRotationsGrid)
{
    // A brush whose top-left quarter alone is opaque shows where each cell turned it.
    auto brush = BitmapData::create(10, 20, true, 0);
    brush->fillRect(Rectangle(0, 0, 5, 10), 0xFFFF0000);

    // Cells are squares with the brush's longer side, 20. The default of 16 rotations forms 4 rows
    // of 4, hence 80 by 80, in steps of 22.5 degrees, so cell 8 stands at 180.
    auto sheet = PxBitmapDataUtil::generateRotations(brush);
    EXPECT_EQ(sheet->width(), 80);
    EXPECT_EQ(sheet->height(), 80);
    // Cell 0 at 0 degrees: the brush centred in a 20 by 20 cell, its opaque part from (5, 0).
    EXPECT_EQ(sheet->getPixel32(7, 5) >> 24, 0xFFu);
    EXPECT_EQ(sheet->getPixel32(12, 5) >> 24, 0u);
    // Cell 8 (third row, first column) at 180 degrees: the opaque part is at the bottom right.
    EXPECT_EQ(sheet->getPixel32(12, 40 + 15) >> 24, 0xFFu);
    EXPECT_EQ(sheet->getPixel32(7, 40 + 5) >> 24, 0u);

    // The last flag widens each cell from 20 to 30 pixels, which gives turned corners more room: 4
    // * 30 = 120.
    auto enlarged = PxBitmapDataUtil::generateRotations(brush, 16, false, true);
    EXPECT_EQ(enlarged->width(), 120);
    EXPECT_EQ(enlarged->height(), 120);
    // Eight rotations make 2 rows of 4. Ten make 3 rows of 4, with two cells to spare.
    auto eight = PxBitmapDataUtil::generateRotations(brush, 8);
    EXPECT_EQ(eight->width(), 80);
    EXPECT_EQ(eight->height(), 40);
    auto ten = PxBitmapDataUtil::generateRotations(brush, 10);
    EXPECT_EQ(ten->width(), 80);
    EXPECT_EQ(ten->height(), 60);
    // A count below one is treated as a single rotation, giving one 20 by 20 cell.
    for (int32_t rotations : {0, -5})
    {
        auto one = PxBitmapDataUtil::generateRotations(brush, rotations);
        EXPECT_EQ(one->width(), 20);
        EXPECT_EQ(one->height(), 20);
    }
}

// The tests below count pool entries from zero, so each one needs an empty pool at its start.
class PxBitmapDataPoolTest : public testsupport::EngineTest
{
};

TEST_F(PxBitmapDataPoolTest, EvictsTheOldestWhenFull)
{
    std::vector<Bitmap> all;
    // The pool holds eight by default, so the ninth put disposes the first bitmap. The vector
    // keeps references to all nine, which lets their state be read after the pool has dropped
    // them.
    for (int i = 0; i < 9; ++i)
    {
        all.push_back(BitmapData::create(4, 4));
        PxBitmapDataPool::put(all.back());
    }
    EXPECT_EQ(PxBitmapDataPool::get_length(), 8);
    EXPECT_TRUE(all[0]->disposed());
    EXPECT_FALSE(all[1]->disposed());
    // Newest first.
    EXPECT_EQ(PxBitmapDataPool::get(4, 4), all[8]);

    // Clearing disposes the stored bitmaps instead of only forgetting them.
    PxBitmapDataPool::clear();
    EXPECT_EQ(PxBitmapDataPool::get_length(), 0);
    EXPECT_TRUE(all[1]->disposed());
}

TEST_F(PxBitmapDataPoolTest, GetTakesTheFirstFitFromTheNewestEnd)
{
    auto big = BitmapData::create(20, 20, true, 0x12345678);
    PxBitmapDataPool::put(big);
    // The exact-size flag rejects the 20 by 20 bitmap, so a new one is made, white when no fill is
    // given. The pooled bitmap stays where it is.
    auto exact = PxBitmapDataPool::get(10, 10, true, std::nullopt, true);
    EXPECT_NE(exact, big);
    EXPECT_EQ(exact->width(), 10);
    EXPECT_EQ(exact->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PxBitmapDataPool::get_length(), 1);
    // The size would fit here, but an opaque bitmap is asked for and the pooled one is
    // transparent.
    EXPECT_NE(PxBitmapDataPool::get(10, 10, false), big);
    EXPECT_EQ(PxBitmapDataPool::get_length(), 1);

    // A fill colour covers the asked size only; the rest keeps its old pixels.
    auto taken = PxBitmapDataPool::get(10, 10, true, 0);
    EXPECT_EQ(taken, big);
    EXPECT_EQ(taken->getPixel32(9, 9), 0u);
    EXPECT_EQ(taken->getPixel32(10, 10), 0x12345678u);
    EXPECT_EQ(PxBitmapDataPool::get_length(), 0);

    // Sizes below one are raised to one.
    auto tiny = PxBitmapDataPool::get(0, -3);
    EXPECT_EQ(tiny->width(), 1);
    EXPECT_EQ(tiny->height(), 1);
}

TEST_F(PxBitmapDataPoolTest, PutIgnoresRepeatsAndDeadBitmaps)
{
    auto b = BitmapData::create(4, 4);
    PxBitmapDataPool::put(b);
    // Storing the same bitmap twice would let two callers receive it and draw over each other.
    PxBitmapDataPool::put(b);
    EXPECT_EQ(PxBitmapDataPool::get_length(), 1);
    EXPECT_EQ(PxBitmapDataPool::get(4, 4), b);
    // Handed out once only: the pool is empty now, so the next get makes a new bitmap.
    EXPECT_NE(PxBitmapDataPool::get(4, 4), b);

    auto dead = BitmapData::create(4, 4);
    dead->dispose();
    // Neither a disposed bitmap nor null may enter the pool, as a later get could hand it out.
    PxBitmapDataPool::put(dead);
    PxBitmapDataPool::put(nullptr);
    EXPECT_EQ(PxBitmapDataPool::get_length(), 0);
}

TEST_F(PxBitmapDataPoolTest, MaxLengthTrimsTheOldest)
{
    std::vector<Bitmap> all;
    for (int i = 0; i < 5; ++i)
    {
        all.push_back(BitmapData::create(4, 4));
        PxBitmapDataPool::put(all.back());
    }
    // Lowering the limit trims at once, from the oldest end: bitmaps 0 to 2 are disposed, 3 and 4
    // remain.
    PxBitmapDataPool::set_maxLength(2);
    EXPECT_EQ(PxBitmapDataPool::get_length(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(all[size_t(i)]->disposed());
    EXPECT_EQ(PxBitmapDataPool::get(4, 4), all[4]);
    EXPECT_EQ(PxBitmapDataPool::get(4, 4), all[3]);

    // The limit also governs later puts: with room for one, the second put pushes out the first.
    PxBitmapDataPool::set_maxLength(1);
    auto first = BitmapData::create(4, 4), second = BitmapData::create(4, 4);
    PxBitmapDataPool::put(first);
    PxBitmapDataPool::put(second);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(PxBitmapDataPool::get_length(), 1);

    PxBitmapDataPool::set_maxLength(0);
    EXPECT_TRUE(second->disposed());
    auto third = BitmapData::create(4, 4);
    // With a limit of 0 a put bitmap is disposed, not merely refused, so callers must not use it
    // afterwards.
    PxBitmapDataPool::put(third);
    EXPECT_EQ(PxBitmapDataPool::get_length(), 0);
    EXPECT_TRUE(third->disposed());
}

TEST(PxColorTransformUtil, SettersAndTests)
{
    displaykit::ColorTransform t;
    PxColorTransformUtil::setMultipliers(t, 0.5, 1, 1, 1);
    EXPECT_TRUE(PxColorTransformUtil::hasRGBMultipliers(t));
    EXPECT_TRUE(PxColorTransformUtil::hasRGBAMultipliers(t));
    // Only the alpha multiplier differs from 1 now, which the RGB test ignores and the RGBA test
    // reports. The offsets below follow the same split around 0.
    PxColorTransformUtil::setMultipliers(t, 1, 1, 1, 0.5);
    EXPECT_FALSE(PxColorTransformUtil::hasRGBMultipliers(t));
    EXPECT_TRUE(PxColorTransformUtil::hasRGBAMultipliers(t));
    EXPECT_EQ(&PxColorTransformUtil::setOffsets(t, 0, 0, 0, 10), &t);
    EXPECT_FALSE(PxColorTransformUtil::hasRGBOffsets(t));
    EXPECT_TRUE(PxColorTransformUtil::hasRGBAOffsets(t));
    EXPECT_EQ(t.alphaOffset, 10);
    // NaN is unequal to 0, so it counts as an offset.
    t.blueOffset = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(PxColorTransformUtil::hasRGBOffsets(t));
}

} // namespace
