/*
 * Drives a camera's flash, fade and shake through update with chosen time steps, then checks the
 * effect state, the callbacks and the drawn result. The fixture builds a 160 x 120 camera at a
 * window scale of 5 and notes where its sprite rests, so shake can be measured as an offset.
 * Blitted results are read back from the buffer after the background fill and the effects, in that
 * order. The tile tests switch the render flags first and then make their own camera, whose canvas
 * they inspect.
 */
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRandom.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "runtime/Make.h"
#include "support/EngineFixture.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace pxl;

namespace
{

// Exposes the effect state.
class Camera : public PxCamera
{
public:
    using PxCamera::_fxFadeAlpha;
    using PxCamera::_fxFadeCompleted;
    using PxCamera::_fxFlashAlpha;
    using PxCamera::_fxFlashColor;
    using PxCamera::_fxShakeDuration;
    using PxCamera::PxCamera;
};

class PxCameraEffectsTest : public testsupport::GameSizeTest
{
protected:
    void SetUp() override
    {
        GameSizeTest::SetUp();
        // The shake limits further down multiply by this 5, because the sprite moves in window
        // pixels.
        PxG::get_scaleMode()->scale->set(5, 5); // 800 x 600 window pixels for 160 x 120
        camera = rt::make<Camera>();
        restX = camera->nativeSprite->x;
        restY = camera->nativeSprite->y;
    }

    // Draws one frame's fills as the game object's draw pass does.
    uint32_t drawnPixel()
    {
        // The background must come first, since drawFX paints over what is already in the buffer.
        camera->fill(camera->bgColor, camera->useBgAlphaBlending);
        camera->drawFX();
        return camera->buffer->getPixel32(3, 3);
    }

