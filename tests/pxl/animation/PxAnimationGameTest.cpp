/*
 * Runs a small state in the harness and reads camera pixels, so the animation is checked from the
 * frame loop through to the blitted picture. AnimatedState builds the sprite and leaves it in a
 * static pointer, through which the test reaches it once the harness has created the state. The
 * test first waits for the timed frame change, then plays the mirrored animation and compares the
 * same two pixels again.
 */
#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/animation/PxAnimationController.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

using namespace pxl;

namespace
{

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;

// One sprite at (10, 20) whose 4 x 4 frames go red, blue, red ... at 10 frames per second; the
// second frame is mirrored by the animation (its right column is green).
class AnimatedState : public PxState
{
    RT_CLASS(AnimatedState, PxState, "tests.AnimatedState")

public:
    static inline std::shared_ptr<PxSprite> sprite;

    void create() override
    {
        set_bgColor(0xFF000000);
        auto sheet = displaykit::BitmapData::create(8, 4, true, RED);
        sheet->fillRect(displaykit::Rectangle(4, 0, 4, 4), BLUE);
        // Column 7 of the sheet is column 3 of the second frame, so it shows at x = 13 unmirrored
        // and at x = 10 mirrored.
        sheet->fillRect(displaykit::Rectangle(7, 0, 1, 4), 0xFF00FF00);
        sprite = rt::make<PxSprite>(10, 20);
        sprite->loadGraphic(sheet, true, 4, 4);
        sprite->animation->add("blink", {0, 1}, 10, true, false, false);
        sprite->animation->add("mirrored", {1}, 10, true, true, false);
        sprite->animation->play("blink");
        add(sprite);
    }
};

class PxAnimationGameTest : public testsupport::GameHarness
{
protected:
    void TearDown() override
    {
        // The static would otherwise keep the sprite alive past the harness's teardown.
        AnimatedState::sprite = nullptr;
        GameHarness::TearDown();
    }
    uint32_t at(int32_t x, int32_t y) const { return PxG::camera->buffer->getPixel32(x, y); }
};

TEST_F(PxAnimationGameTest, TheFrameLoopAdvancesTheAnimationOnTheCamera)
{
    start(rt::classOf<AnimatedState>());
    frame(17);
    frame(17);
    ASSERT_TRUE(PxG::renderBlit);
    ASSERT_TRUE(AnimatedState::sprite);
    EXPECT_EQ(at(10, 20), RED);

    int frames = 0;
    for (; frames < 20 && AnimatedState::sprite->animation->get_frameIndex() != 1; ++frames)
        frame(17);
    ASSERT_EQ(AnimatedState::sprite->animation->get_frameIndex(), 1);
    EXPECT_GE(frames, 4); // a tenth of a second, not the next frame
    EXPECT_EQ(at(10, 20), BLUE);
    EXPECT_EQ(at(13, 20), 0xFF00FF00u);

    AnimatedState::sprite->animation->play("mirrored");
    frame(17);
    EXPECT_EQ(at(10, 20), 0xFF00FF00u);
    EXPECT_EQ(at(13, 20), BLUE);
}

} // namespace
