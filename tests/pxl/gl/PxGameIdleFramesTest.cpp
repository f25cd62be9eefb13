#include "support/WindowedGame.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
// Counts the game's steps.
class CountingState : public testsupport::ColouredState
{
    RT_CLASS(CountingState, testsupport::ColouredState, "tests.CountingState")

public:
    static inline int steps = 0;
    void update(double elapsed) override
    {
        ColouredState::update(elapsed);
        ++steps;
    }
};
} // namespace

// The cameras redraw their picture every frame; a frame that comes out as the last one shown is neither
// drawn into the window nor presented, in either render method, while the game's steps go on. Camera
// effects and a new background show again, and so does a window that was resized.
TEST(PxGameIdleFrames, UnchangedFramesAreNotShownInEitherMethod)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    for (bool hardware : {false, true})
    {
        SCOPED_TRACE(hardware ? "tiles" : "blitting");
        testsupport::resetGlobalServices();
        pxl::PxG::boot();
        testsupport::WindowedGame run(hardware, rt::classOf<CountingState>());
        ASSERT_EQ(run.window->hasGLContext(), hardware);
        run.run(10);
        const int64_t settled = run.renderer->framesShown();
        const int steps = CountingState::steps;
        run.run(30);
        EXPECT_EQ(run.renderer->framesShown(), settled) << "an empty state shows nothing new";
        EXPECT_GE(CountingState::steps, steps + 30) << "the game still runs";

        pxl::PxG::camera->flash(0xFFFFFFFF, 0.2);
        run.run(5);
        EXPECT_EQ(run.renderer->framesShown(), settled + 5) << "a flash fades a little every frame";
        run.run(30);
        const int64_t afterFlash = run.renderer->framesShown();
        run.run(5);
        EXPECT_EQ(run.renderer->framesShown(), afterFlash) << "the flash is over";

        pxl::PxG::camera->bgColor = 0xFF102030;
        run.run(2);
        EXPECT_EQ(run.renderer->framesShown(), afterFlash + 1) << "a new background is shown once";

        // The window system answers a resize later: frames run until the new size has arrived.
        run.application.setEventHandler([&](const hostkit::Event& e) { run.stage->handleHostEvent(e); });
        run.window->resize(640, 480);
        for (int i = 0; i < 100 && run.stage->windowWidth() != 640; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            run.application.step();
        }
        ASSERT_EQ(run.stage->windowWidth(), 640);
        const int64_t beforeResize = run.renderer->framesShown();
        run.run(2);
        EXPECT_EQ(run.renderer->framesShown(), beforeResize + 1) << "a resized window is drawn again, once";
    }
}