    std::shared_ptr<Camera> camera;
    // Names pushed by the completion callbacks, so tests can check both which ones ran and how
    // often.
    std::vector<std::string> calls;
    double restX = 0, restY = 0;
};

TEST_F(PxCameraEffectsTest, FlashFallsOverItsDuration)
{
    camera->flash(0xFFFFFFFF, 1, [this] { calls.push_back("flash"); });
    EXPECT_EQ(camera->_fxFlashAlpha, 1);
    for (int step = 1; step <= 3; ++step)
    {
        camera->update(0.25);
        // Quarters are exact in binary, so the values 0.75, 0.5 and 0.25 can be compared without a
        // tolerance.
        EXPECT_EQ(camera->_fxFlashAlpha, 1 - 0.25 * step);
        EXPECT_TRUE(calls.empty());
    }
    camera->update(0.25);
    EXPECT_EQ(calls, std::vector<std::string>{"flash"});
    // A further step after the end must not run the callback again.
    camera->update(0.25);
    EXPECT_EQ(calls.size(), 1u);

    camera->flash(); // defaults: white for one second, a sixtieth per step
    camera->update(1.0 / 60);
    EXPECT_DOUBLE_EQ(camera->_fxFlashAlpha, 59.0 / 60);
}

TEST_F(PxCameraEffectsTest, UnforcedEffectsDoNotInterrupt)
{
    camera->flash(0xFFFF0000, 1, [this] { calls.push_back("red"); });
    camera->update(0.5);
    // While red is running, an unforced flash is dropped whole, including its colour and its
    // callback.
    camera->flash(0xFF00FF00, 1, [this] { calls.push_back("green"); });
    EXPECT_EQ(camera->_fxFlashColor, 0xFFFF0000u);
    camera->flash(
        0xFF0000FF, 1, [this] { calls.push_back("blue"); }, true);
    EXPECT_EQ(camera->_fxFlashAlpha, 1);
    EXPECT_EQ(camera->_fxFlashColor, 0xFF0000FFu);
    // Forcing replaced red's callback as well, so blue is the one name logged.
    camera->update(1);
    EXPECT_EQ(calls, std::vector<std::string>{"blue"});

    camera->fade(0xFF000000, 1, false, [this] { calls.push_back("fade"); });
    // Had this fade in been accepted, the alpha would be 0.999999; it stays at the 0.000001 where
    // the running fade out began.
    camera->fade(0xFFFFFFFF, 1, true);
    EXPECT_FALSE(camera->_fxFadeCompleted);
    EXPECT_EQ(camera->_fxFadeAlpha, 0.000001);
    // A step longer than the one-second duration still completes the fade and runs its callback.
    camera->update(2);
    EXPECT_EQ(calls.back(), "fade");
    camera->fade(0xFFFFFFFF, 1, true); // completed: a new fade starts unforced
    EXPECT_EQ(camera->_fxFadeAlpha, 0.999999);
}

TEST_F(PxCameraEffectsTest, ZeroDurationFadeEndsInTheNextStepAndStaysBlack)
{
    camera->bgColor = 0xFF336699;
    camera->fade(0xFF000000, 0, false, [this] { calls.push_back("done"); });
    // Even a zero duration does not complete inside the call; the next update does that and runs
    // the callback.
    EXPECT_FALSE(camera->_fxFadeCompleted);
    camera->update(1.0 / 60);
    EXPECT_TRUE(camera->_fxFadeCompleted);
    EXPECT_EQ(camera->_fxFadeAlpha, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_EQ(drawnPixel(), 0xFF000000u);
    // A finished fade out keeps alpha 1, so the screen stays black in later frames until another
    // fade changes it.
    camera->update(1.0 / 60);
    EXPECT_EQ(drawnPixel(), 0xFF000000u);
    EXPECT_EQ(calls.size(), 1u);

    // A fade in completes at alpha 0 and shows the background again.
    camera->fade(0xFF000000, 0.5, true);
    camera->update(0.5);
    EXPECT_EQ(camera->_fxFadeAlpha, 0);
    EXPECT_EQ(drawnPixel(), 0xFF336699u);
}

TEST_F(PxCameraEffectsTest, StopFXClearsWithoutCompleting)
{
    camera->fade(0xFF000000, 1, false, [this] { calls.push_back("fade"); });
    camera->flash();
    camera->shake();
    camera->update(0.5);
    camera->stopFX();
    EXPECT_EQ(camera->_fxFlashAlpha, 0);
    EXPECT_EQ(camera->_fxFadeAlpha, 0);
    EXPECT_EQ(camera->_fxShakeDuration, 0);
    // The fade is hidden but still counts as unfinished, so later updates take it up again from
    // alpha 0: 0.5 after half a second, then 1 with the callback.
    EXPECT_FALSE(camera->_fxFadeCompleted);
    EXPECT_EQ(camera->nativeSprite->x, restX);
    EXPECT_TRUE(calls.empty());
    camera->update(0.5);
    EXPECT_EQ(camera->_fxFadeAlpha, 0.5);
    camera->update(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"fade"});
}

TEST_F(PxCameraEffectsTest, EffectColoursOverThePicture)
{
    camera->bgColor = 0xFF000000;
    struct Case
    {
        uint32_t flashColor;
        uint32_t pixel;
    };
    // An alpha byte of 0 counts as 255.
    for (const Case& c : {Case{0x00FF0000, 0xFFFF0000}, Case{0xFF00FF00, 0xFF00FF00}})
    {
        // Forced because the previous case's flash is still running and would otherwise keep its
        // colour.
        camera->flash(c.flashColor, 1, nullptr, true);
        EXPECT_EQ(drawnPixel(), c.pixel);
    }
    camera->flash(0xFFFFFFFF, 1, nullptr, true);
    camera->update(0.5);
    const uint32_t half = drawnPixel();
    EXPECT_EQ(half >> 24, 0xFFu);
    // White at alpha 0.5 over black gives 255 * 0.5 = 127.5, so the tolerance allows rounding
    // either way.
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((half >> shift) & 0xFF), 127, 1) << shift;

    // The fade is drawn over the flash.
    camera->fade(0xFF0000FF, 0);
    camera->update(0.001);
    // The white flash is still half visible underneath, so pure blue shows that the fade covers
    // it.
    EXPECT_EQ(drawnPixel(), 0xFF0000FFu);
}

