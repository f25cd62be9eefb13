#include "support/WindowedGame.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"

#include <gtest/gtest.h>

using testsupport::ColouredState;

// Without a hardware context the engine blits: the state's background reaches the whole window
// through the camera's buffer, scaled five times.
TEST(PxGameBlit, TheFirstStateShowsThroughTheCamera)
{
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    testsupport::WindowedGame run(false);
    ASSERT_FALSE(run.window->hasGLContext());
    EXPECT_TRUE(pxl::PxG::renderBlit);
    run.run(3);
    const hostkit::Image shot = run.window->snapshot();
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
        EXPECT_EQ(shot.pixel(x, y) & 0xFFFFFF, ColouredState::COLOR & 0xFFFFFF) << x << "," << y;
}
