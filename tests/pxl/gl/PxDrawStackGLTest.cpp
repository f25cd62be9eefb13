#include "support/RenderMethods.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/PxStrip.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/group/PxSpriteGroup.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

// Sprites of one 8 by 8 picture (opaque, translucent and clear pixels) drawn plain, tinted,
// half transparent, flipped and scaled, a textured strip, and a flash over everything.
class SceneState : public pxl::PxState
{
    RT_CLASS(SceneState, pxl::PxState, "tests.DrawStackSceneState")

public:
    void create() override
    {
        set_bgColor(0xFF203040);
        auto picture = displaykit::BitmapData::create(8, 8, true, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                if (x + y < 2)
                    continue; // clear corner
                const uint32_t alpha = y == 7 ? 0x80 : 0xFF;
                picture->setPixel32(x, y,
                                    alpha << 24 | uint32_t(30 * x) << 16 | uint32_t(30 * y) << 8 | 0xA0);
            }
        auto sprite = [&](double x, double y)
        {
            auto s = rt::make<pxl::PxSprite>(x, y, picture);
            add(s);
            return s;
        };
        sprite(10, 10);
        sprite(30, 10)->set_color(0xFF8040);
        sprite(50, 10)->set_alpha(0.5);
        auto flipped = sprite(70, 10);
        flipped->set_flipX(true);
        flipped->set_flipY(true);
        sprite(90, 10)->scale->set(2, 2);
        sprite(120, 10)->set_alpha(0.5);

        auto strip = rt::make<pxl::PxStrip>(10, 40, picture);
        strip->vertices = {0, 0, 8, 0, 8, 8, 0, 8};
        strip->indices = {0, 1, 2, 2, 3, 0};
        strip->uvtData = {0, 0, 1, 0, 1, 1, 0, 1};
        add(strip);
        sprite(30, 40); // after the strip: a second quad item of the same picture

        pxl::PxG::camera->flash(0x80FF0000, 1000);
    }
};

// A group of moving, animated, coloured sprites seen by two cameras: the main one and a second
// one below it, scrolled and with a background of its own.
class TwoCameraState : public pxl::PxState
{
    RT_CLASS(TwoCameraState, pxl::PxState, "tests.DrawStackTwoCameraState")

public:
    void create() override
    {
        set_bgColor(0xFF102030);
        // Two 8 by 8 frames side by side: a ball with a clear corner, and a translucent square.
        auto strip = displaykit::BitmapData::create(16, 8, true, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                if (x + y >= 2)
                    strip->setPixel32(x, y,
                                      0xFF000000 | uint32_t(28 * x) << 16 | uint32_t(28 * y) << 8 | 0x60);
                strip->setPixel32(8 + x, y, 0x90E0C020);
            }
        auto group = rt::make<pxl::PxSpriteGroup>(4, 2);
        add(group);
        for (int i = 0; i < 6; ++i)
        {
            auto s = rt::make<pxl::PxSprite>(10 + 20 * i, 10 + 6 * i);
            s->loadGraphic(strip, true, 8, 8);
            s->animation->add("blink", {0, 1}, 30);
            s->animation->play("blink", false, false, i % 2);
            s->velocity->set(60 - 20 * i, 30);
            // Tiles place sprites between whole pixels unless told not to; blitting always snaps.
            s->pixelPerfectPosition = true;
            if (i % 3 == 1)
                s->set_color(0x40C0FF);
            if (i % 3 == 2)
                s->set_alpha(0.6);
            group->add(s);
        }
        group->velocity->set(-30, 0); // members move with the group as well
        auto second = rt::make<pxl::PxCamera>(0, 70, 160, 50);
        second->bgColor = 0xFF302010;
        second->scroll->set(10, 20);
        pxl::PxG::cameras->add(second);
    }
};

} // namespace

// The same scene drawn with tiles and by blitting gives the same picture within 1 per channel.
TEST(PxDrawStackGL, TilesDrawTheSceneAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const auto screens = testsupport::renderInBothMethods(rt::classOf<SceneState>());
    // Items: plain, tinted, the four uncoloured sprites, the strip, the sprite after it.
    EXPECT_EQ(screens.tileDrawCalls, 5);
    EXPECT_EQ(testsupport::countMismatches(screens.tiles, screens.blit), 0);
}

// Moving and animated sprites of a group, coloured and translucent, drawn through two cameras look
// the same with tiles as blitted after the same number of steps.
TEST(PxDrawStackGL, TwoCamerasShowAMovingAnimatedGroupAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const auto screens = testsupport::renderInBothMethods(rt::classOf<TwoCameraState>(), 7);
    EXPECT_EQ(testsupport::countMismatches(screens.tiles, screens.blit), 0);
    testsupport::saveScreen(screens.blit, "two-cameras-blit.png");
    testsupport::saveScreen(screens.tiles, "two-cameras-tiles.png");
}

namespace
{

// Scaled sprites of even and odd sizes (an odd size puts the origin between pixels), mirrored and
// shrunk, at whole and fractional positions, on a camera that snaps to whole pixels in both methods.
class ScaledState : public pxl::PxState
{
    RT_CLASS(ScaledState, pxl::PxState, "tests.DrawStackScaledState")

public:
    void create() override
    {
        set_bgColor(0xFF203040);
        pxl::PxG::camera->pixelPerfectRender = true;
        struct Case
        {
            double x, y;
            int w, h;
            double sx, sy;
        };
        int i = 0;
        for (const Case& c :
             {Case{10, 10, 8, 8, 2, 2}, Case{40, 10, 5, 5, 2, 2}, Case{70, 10, 7, 4, 3, 2},
              Case{10.3, 50.2, 5, 5, 2, 2}, Case{40, 50, 6, 3, 0.5, 1}, Case{70, 50, 5, 5, -2, 2}})
        {
            auto s = rt::make<pxl::PxSprite>(c.x, c.y);
            s->makeGraphic(c.w, c.h, 0xFF000000u | uint32_t(0x30 * (i + 1)) << 16 | 0x80A0);
            s->scale->set(c.sx, c.sy);
            add(s);
            ++i;
        }
    }
};

} // namespace

// The matrix draw of blitting and the quads of tiles put a scaled sprite on the same game pixels.
TEST(PxDrawStackGL, ScaledSpritesLandOnTheSamePixels)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const auto screens = testsupport::renderInBothMethods(rt::classOf<ScaledState>());
    testsupport::saveScreen(screens.blit, "scaled-blit.png");
    testsupport::saveScreen(screens.tiles, "scaled-tiles.png");
    EXPECT_EQ(testsupport::countMismatches(screens.tiles, screens.blit), 0);
}
