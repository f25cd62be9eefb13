/*
 * Plays the fade and wipe effect in a started game and checks the cover it builds, the values it
 * tweens and how it ends. A zero direction gives a screen-sized cover whose alpha is tweened; a
 * direction along one axis gives a cover twice as long on that axis that slides, and a diagonal
 * one is three times the screen both ways. The tests make an effect from a record, call start with
 * a status and, where time matters, run game frames until the tween is done.
 */
#include "support/GameHarness.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/addons/transition/TransitionFade.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/PxTweenManager.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace pxl;

namespace
{

constexpr int32_t W = 160;
constexpr int32_t H = 120;

class TransitionFadeTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        start();
    }

    std::shared_ptr<TransitionFade> make(double dirX, double dirY, int32_t color = 0xFF0000FF)
    {
        auto data =
            std::make_shared<TransitionData>("fade", color, 0.5, std::make_shared<PxPoint>(dirX, dirY));
        return rt::make<TransitionFade>(data);
    }
};

// One table row: a direction and status, then the expected cover size and the property, start and
// end of each tween. Only the diagonal rows fill the second property.
struct WipeCase
{
    double dirX, dirY;
    int32_t status;
    double width, height;
    std::string prop;
    double from, to;
    std::string prop2;
    double from2, to2;
};

} // namespace

// The cover's size and the tweened values for each direction and status, with the sprite placed at
// its start value.
TEST_F(TransitionFadeTest, CoverSizeAndTweenValuesFollowTheSignsOfTheDirection)
{
    const int32_t IN = TransitionStatus::IN;
    const int32_t OUT = TransitionStatus::OUT;
    // Positions follow the sign of each part, not its amount: 3.5 gives whole multiples of the
    // screen just as 1 does. With direction 1 and IN the 320 wide cover starts at x -320, just
    // left of the screen, and stops at 0, where its solid first 160 columns hide the game. With -1
    // it comes from x 160 and stops at -160, so its other half ends on the screen.
    const WipeCase cases[] = {
        {0, 0, IN, W, H, "alpha", 0, 1, "", 0, 0},
        {0, 0, OUT, W, H, "alpha", 1, 0, "", 0, 0},
        {0, 0, TransitionStatus::FULL, W, H, "alpha", 1, 0, "", 0, 0},
        {1, 0, IN, 2 * W, H, "x", -2 * W, 0, "", 0, 0},
        {1, 0, OUT, 2 * W, H, "x", 0, -2 * W, "", 0, 0},
        {-1, 0, IN, 2 * W, H, "x", W, -W, "", 0, 0},
        {0, 3.5, IN, W, 2 * H, "y", -2 * H, 0, "", 0, 0},
        {0, -1, OUT, W, 2 * H, "y", -H, H, "", 0, 0},
        {1, -1, IN, 3 * W, 3 * H, "x", -3 * W, 0, "y", H, -2 * H},
        {-2, 1, TransitionStatus::EMPTY, 3 * W, 3 * H, "x", -2 * W, W, "y", 0, -3 * H},
    };
    for (const WipeCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dirX) + "," + std::to_string(c.dirY) + " status " +
                     std::to_string(c.status));
        auto fade = make(c.dirX, c.dirY);
        EXPECT_EQ(fade->back->get_width(), c.width);
        EXPECT_EQ(fade->back->get_height(), c.height);
        fade->start(c.status);
        EXPECT_EQ(fade->tweenStr, c.prop);
        EXPECT_EQ(fade->tweenValStart, c.from);
        EXPECT_EQ(fade->tweenValEnd, c.to);
        EXPECT_EQ(fade->tweenStr2, c.prop2);
        EXPECT_EQ(fade->tweenValStart2, c.from2);
        EXPECT_EQ(fade->tweenValEnd2, c.to2);
        const double placed = c.prop == "alpha" ? fade->back->get_alpha()
                              : c.prop == "x"   ? fade->back->get_x()
                                                : fade->back->get_y();
        EXPECT_EQ(placed, c.from);
        // The FULL and EMPTY rows end in EMPTY just as OUT does; IN alone ends in FULL.
        EXPECT_EQ(fade->_endStatus, c.status == IN ? TransitionStatus::FULL : TransitionStatus::EMPTY);
        fade->destroy();
    }
}

