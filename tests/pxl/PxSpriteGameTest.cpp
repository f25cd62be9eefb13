#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

using namespace pxl;

namespace
{

// Two sprites, the second half transparent and overlapping the first.
class SpriteState : public PxState
{
    RT_CLASS(SpriteState, PxState, "tests.SpriteState")

public:
    void create() override
    {
        set_bgColor(0xFF000000);
        auto red = rt::make<PxSprite>(10, 20);
        red->makeGraphic(4, 4, 0xFFFF0000);
        add(red);
        auto blue = rt::make<PxSprite>(12, 20);
        blue->makeGraphic(4, 4, 0xFF0000FF);
        blue->set_alpha(0.5);
        add(blue);
    }
};

class PxSpriteGameTest : public testsupport::GameHarness
{
};

} // namespace

// Blitting through the real frame loop: the state's sprites reach the camera's buffer.
TEST_F(PxSpriteGameTest, SpritesOfTheStateDrawIntoTheCameraBuffer)
{
    start(rt::classOf<SpriteState>());
    for (int i = 0; i < 3; ++i)
        frame(17);
    ASSERT_TRUE(PxG::renderBlit);
    const auto& buffer = PxG::camera->buffer;
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->getPixel32(10, 20), 0xFFFF0000u);
    EXPECT_EQ(buffer->getPixel32(9, 20), 0xFF000000u);
    const uint32_t mixed = buffer->getPixel32(12, 21);
    EXPECT_GT(mixed & 0xFF, 0x70u); // blue over red, half and half
    EXPECT_GT((mixed >> 16) & 0xFF, 0x70u);
    const uint32_t overBlack = buffer->getPixel32(15, 23);
    EXPECT_EQ((overBlack >> 16) & 0xFF, 0u);
    EXPECT_GT(overBlack & 0xFF, 0x70u);
    EXPECT_LT(overBlack & 0xFF, 0x90u);
}
