#include "support/GameHarness.h"

#include "pxl/PxG.h"
#include "pxl/addons/transition/TransitionTiles.h"
#include "pxl/animation/PxAnimationController.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pxl;

namespace
{

class TransitionTilesTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        start();
    }

    static std::shared_ptr<TransitionData> data(double dirX, double dirY)
    {
        return std::make_shared<TransitionData>("tiles", static_cast<int32_t>(0xFFFF0000), 1.0,
                                                std::make_shared<PxPoint>(dirX, dirY));
    }

    static std::vector<std::shared_ptr<PxTransitionSprite>> tiles(const TransitionTiles& effect)
    {
        std::vector<std::shared_ptr<PxTransitionSprite>> out;
        for (const auto& member : *effect._grpSprites->get_members())
            out.push_back(std::dynamic_pointer_cast<PxTransitionSprite>(member));
        return out;
    }
};

struct GridCase
{
    double dirX, dirY;
    // x, y and delay of the first tiles of the first row, the first tile of the second row, and the
    // last tile.
    double x0, y0, d0, x1, y1, d1, xr, yr, dr, xl, yl, dl;
};

} // namespace

TEST_F(TransitionTilesTest, GridCoversTheRegionFromTheStartCornerWithDelaysAlongTheDirection)
{
    // 160 × 120 in 32 × 32 tiles: 5 columns, 4 rows, step 1 / 5.
    const GridCase cases[] = {
        {1, 1, 0, 0, 0, 32, 0, 0.2, 0, 32, 0.2, 128, 96, 1.4},
        {-1, 0, 128, 0, 0, 96, 0, 0.2, 128, 32, 0, 0, 96, 0.8},
        {0, -1, 0, 88, 0, 32, 88, 0, 0, 56, 0.2, 128, -8, 0.6},
        {0, 0, 0, 0, 0, 32, 0, 0, 0, 32, 0, 128, 96, 0},
        {2, 0, 0, 0, 0, 32, 0, 0.4, 0, 32, 0, 128, 96, 1.6},
    };
    for (const GridCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dirX) + "," + std::to_string(c.dirY));
        auto effect = rt::make<TransitionTiles>(data(c.dirX, c.dirY));
        auto grid = tiles(*effect);
        ASSERT_EQ(grid.size(), 20u);
        auto check = [](const PxTransitionSprite& tile, double x, double y, double delay)
        {
            EXPECT_EQ(tile.get_x(), x);
            EXPECT_EQ(tile.get_y(), y);
            EXPECT_NEAR(tile._delay, delay, 1e-9);
        };
        check(*grid[0], c.x0, c.y0, c.d0);
        check(*grid[1], c.x1, c.y1, c.d1);
        check(*grid[5], c.xr, c.yr, c.dr);
        check(*grid[19], c.xl, c.yl, c.dl);
        EXPECT_EQ(grid[7]->get_color(), static_cast<int32_t>(0xFFFF0000));
        EXPECT_EQ(grid[7]->status, TransitionStatus::FULL);
        EXPECT_EQ(grid[7]->numFrames, 17);
    }
}

TEST_F(TransitionTilesTest, DefaultTileDataIsWrittenIntoTheRecord)
{
    auto record = data(0, 0);
    rt::make<TransitionTiles>(record);
    ASSERT_TRUE(record->tileData);
    EXPECT_EQ(record->tileData->width, 32);
    EXPECT_EQ(record->tileData->height, 32);
    EXPECT_TRUE(record->tileData->asset.isNull());
    auto kept = record->tileData;
    rt::make<TransitionTiles>(record);
    EXPECT_EQ(record->tileData, kept);
}

// Every tile grows from empty to full over 15 frames at 40 per second; the effect reports its finish
// in the step after the last tile is full.
TEST_F(TransitionTilesTest, OutTransitionGrowsEveryTileAndFinishesOnceAfterwards)
{
    auto effect = rt::make<TransitionTiles>(data(0, 0));
    int finishes = 0;
    effect->finishCallback = [&finishes] { ++finishes; };
    effect->setStatus(TransitionStatus::EMPTY);
    effect->start(TransitionStatus::IN);
    auto grid = tiles(*effect);
    EXPECT_EQ(grid[3]->status, TransitionStatus::EMPTY);
    effect->update(0.01);
    EXPECT_EQ(grid[3]->status, TransitionStatus::IN);
    EXPECT_EQ(grid[3]->animation->get_name(), "in");
    double time = 0.01;
    while (grid[19]->status != TransitionStatus::FULL && time < 2)
    {
        EXPECT_FALSE(effect->finished);
        effect->update(0.01);
        time += 0.01;
    }
    EXPECT_NEAR(time, 0.39, 0.015); // the delay's step, then 15 frames of 1 / 40 s
    EXPECT_FALSE(effect->_started);
    EXPECT_EQ(finishes, 0);
    frame(17); // the global timer manager reports the finish
    EXPECT_TRUE(effect->finished);
    EXPECT_EQ(finishes, 1);
    effect->update(0.01);
    frame(17);
    EXPECT_EQ(finishes, 1);
}

