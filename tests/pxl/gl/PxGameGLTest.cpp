#include "support/WindowedGame.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"

#include <epoxy/gl.h>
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

    run.window->makeCurrent();
    glFinish();
    // The software GL driver under Xvfb presents by copying, so the back buffer still holds the frame.
    glReadBuffer(GL_BACK);
    auto pixelAt = [&](int x, int y)
    {
        unsigned char rgba[4] = {};
        glReadPixels(x, run.window->height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
    };
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
        EXPECT_EQ(pixelAt(x, y), ColouredState::COLOR & 0xFFFFFF) << x << "," << y;
}