TEST_F(TransitionFadeTest, DiagonalCoverIsMirroredTowardsItsTransparentCorner)
{
    auto fade = make(1, -1);
    EXPECT_FALSE(fade->back->get_flipX());
    EXPECT_TRUE(fade->back->get_flipY());
    // Mirroring is left to the flip flags and not done in the bitmap: flipY is set, yet the solid
    // block still lies at the top left of these pixels.
    auto pixels = fade->back->get_pixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->getPixel32(10, 10), 0xFF0000FFu);             // the solid block
    EXPECT_EQ(pixels->getPixel32(3 * W - 1, 3 * H - 1) >> 24, 0u);  // the far corner is clear
    EXPECT_EQ(pixels->getPixel32(W + 10, H + 10) >> 24, 0xFFu);     // opaque near its start
    const uint32_t middle = pixels->getPixel32(2 * W, 2 * H) >> 24; // the soft band
    EXPECT_GT(middle, 0x40u);
    EXPECT_LT(middle, 0xC0u);
}

// A straight wipe writes its gradient into a graphic of its own: a plain block of the same size and
// colour stays solid.
TEST_F(TransitionFadeTest, StraightWipeDrawsIntoItsOwnGraphic)
{
    // The block is made before the wipe, so if both came from one cached graphic, the gradient
    // would overwrite the block's last column and the check at 2 * W - 1 would fail.
    auto plain = rt::make<PxSprite>();
    plain->makeGraphic(2 * W, 1, 0xFF0000FF);
    auto fade = make(1, 0);
    EXPECT_NE(fade->back->get_graphic(), plain->get_graphic());
    EXPECT_EQ(plain->get_pixels()->getPixel32(2 * W - 1, 0), 0xFF0000FFu);
    auto wipe = fade->back->get_pixels();
    EXPECT_EQ(wipe->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(wipe->getPixel32(W - 1, 0), 0xFF0000FFu);
    EXPECT_GT(wipe->getPixel32(W, 0) >> 24, 0xF0u);
    EXPECT_LT(wipe->getPixel32(2 * W - 1, 0) >> 24, 0x08u);
}

TEST_F(TransitionFadeTest, PlainFadeTweensAlphaAndReplacesTheCallersCallback)
{
    auto fade = make(0, 0);
    bool callersCallbackRan = false;
    fade->_data->tweenOptions->onComplete = [&](PxTween*) { callersCallbackRan = true; };
    // Moving the region to a 20 by 20 square at this point neither moves nor resizes the cover,
    // which stays at x 0 and 160 wide.
    fade->_data->region->set(10, 10, 20, 20);
    fade->start(TransitionStatus::IN);
    EXPECT_EQ(fade->back->get_x(), 0);
    EXPECT_EQ(fade->back->get_width(), W);
    ASSERT_TRUE(fade->_data->tweenOptions->type);
    EXPECT_EQ(*fade->_data->tweenOptions->type, PxTween::ONESHOT);
    // 15 frames of 17 ms are about 255 ms, half of the 0.5 s tween, so alpha must be near its
    // middle; the 30 frames after that go well past the end.
    for (int i = 0; i < 15; ++i)
        frame(17);
    EXPECT_GT(fade->back->get_alpha(), 0.2);
    EXPECT_LT(fade->back->get_alpha(), 0.8);
    for (int i = 0; i < 30; ++i)
        frame(17);
    EXPECT_EQ(fade->back->get_alpha(), 1);
    EXPECT_TRUE(fade->finished);
    EXPECT_FALSE(callersCallbackRan);
}

// Destroying the effect stops its tween: the cover no longer moves and no finish is reported.
TEST_F(TransitionFadeTest, DestroyCancelsTheTween)
{
    auto fade = make(0, 0);
    fade->start(TransitionStatus::IN);
    frame(17);
    // Destroy clears the effect's pointer to the cover, so the sprite is held here to read its
    // alpha afterwards.
    auto back = fade->back;
    const double alpha = back->get_alpha();
    fade->destroy();
    fade->destroy();
    EXPECT_TRUE(PxTween::globalManager->get_tweens().empty());
    for (int i = 0; i < 40; ++i)
        frame(17);
    EXPECT_EQ(back->get_alpha(), alpha);
    EXPECT_FALSE(fade->finished);
    EXPECT_FALSE(fade->back);
}

// A record whose objects were dropped still plays: the effect gives it new defaults.
TEST_F(TransitionFadeTest, RecordWithoutItsObjectsGetsDefaults)
{
    auto data = std::make_shared<TransitionData>("fade", static_cast<int32_t>(0xFFFFFFFF), 0.1);
    // This leaves direction, options and region null. The effect's constructor fills them in again
    // in the same shared record, which is why the record is checked below.
    data->destroy();
    auto fade = rt::make<TransitionFade>(data);
    ASSERT_TRUE(data->tweenOptions);
    EXPECT_EQ(data->direction->get_x(), 0);
    EXPECT_EQ(data->region->width, W);
    fade->start(TransitionStatus::OUT);
    for (int i = 0; i < 10; ++i)
        frame(17);
    EXPECT_TRUE(fade->finished);
}
