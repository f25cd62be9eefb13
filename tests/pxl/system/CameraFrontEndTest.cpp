/*
 * Runs real games through the shared harness and checks what the camera, plugin, timer and tween
 * services do to global state. The tests call start() before touching PxG, because the cameras and
 * global managers they read are taken from the running game. Time moves in two ways: frame(17)
 * steps the whole game, while update(seconds) on the camera front end advances the camera effects
 * alone. Callbacks count into local variables, so an expected total shows both that an effect
 * ended and on how many cameras.
 */
#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/frontEnds/PluginFrontEnd.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/PxTweenManager.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/util/PxTimer.h"
#include "pxl/util/PxTimerManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pxl;

namespace
{

class CameraFrontEndTest : public testsupport::GameHarness
{
protected:
    // Reads the IDs in list order, so one expected vector checks numbering and order together.
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> out;
        for (const auto& camera : *PxG::cameras->list)
            out.push_back(camera->ID);
        return out;
    }
};

} // namespace

TEST_F(CameraFrontEndTest, NumbersCamerasAndKeepsThemBelowTheInputContainer)
{
    for (const char* type : {"software", "opengl"})
    {
        SCOPED_TRACE(type);
        // The loop starts two games inside one test, so the services and the fixture are set up
        // again by hand before each start.
        testsupport::resetGlobalServices();
        GameHarness::SetUp();
        start(nullptr, type);
        auto& front = *PxG::cameras;
        auto a = PxG::camera;
        auto b = front.add(rt::make<PxCamera>());
        auto c = front.add(rt::make<PxCamera>());
        EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1, 2}));
        EXPECT_EQ(game->getChildIndex(c->nativeSprite) + 1, game->getChildIndex(game->inputContainer()));
        EXPECT_LT(game->getChildIndex(a->nativeSprite), game->getChildIndex(b->nativeSprite));

        int removed = 0;
        front.cameraRemoved.add([&](std::shared_ptr<PxCamera>) { ++removed; });
        front.remove(b);
        EXPECT_FALSE(b->exists);
        // Tiles renumber the rest; blitting leaves their IDs.
        EXPECT_EQ(ids(), (std::vector<int32_t>{0, PxG::renderTile ? 1 : 2}));
        front.remove(b); // not listed any more: nothing happens
        EXPECT_EQ(removed, 1);

        front.reset();
        // One removal has been counted already; reset adds one for each of the two cameras still
        // listed, which makes 3.
        EXPECT_EQ(removed, 3);
        ASSERT_EQ(front.list->size(), 1u);
        EXPECT_EQ(PxG::camera, front.list->front());
        EXPECT_EQ(PxCamera::defaultCameras, front.list);
        EXPECT_EQ(PxG::camera->get_width(), 160);
    }
}

TEST_F(CameraFrontEndTest, FlashFadeAndShakeRunOnEveryCamera)
{
    start();
    auto& front = *PxG::cameras;
    auto second = front.add(rt::make<PxCamera>());
    second->visible = false; // flags play no part in starting the effects
    int flashes = 0, fades = 0, shakes = 0;
    front.flash(0xFFFFFFFF, 0.5, [&] { ++flashes; });
    front.fade(0xFF000000, 0.5, false, [&] { ++fades; });
    front.shake(0.05, 0.5, [&] { ++shakes; });
    front.update(0.25);
    // 0.25 s is half of the 0.5 s duration, so nothing has ended; the next update brings the total
    // to 0.75 s and each callback runs once per camera.
    EXPECT_EQ(flashes + fades + shakes, 0);
    front.update(0.5);
    EXPECT_EQ(flashes, 2);
    EXPECT_EQ(fades, 2);
    EXPECT_EQ(shakes, 2);

    // Defaults: an unforced flash does not replace a running one; a shake does.
    front.flash(0xFFFF0000, 1, [&] { flashes += 10; });
    // The running flash keeps its callback, while the plain shake below takes the place of the
    // running one, whose callback is then lost.
    front.flash();
    front.shake(0.05, 1, [&] { shakes += 10; });
    front.shake();
    front.update(0.6);
    EXPECT_EQ(shakes, 2);
    front.update(0.6);
    // After 0.6 + 0.6 = 1.2 s the 1 s flash has ended on both cameras: 2 + 2 * 10 = 22.
    EXPECT_EQ(flashes, 22);
}

