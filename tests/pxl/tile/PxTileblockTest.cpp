/*
 * Checks how a tile block fills its own bitmap from a tile sheet, stamps single cells and sets the
 * frame of its brush sprite. The sheets are drawn in memory with a different colour for each tile,
 * so the pixel at a cell's corner tells which tile was stamped there. One fixture helper makes the
 * sheet that goes into loadTiles, the other reads the block back as a list of colours to compare.
 * The random fill draws on the global generator, so a test that compares two layouts must seed it
 * before each load.
 */
#include "support/EngineFixture.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxG.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/math/PxRandom.h"
#include "pxl/tile/PxTileblock.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

class PxTileblockTest : public testsupport::GameSizeTest
{
protected:
    // A sheet of square opaque tiles in one row (or column), tile i of colour 0xFF000001 + i.
    static std::shared_ptr<BitmapData> sheet(int32_t tiles, int32_t side, bool column = false)
    {
        // The bitmap starts fully transparent. sheet(3, 16) is 48x16 with tile 1 at x 16 to 31 in
        // 0xFF000002; with column set it is 16x48 and the same tile lies at y 16 to 31. No tile
        // has colour 0, so 0 can stand for an empty cell.
        auto b = BitmapData::create(column ? side : tiles * side, column ? tiles * side : side, true, 0);
        for (int32_t i = 0; i < tiles; ++i)
            b->fillRect(displaykit::Rectangle(column ? 0 : i * side, column ? i * side : 0, side, side),
                        0xFF000001u + uint32_t(i));
        return b;
    }

    // The colour at the top left of every cell, row by row.
    static std::vector<uint32_t> layout(PxTileblock& block, int32_t side)
    {
        // A 176x144 block read with side 16 gives 11 * 9 = 99 entries. The side must match the
        // tile size, or the samples no longer fall on cell corners.
        std::vector<uint32_t> out;
        auto pixels = block.get_pixels();
        for (int32_t y = 0; y < pixels->height(); y += side)
            for (int32_t x = 0; x < pixels->width(); x += side)
                out.push_back(pixels->getPixel32(x, y));
        return out;
    }
};

TEST_F(PxTileblockTest, ANewBlockIsATransparentStaticWall)
{
    auto block = rt::make<PxTileblock>(3, 4, 20, 10);
    EXPECT_EQ(block->get_x(), 3);
    EXPECT_EQ(block->get_pixels()->width(), 20);
    EXPECT_EQ(block->get_pixels()->getPixel32(5, 5), 0u);
    EXPECT_FALSE(block->active);
    EXPECT_TRUE(block->get_immovable());
    EXPECT_FALSE(block->get_moves());
    // Each block has a bitmap of its own.
    EXPECT_NE(rt::make<PxTileblock>(0, 0, 20, 10)->get_pixels(), block->get_pixels());

    // A negative height counts as 0 for the object, but its bitmap still gets one row of pixels.
    auto flat = rt::make<PxTileblock>(0, 0, 10, -4);
    EXPECT_EQ(flat->get_pixels()->height(), 1);
    EXPECT_EQ(flat->get_height(), 0);
}

TEST_F(PxTileblockTest, TileSizesFollowTheSheet)
{
    struct Case
    {
        std::shared_ptr<BitmapData> sheet;
        double tileWidth, tileHeight;
        size_t frames;
    };
    // No tile size is passed, so it has to come from the shorter side of the sheet: 48x16 and
    // 16x48 both give square tiles of 16 and three frames.
    for (const Case& c : {Case{sheet(3, 16), 16, 16, 3}, Case{sheet(3, 16, true), 16, 16, 3}})
    {
        auto block = rt::make<PxTileblock>(0, 0, 32, 32);
        block->loadTiles(c.sheet);
        ASSERT_TRUE(block->tileSprite);
        EXPECT_EQ(block->tileSprite->get_width(), c.tileWidth);
        EXPECT_EQ(block->tileSprite->get_height(), c.tileHeight);
        EXPECT_EQ(block->tileSprite->get_frames()->frames.size(), c.frames);
    }
    auto block = rt::make<PxTileblock>(0, 0, 32, 32);
    // A load without a usable sheet still returns the block for chaining and leaves it without a
    // brush.
    EXPECT_EQ(block->loadTiles(nullptr), block.get());
    EXPECT_EQ(block->loadTiles("no/such/sheet.png"), block.get());
    EXPECT_FALSE(block->tileSprite);
}

TEST_F(PxTileblockTest, TheBlockGrowsToWholeTilesOrIsCleared)
{
    auto block = rt::make<PxTileblock>(0, 0, 170, 130);
    auto before = block->get_pixels();
    // 170 / 16 is 10.6 and 130 / 16 is 8.1, so the block rounds up to 11 by 9 tiles, 176x144. The
    // new size needs a new bitmap.
    block->loadTiles(sheet(2, 16));
    EXPECT_EQ(block->get_width(), 176);
    EXPECT_EQ(block->get_height(), 144);
    EXPECT_NE(block->get_pixels(), before);
    EXPECT_EQ(layout(*block, 16).size(), 11u * 9u);

    auto kept = rt::make<PxTileblock>(0, 0, 170, 130);
    kept->get_pixels()->fillRect(displaykit::Rectangle(0, 0, 170, 130), 0xFFFFFFFF);
    before = kept->get_pixels();
    // Both 170 and 130 are multiples of 10, so size and bitmap stay and the old white picture has
    // to be wiped in place. Two tiles against 1000000 empties leave hardly a chance of a tile in
    // any of the 221 cells.
    kept->loadTiles(sheet(2, 10), 0, 0, 1000000);
    EXPECT_EQ(kept->get_width(), 170);
    EXPECT_EQ(kept->get_pixels(), before);
    // Nearly every cell stays empty, and the old picture is gone.
    EXPECT_EQ(kept->get_pixels()->getPixel32(165, 125), 0u);
}