// A tile whose delay has not passed keeps the status it was shown in, so the effect waits for it.
TEST_F(TransitionTilesTest, TheSweepWaitsForItsLastTile)
{
    auto effect = rt::make<TransitionTiles>(data(1, 0));
    effect->setStatus(TransitionStatus::FULL);
    effect->start(TransitionStatus::OUT);
    auto grid = tiles(*effect);
    for (int i = 0; i < 50; ++i)
        effect->update(0.01);
    EXPECT_EQ(grid[0]->status, TransitionStatus::EMPTY);
    EXPECT_EQ(grid[4]->status, TransitionStatus::FULL);
    EXPECT_TRUE(effect->_started);
    for (int i = 0; i < 100; ++i)
        effect->update(0.01);
    EXPECT_EQ(grid[4]->status, TransitionStatus::EMPTY);
    EXPECT_FALSE(effect->_started);
}

// No tile size, an empty region or a strip without in-between frames: the effect still ends.
TEST_F(TransitionTilesTest, DegenerateGridsAndShortStripsFinishAtOnce)
{
    auto noSize = data(1, 1);
    noSize->tileData = std::make_shared<TransitionTileData>();
    auto empty = data(1, 1);
    empty->region->width = 0;
    auto shortStrip = data(1, 0);
    shortStrip->tileData = std::make_shared<TransitionTileData>();
    shortStrip->tileData->asset = displaykit::BitmapData::create(64, 32, true, 0xFFFFFFFF);
    shortStrip->tileData->width = 32;
    shortStrip->tileData->height = 32;
    shortStrip->duration = 0;
    for (const auto& record : {noSize, empty, shortStrip})
    {
        auto effect = rt::make<TransitionTiles>(record);
        effect->setStatus(TransitionStatus::EMPTY);
        effect->start(TransitionStatus::IN);
        effect->update(0.01);
        EXPECT_FALSE(effect->_started);
        frame(17);
        EXPECT_TRUE(effect->finished);
    }
    EXPECT_EQ(rt::make<TransitionTiles>(noSize)->_grpSprites->get_length(), 0);
}

TEST_F(TransitionTilesTest, FrameRateOfTheTileDataIsTruncated)
{
    auto record = data(0, 0);
    record->tileData = std::make_shared<TransitionTileData>();
    record->tileData->width = 32;
    record->tileData->height = 32;
    record->tileData->frameRate = 12.7;
    auto effect = rt::make<TransitionTiles>(record);
    effect->setStatus(TransitionStatus::EMPTY);
    effect->start(TransitionStatus::IN);
    auto grid = tiles(*effect);
    effect->update(0.001);
    // 15 frames at 12 per second: 1.25 s.
    for (int i = 0; i < 123; ++i)
        effect->update(0.01);
    EXPECT_EQ(grid[0]->status, TransitionStatus::IN);
    for (int i = 0; i < 4; ++i)
        effect->update(0.01);
    EXPECT_EQ(grid[0]->status, TransitionStatus::FULL);
}

// A tile's looks are non-looping animations of its controller; a scroll factor set on the effect
// reaches every tile through the sprite groups, and a member of the tile group that is not a tile
// takes no part in the end test.
TEST_F(TransitionTilesTest, TilesAnimateThroughTheControllerAndFollowTheEffect)
{
    auto effect = rt::make<TransitionTiles>(data(0, 0));
    auto grid = tiles(*effect);
    auto in = grid[0]->animation->getByName("in");
    auto out = grid[0]->animation->getByName("out");
    ASSERT_TRUE(in && out);
    EXPECT_EQ(in->frames->front(), 1);
    EXPECT_EQ(in->frames->back(), 15);
    EXPECT_EQ(out->frames->front(), 15);
    EXPECT_EQ(in->get_frameRate(), 40);
    EXPECT_FALSE(in->looped);
    EXPECT_EQ(grid[0]->animation->get_name(), "full");
    EXPECT_EQ(grid[0]->animation->get_frameIndex(), 16);

    effect->scrollFactor->set(0, 0.5);
    for (const auto& tile : grid)
    {
        EXPECT_EQ(tile->scrollFactor->get_x(), 0);
        EXPECT_EQ(tile->scrollFactor->get_y(), 0.5);
    }

    effect->_grpSprites->add(rt::make<PxSprite>());
    effect->setStatus(TransitionStatus::FULL);
    EXPECT_EQ(grid[0]->animation->get_frameIndex(), 16);
    effect->start(TransitionStatus::OUT);
    for (int i = 0; i < 50 && effect->_started; ++i)
        effect->update(0.01);
    EXPECT_FALSE(effect->_started);
    EXPECT_EQ(grid[0]->animation->get_name(), "empty");
    EXPECT_EQ(grid[0]->animation->get_frameIndex(), 0);
}
