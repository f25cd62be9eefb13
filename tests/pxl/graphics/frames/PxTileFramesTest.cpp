/*
 * Checks sets of equal tiles cut from a graphic, from a frame of an atlas or from a bitmap, and
 * sets joined from several others. Tiles are numbered along the rows, and most expectations follow
 * from tile size plus spacing, with a border added around each tile where one is asked for. Equal
 * requests usually share one set, so several tests call twice and compare pointers. Other tests
 * cover the results for missing or unsuitable input, where the answer is null.
 */
#include "pxl/graphics/frames/PxTileFrames.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Make.h"
#include "support/GraphicCache.h"

#include <gtest/gtest.h>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

class PxTileFramesTest : public testsupport::GraphicCacheTest
{
protected:
    // Lists the top-left corners in tile order, so a single comparison checks both the positions
    // and the numbering.
    static std::vector<std::pair<double, double>> corners(const PxFramesCollection& set)
    {
        std::vector<std::pair<double, double>> list;
        for (const auto& f : set.frames)
            list.emplace_back(f->frame->x, f->frame->y);
        return list;
    }
};

TEST_F(PxTileFramesTest, GridWithSpacing)
{
    auto g = PxGraphic::fromRectangle(100, 50, 0xFF000000);
    auto set = PxTileFrames::fromGraphic(g, PxPoint::get(16, 16), nullptr, PxPoint::get(2, 2));
    // Five tiles with four gaps take 5 * 16 + 4 * 2 = 88 of the 100 columns, and a sixth would
    // need 106. Two rows take 34 of 50, and a third would need 52.
    EXPECT_EQ(set->numCols, 5);
    EXPECT_EQ(set->numRows, 2);
    EXPECT_EQ(
        corners(*set),
        (std::vector<std::pair<double, double>>{
            {0, 0}, {18, 0}, {36, 0}, {54, 0}, {72, 0}, {0, 18}, {18, 18}, {36, 18}, {54, 18}, {72, 18}}));
    EXPECT_EQ(PxTileFrames::fromGraphic(g, PxPoint::get(16, 16), nullptr, PxPoint::get(2, 2)), set);
    // The index is row times columns plus column, here 1 * 5 + 1 = 6.
    EXPECT_EQ(set->getByTilePosition(1, 1), set->frames[6]);
    // Only the resulting index is checked, so column 5 in a set of 5 columns runs on into the
    // first tile of the next row.
    EXPECT_EQ(set->getByTilePosition(5, 0), set->frames[5]);
    EXPECT_EQ(set->getByTilePosition(-1, 0), nullptr);

    // The zero sizes stand for the rest of the picture and are filled in on the caller's
    // rectangle. The remaining 90 by 40 pixels hold 9 * 4 = 36 tiles.
    PxRect* region = PxRect::get(10, 10, 0, 0);
    auto part = PxTileFrames::fromGraphic(g, PxPoint::get(10, 10), region);
    EXPECT_TRUE(region->equals(PxRect::weak(10, 10, 90, 40)));
    EXPECT_EQ(part->numCols * part->numRows, 36);

    auto fractional = PxTileFrames::fromGraphic(g, PxPoint::get(16.7, 16.2));
    EXPECT_TRUE(fractional->tileSize->equals(PxPoint::weak(16, 16)));
    // The search uses the size as given, and 16.7 does not match the stored 16, so a fractional
    // request makes a new set. The whole size then finds the first of them.
    EXPECT_NE(PxTileFrames::fromGraphic(g, PxPoint::get(16.7, 16.2)), fractional);
    EXPECT_EQ(PxTileFrames::fromGraphic(g, PxPoint::get(16, 16)), fractional);

    // A tile width of 0 means the full width, which gives one column, and 64 / 16 = 4 rows.
    auto column = PxTileFrames::fromGraphic(PxGraphic::fromRectangle(64, 64, 0), PxPoint::get(0, 16));
    EXPECT_EQ(column->numCols, 1);
    EXPECT_EQ(column->numRows, 4);
}

