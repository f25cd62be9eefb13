#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/PxSubState.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/tile/PxDrawQuadsItem.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

using namespace pxl;

namespace
{

// Two sprites of one picture: one quad batch a frame.
class TwoSprites : public PxState
{
    RT_CLASS(TwoSprites, PxState, "tests.DrawFrameTwoSprites")

public:
    void create() override
    {
        auto picture = displaykit::BitmapData::create(4, 4, true, 0xFFFF0000);
        add(rt::make<PxSprite>(10, 10, picture));
        add(rt::make<PxSprite>(20, 10, picture));
    }
};

class PxDrawFrameTest : public testsupport::GameHarness
{
};

} // namespace

// With tiles the draw calls are counted per frame, not over the run.
TEST_F(PxDrawFrameTest, DrawCallsAreCountedAnewEachFrame)
{
    start(rt::classOf<TwoSprites>(), "opengl");
    for (int i = 0; i < 3; ++i)
    {
        frame(17);
        EXPECT_EQ(PxDrawBaseItem::drawCalls, 1) << "frame " << i;
    }
}

// Under tiles a substate's background is a one-pixel graphic of its own, stretched over the view;
// destroying the substate takes that graphic out of the cache.
TEST_F(PxDrawFrameTest, ASubstateBackgroundUnderTilesIsItsOwnGraphicUntilDestroyed)
{
    start(nullptr, "opengl");
    frame(17);
    auto sub = rt::make<PxSubState>(0x80FF0000);
    PxG::camera->clearDrawStack();
    sub->draw();
    auto item = std::dynamic_pointer_cast<PxDrawQuadsItem>(PxG::camera->get_currentDrawItem());
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->graphics, nullptr);
    EXPECT_EQ(item->graphics->bitmap->getPixel32(0, 0), 0x80FF0000u);
    const std::string key = *item->graphics->key;
    EXPECT_NE(PxG::bitmap->get(key), nullptr);

    sub->set_bgColor(0xFF00FF00);
    EXPECT_EQ(item->graphics->bitmap->getPixel32(0, 0), 0xFF00FF00u);

    PxG::camera->clearDrawStack();
    sub->destroy();
    EXPECT_EQ(PxG::bitmap->get(key), nullptr);
}

// Blitting: the camera's screen sprite shows its buffer, also after the camera was resized, and
// the graphic of the old buffer leaves the cache.
TEST_F(PxDrawFrameTest, TheScreenSpriteFollowsTheBuffer)
{
    start();
    frame(17);
    auto camera = PxG::camera;
    ASSERT_NE(camera->screen, nullptr);
    EXPECT_EQ(camera->screen->get_pixels(), camera->buffer);
    const auto old = camera->screen->get_graphic();
    ASSERT_TRUE(old->key.has_value());
    const std::string oldKey = *old->key;

    camera->setSize(80, 60);
    camera->checkResize();
    EXPECT_EQ(camera->buffer->get_width(), 80);
    EXPECT_EQ(camera->screen->get_pixels(), camera->buffer);
    EXPECT_EQ(camera->screen->origin->get_x(), 0);
    EXPECT_EQ(PxG::bitmap->get(oldKey), nullptr);

    // The frame loop marks it dirty before and after drawing.
    camera->screen->dirty = false;
    frame(17);
    EXPECT_TRUE(camera->screen->dirty);
}
