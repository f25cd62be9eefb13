#include "support/WindowedGame.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"

#include <gtest/gtest.h>

#include <cstdlib>

using testsupport::ColouredState;

// With a GL context the engine draws with tiles: the camera's canvas is filled with the state's
// background and scaled into the whole window.
TEST(PxGameGL, TheFirstStateShowsThroughTheCamera)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    testsupport::WindowedGame run(true);
    ASSERT_TRUE(run.window->hasGLContext());
    EXPECT_TRUE(pxl::PxG::renderTile);
    run.run(3);

    // The software GL driver under Xvfb presents by copying, so the back buffer still holds the frame.
    const hostkit::Image shot = run.window->snapshot();
    ASSERT_EQ(shot.width, 800);
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
        EXPECT_EQ(shot.pixel(x, y) & 0xFFFFFF, ColouredState::COLOR & 0xFFFFFF) << x << "," << y;
}

// The bitmap front end reports the GL context's texture limit, and 0 when blitting.
TEST(PxGameGL, MaxTextureSizeIsTheContextsOwn)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    for (bool hardware : {true, false})
    {
        testsupport::resetGlobalServices();
        pxl::PxG::boot();
        testsupport::WindowedGame run(hardware);
        run.run(1);
        if (hardware)
        {
            EXPECT_GE(pxl::PxG::bitmap->get_maxTextureSize(), 2048);
            EXPECT_EQ(pxl::PxG::bitmap->get_maxTextureSize(), run.application.maxTextureSize());
        }
        else
            EXPECT_EQ(pxl::PxG::bitmap->get_maxTextureSize(), 0);
    }
}