TEST_F(PxTileFramesTest, FromFrameCutsTheSourcePicture)
{
    auto g = PxGraphic::fromRectangle(64, 64, 0xFF000000);
    auto atlas = rt::make<PxAtlasFrames>(g);
    // A trimmed 32 by 32 picture whose stored pixels fill only its top-left 16 by 16.
    auto frame = atlas->addAtlasFrame(PxRect::get(0, 0, 16, 16), PxPoint::get(32, 32), PxPoint::get(0, 0),
                                      std::string("t"));
    // The tiles cover the full 32 by 32 source picture, so there are four. The first takes all the
    // stored pixels; the last lies wholly in the trimmed part and is an empty frame, which keeps
    // the numbering regular.
    auto set = PxTileFrames::fromFrame(frame, PxPoint::get(16, 16));
    ASSERT_EQ(set->get_numFrames(), 4);
    EXPECT_EQ(set->frames[0]->type, PxFrameType::REGULAR);
    EXPECT_EQ(set->frames[3]->type, PxFrameType::EMPTY);
    EXPECT_EQ(PxTileFrames::fromFrame(frame, PxPoint::get(16, 16)), set);
    // A set cut from a frame is kept apart from one cut from the whole graphic, even with an equal
    // tile size.
    EXPECT_NE(PxTileFrames::fromGraphic(g, PxPoint::get(16, 16)), set);

    auto bordered = set->addTileBorder(PxPoint::weak(1, 1));
    // The border is taken from the tile itself, 16 - 2 * 1 = 14, and the frame moves in by 1.
    EXPECT_TRUE(bordered->tileSize->equals(PxPoint::weak(14, 14)));
    EXPECT_TRUE(bordered->border->equals(PxPoint::weak(1, 1)));
    EXPECT_TRUE(bordered->frames[0]->frame->equals(PxRect::weak(1, 1, 14, 14)));
    EXPECT_EQ(set->addTileBorder(PxPoint::weak(1, 1)), bordered);
}

TEST_F(PxTileFramesTest, CombinedTileSets)
{
    // Four red tiles in one row here and four blue ones in two rows next, so the joined layout
    // cannot simply be that of one of its sources.
    auto four = PxTileFrames::fromGraphic(PxGraphic::fromRectangle(64, 16, 0xFFFF0000), PxPoint::get(16, 16));
    auto square =
        PxTileFrames::fromGraphic(PxGraphic::fromRectangle(32, 32, 0xFF0000FF), PxPoint::get(16, 16));
    PxPoint spacing(2, 2), border(1, 1);
    auto combined = PxTileFrames::combineTileFrames({four, square}, &spacing, &border);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->numCols, 2);
    EXPECT_EQ(combined->numRows, 4);
    // Each tile takes 16 + 2 * 1 = 18 pixels with its border. Two of them and one gap are 38 wide;
    // four and three gaps are 72 + 6 = 78 high. The step from corner to corner is 18 + 2 = 20,
    // starting at 1.
    EXPECT_EQ(combined->parent->width, 38);
    EXPECT_EQ(combined->parent->height, 78);
    EXPECT_EQ(corners(*combined),
              (std::vector<std::pair<double, double>>{
                  {1, 1}, {21, 1}, {1, 21}, {21, 21}, {1, 41}, {21, 41}, {1, 61}, {21, 61}}));
    const auto& pixels = *combined->parent->bitmap;
    EXPECT_EQ(pixels.getPixel32(0, 0), 0xFFFF0000u); // extruded border
    // The first tile and its border end at column 17, so columns 18 and 19 are the gap.
    EXPECT_EQ(pixels.getPixel32(19, 0), 0u);         // spacing stays clear
    // Row 61 is the fourth row of tiles, which holds the last two blue ones.
    EXPECT_EQ(pixels.getPixel32(1, 61), 0xFF0000FFu);

    // Bounded where a plain computation would divide by zero or lose the tiles.
    auto wide = PxTileFrames::fromGraphic(PxGraphic::fromRectangle(40, 4, 0), PxPoint::get(40, 4));
    auto one = PxTileFrames::combineTileFrames({wide});
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->numCols, 1);
    EXPECT_EQ(one->get_numFrames(), 1);
    EXPECT_EQ(PxTileFrames::combineTileFrames({}), nullptr);
    EXPECT_EQ(PxTileFrames::combineTileFrames({nullptr}), nullptr);

    // One source that gives no picture makes the whole result null, even though the bitmap alone
    // yields two tiles, as the next call shows.
    auto sets = PxTileFrames::combineTileSets(
        {BitmapData::create(32, 16), std::string("assets/images/none.png")}, PxPoint::weak(16, 16));
    EXPECT_EQ(sets, nullptr);
    auto two = PxTileFrames::combineTileSets({BitmapData::create(32, 16)}, PxPoint::weak(16, 16));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->get_numFrames(), 2);
}