TEST_F(PxTileblockTest, WithoutEmptiesEveryCellGetsATileAndASeedRepeatsTheLayout)
{
    auto block = rt::make<PxTileblock>(0, 0, 64, 32);
    PxG::random->set_initialSeed(42);
    block->loadTiles(sheet(3, 8));
    auto first = layout(*block, 8);
    ASSERT_EQ(first.size(), 32u);
    for (uint32_t c : first)
        EXPECT_TRUE(c >= 0xFF000001u && c <= 0xFF000003u) << std::hex << c;

    // The first load has drawn from the generator, so the same seed must be set again to get the
    // same sequence.
    PxG::random->set_initialSeed(42);
    block->loadTiles(sheet(3, 8));
    EXPECT_EQ(layout(*block, 8), first);

    // About half the cells stay empty when the empties match the tile count.
    auto sparse = rt::make<PxTileblock>(0, 0, 160, 160);
    // 160 / 8 gives 20 by 20, or 400 cells, with about 200 expected to be empty. The bounds of 100
    // and 300 leave a wide margin around that.
    sparse->loadTiles(sheet(3, 8), 0, 0, 3);
    int32_t empty = 0;
    for (uint32_t c : layout(*sparse, 8))
        empty += c == 0;
    EXPECT_GT(empty, 100);
    EXPECT_LT(empty, 300);
}

TEST_F(PxTileblockTest, SetTileStampsOneCell)
{
    auto block = rt::make<PxTileblock>(0, 0, 64, 32);
    block->setTile(0, 0, 1); // no tiles yet: nothing happens
    EXPECT_EQ(block->get_pixels()->getPixel32(0, 0), 0u);

    // This load is only there to create the brush. The fill after it wipes any tile that was drawn
    // by chance, and clearing dirty lets the check below see that setTile itself sets it.
    block->loadTiles(sheet(3, 16), 0, 0, 1000000);
    block->get_pixels()->fillRect(displaykit::Rectangle(0, 0, 64, 32), 0);
    block->dirty = false;
    // Cell (2, 1) starts at pixel (32, 16). Pixel 31 still belongs to the cell on its left and
    // must stay empty.
    block->setTile(2, 1, 0);
    EXPECT_EQ(block->get_pixels()->getPixel32(32, 16), 0xFF000001u);
    EXPECT_EQ(block->get_pixels()->getPixel32(31, 16), 0u);
    EXPECT_TRUE(block->dirty);
    // 4 % 3 is 1, the second tile.
    block->setTile(0, 0, 4); // taken modulo the tile count
    EXPECT_EQ(block->get_pixels()->getPixel32(0, 0), 0xFF000002u);
    // A negative cell is stamped off the block: the brush takes the frame, the block is marked dirty
    // and none of its pixels change.
    block->dirty = false;
    const auto before = block->get_pixels()->getPixels(displaykit::Rectangle(0, 0, 64, 32));
    block->setTile(-1, 0, 0);
    EXPECT_EQ(block->tileSprite->animation->get_frameIndex(), 0);
    EXPECT_TRUE(block->dirty);
    EXPECT_EQ(block->get_pixels()->getPixels(displaykit::Rectangle(0, 0, 64, 32)), before);

    block->destroy();
    EXPECT_FALSE(block->tileSprite);
}

TEST_F(PxTileblockTest, TheBrushFrameIsSetThroughItsAnimationController)
{
    auto block = rt::make<PxTileblock>(0, 0, 32, 16);
    block->loadTiles(sheet(3, 16));
    // This reference is used again after the second loadTiles below, so it relies on that call
    // keeping the same brush sprite and controller.
    auto& brush = *block->tileSprite->animation;
    std::vector<int32_t> shown;
    brush.callback = [&](const std::optional<std::string>&, int32_t, int32_t index)
    { shown.push_back(index); };
    brush.add("walk", {0, 1, 2}, 10);
    brush.play("walk");
    // Drops whatever starting the animation reported, so that the list holds just the frames set
    // by setTile.
    shown.clear();

    // 5 % 3 is 2. The callback must report that frame once, although "walk" is playing on the
    // brush.
    block->setTile(1, 0, 5);
    EXPECT_EQ(brush.get_frameIndex(), 2);
    EXPECT_EQ(shown, (std::vector<int32_t>{2}));
    EXPECT_EQ(block->get_pixels()->getPixel32(16, 0), 0xFF000003u);
    block->setTile(0, 0, -1);
    EXPECT_EQ(brush.get_frameIndex(), 2);

    // Filling the block picks each tile as the controller's random frame, which stops the animation.
    block->loadTiles(sheet(3, 16));
    EXPECT_GE(shown.size(), 2u); // one per cell
    EXPECT_EQ(brush.get_curAnim(), nullptr);
}

} // namespace