TEST_F(PxCameraEffectsTest, BackgroundFillBlendsOnlyWhenAsked)
{
    camera->buffer->fillRect(displaykit::Rectangle(0, 0, 160, 120), 0xFFFFFFFF);
    camera->fill(0x00000000, false);
    // Without blending the transparent colour replaces the white; with blending, alpha 0 leaves
    // the white as it was.
    EXPECT_EQ(camera->buffer->getPixel32(0, 0), 0x00000000u);
    camera->buffer->fillRect(displaykit::Rectangle(0, 0, 160, 120), 0xFFFFFFFF);
    camera->fill(0x00000000, true);
    EXPECT_EQ(camera->buffer->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST_F(PxCameraEffectsTest, TileFillReachesOnePixelPastTheView)
{
    PxG::renderBlit = false;
    PxG::renderTile = true;
    auto tiles = rt::make<Camera>();
    tiles->set_zoom(2);
    tiles->fill(0xFF0000, true, 0);
    // A fill with alpha 0 adds no geometry at all.
    EXPECT_TRUE(tiles->canvas->graphics->empty());
    tiles->fill(0xFF0000, true, 0.5);
    const displaykit::Rectangle bounds = tiles->canvas->graphics->bounds();
    // At zoom 2 the view is 80 x 60 in the middle of 160 x 120, so it starts at (40, 30). One
    // extra pixel on each side gives (39, 29) and 82 x 62.
    EXPECT_EQ(bounds.x, 39);
    EXPECT_EQ(bounds.y, 29);
    EXPECT_EQ(bounds.width, 82);
    EXPECT_EQ(bounds.height, 62);
}

// Tiles are drawn at the window's resolution: the canvas carries the total scale and no picture of
// the game's size stands between it and the window (until a drawn frame lies on whole game pixels),
// so an object between game pixels is moved, never cut to whole texels.
TEST_F(PxCameraEffectsTest, TileCanvasDrawsAtTheTotalScale)
{
    PxG::renderBlit = false;
    PxG::renderTile = true;
    auto tiles = rt::make<Camera>();
    for (double zoom : {1.0, 2.0, 0.5, 3.0, -1.0})
    {
        tiles->set_zoom(zoom);
        EXPECT_FALSE(tiles->canvas->renderTarget.has_value()) << zoom;
        EXPECT_EQ(tiles->canvas->scaleX, tiles->totalScaleX) << zoom;
        EXPECT_EQ(tiles->canvas->scaleY, tiles->totalScaleY) << zoom;
    }
    // Smoothing must not bring in an intermediate picture either.
    tiles->set_antialiasing(true);
    EXPECT_FALSE(tiles->canvas->renderTarget.has_value());
}

TEST_F(PxCameraEffectsTest, ShakeDisplacesOnItsAxesForOneStepAtATime)
{
    struct Case
    {
        PxAxes axes;
        bool movesX, movesY;
    };
    for (const Case& c :
         {Case{PxAxes::X, true, false}, Case{PxAxes::Y, false, true}, Case{PxAxes::XY, true, true}})
    {
        // The same seed for each case makes the random offsets repeatable.
        PxG::random->set_initialSeed(1);
        // Ten steps of 0.05 use up half of the one-second shake, so the next case has to force its
        // own.
        camera->shake(0.05, 1, nullptr, true, c.axes);
        bool movedX = false, movedY = false;
        for (int step = 0; step < 10; ++step)
        {
            camera->update(0.05);
            const double dx = camera->nativeSprite->x - restX, dy = camera->nativeSprite->y - restY;
            // Intensity is a share of the view size: 0.05 * 160 * 5 allows 40 window pixels
            // across, and 0.05 * 120 * 5 allows 30 down.
            EXPECT_LE(std::fabs(dx), 0.05 * 160 * 5);
            EXPECT_LE(std::fabs(dy), 0.05 * 120 * 5);
            // Gathered over all ten steps, since a single random offset could be zero.
            movedX = movedX || dx != 0;
            movedY = movedY || dy != 0;
        }
        EXPECT_EQ(movedX, c.movesX);
        EXPECT_EQ(movedY, c.movesY);
    }

    camera->shake(0.05, 0.1, [this] { calls.push_back("first"); });
    // A shake forces by default, so this one replaces the first along with its callback; the one
    // below passes false and is ignored.
    camera->shake(0.05, 0.1, [this] { calls.push_back("second"); });
    camera->shake(
        0.05, 5, [this] { calls.push_back("unforced"); }, false);
    camera->update(0.05);
    camera->update(0.05); // the shake ends: no displacement in this step
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_EQ(camera->nativeSprite->x, restX);
    EXPECT_EQ(camera->nativeSprite->y, restY);
}

} // namespace