TEST_F(PxTileFramesTest, FromAtlasByPrefix)
{
    auto g = PxGraphic::fromRectangle(64, 64, 0);
    auto atlas = rt::make<PxAtlasFrames>(g);
    // Added out of order, with 10 first, so that neither the order of adding nor a comparison by
    // letters gives the right sequence.
    for (const char* name : {"walk10.png", "walk2.png", "walk1.png", "run1.png"})
        atlas->addAtlasFrame(PxRect::get(0, 0, 8, 8), PxPoint::get(8, 8), PxPoint::get(0, 0),
                             std::string(name));
    auto walk = PxTileFrames::fromAtlasByPrefix(atlas, "walk");
    ASSERT_NE(walk, nullptr);
    // The three matching frames form one row, ordered by the number behind the prefix: 1, 2, 10.
    EXPECT_EQ(walk->numCols, 3);
    EXPECT_EQ(walk->frames[0]->name, "walk1.png");
    EXPECT_EQ(walk->frames[2]->name, "walk10.png");
    EXPECT_EQ(PxTileFrames::fromAtlasByPrefix(atlas, "jump"), nullptr);
    walk->destroy();
    EXPECT_NE(atlas->frames[0]->frame, nullptr); // shared frames survive

    // The frames of one set must share a graphic; a frame from another one makes the result null.
    auto other = rt::make<PxFrame>(PxGraphic::fromRectangle(8, 8, 1));
    EXPECT_EQ(PxTileFrames::fromFrames({atlas->frames[0], other}), nullptr);
    EXPECT_EQ(PxTileFrames::fromFrames({}), nullptr);
}

TEST_F(PxTileFramesTest, SpacesAndBorders)
{
    auto bitmap = BitmapData::create(32, 16, true, 0xFF00FF00);
    // The size is passed by address to both calls and stays with the test, while spacing and
    // border are taken anew from the pool for each call.
    PxPoint size(16, 16);
    auto set =
        PxTileFrames::fromBitmapAddSpacesAndBorders(bitmap, &size, PxPoint::get(2, 2), PxPoint::get(1, 1));
    ASSERT_NE(set, nullptr);
    // Two tiles of 16 + 2 = 18 and one gap of 2 are 38 wide, so the second tile begins at 20 and
    // its own pixels at 21.
    EXPECT_EQ(set->parent->width, 38);
    EXPECT_EQ(set->get_numFrames(), 2);
    EXPECT_TRUE(set->frames[1]->frame->equals(PxRect::weak(21, 1, 16, 16)));
    auto again =
        PxTileFrames::fromBitmapAddSpacesAndBorders(bitmap, &size, PxPoint::get(2, 2), PxPoint::get(1, 1));
    // The widened picture and the set made from it are both found again for the same bitmap, size,
    // spacing and border.
    EXPECT_EQ(again, set);
}

} // namespace