TEST_F(CameraFrontEndTest, FillsEachCameraWithItsBackgroundBeforeTheStateDraws)
{
    start();
    PxG::cameras->set_bgColor(0xFF102030);
    frame(17);
    EXPECT_EQ(PxG::camera->buffer->getPixel32(5, 5), 0xFF102030u);

    PxG::camera->visible = false;
    PxG::cameras->set_bgColor(0xFF405060);
    frame(17);
    EXPECT_EQ(PxG::camera->buffer->getPixel32(5, 5), 0xFF102030u); // invisible: not filled
}

TEST_F(CameraFrontEndTest, ZoomAndGuardedScale)
{
    start(nullptr, "opengl");
    PxCamera& camera = *PxG::camera;
    camera.set_zoom(2);
    // At zoom 2 a view 160 wide shows 80 world pixels, which leaves (160 - 80) / 2 = 40 on either
    // side.
    EXPECT_EQ(camera.viewOffsetX, 40);
    EXPECT_EQ(camera.viewWidth, 80);
    EXPECT_EQ(camera.viewHeight, 60);
    EXPECT_EQ(camera.canvas->x, -80 * 5);
    EXPECT_EQ(camera.canvas->scaleX, 10);
    camera.setScale(0, 3); // a zero factor keeps that axis
    EXPECT_EQ(camera.scaleX, 2);
    EXPECT_EQ(camera.scaleY, 3);
    // Dividing by a zero scale would give an infinite or undefined offset, which would spread to
    // the view bounds.
    EXPECT_TRUE(std::isfinite(camera.viewOffsetX));
    camera.set_zoom(0); // the default zoom
    EXPECT_EQ(camera.scaleX, 1);
    camera.set_width(-5);
    EXPECT_EQ(camera.get_width(), 160);
}

TEST_F(CameraFrontEndTest, PluginsHoldTheGlobalTimerAndTweenManagers)
{
    start();
    auto& plugins = *PxG::plugins;
    ASSERT_EQ(plugins.list.size(), 2u);
    EXPECT_EQ(plugins.list[0], PxTimer::globalManager);
    EXPECT_EQ(plugins.list[1], PxTween::globalManager);
    auto second = rt::make<PxTimerManager>();
    // The argument comes back even when the type is already listed, so the return value does not
    // tell whether the list grew.
    EXPECT_EQ(plugins.add(second), second);
    EXPECT_EQ(plugins.list.size(), 2u);
    EXPECT_EQ(plugins.get(rt::classOf<PxTimerManager>()), PxTimer::globalManager);
    EXPECT_EQ(plugins.remove(second), second);
    EXPECT_FALSE(plugins.removeType(rt::classOf<PxCamera>()));

    int fired = 0;
    std::make_shared<PxTimer>()->start(1.0 / 60, [&](PxTimer*) { ++fired; });
    // 17 ms covers one step of 1/60 s, just enough for this timer to end.
    frame(17);
    EXPECT_EQ(fired, 1);
    second->destroy();
}

TEST_F(CameraFrontEndTest, GlobalTweensAdvanceOncePerStepAndEndAtAStateSwitch)
{
    start();
    frame(17); // the first state is made in this step
    std::vector<double> values;
    auto tween = PxTween::num(0, 1, 1, {}, [&](double v) { values.push_back(v); });
    frame(17);
    frame(17);
    ASSERT_EQ(values.size(), 2u);
    // The tween runs from 0 to 1 in one second, so its value equals the elapsed time: two steps of
    // 1/60 s.
    EXPECT_DOUBLE_EQ(values[1], 2.0 / 60);

    PxG::switchState(rt::make<PxState>());
    frame(17);
    frame(17);
    // The count stays at 2 through both frames, so the tween is ended before the switching frame
    // could advance it.
    EXPECT_EQ(values.size(), 2u);
    EXPECT_FALSE(tween->active);
}
