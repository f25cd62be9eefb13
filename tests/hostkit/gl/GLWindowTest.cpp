#include "hostkit/Application.h"
#include "hostkit/GL.h"

#include <gtest/gtest.h>

TEST(GLWindow, HardwareContextReportsItsTextureLimit)
{
    hostkit::Application app;
    hostkit::Window* window = app.createWindow({});
    ASSERT_TRUE(window->hasGLContext());
    EXPECT_GE(app.maxTextureSize(), 2048);
    EXPECT_EQ(hostkit::GL::context.getParameter(hostkit::GL::MAX_TEXTURE_SIZE), app.maxTextureSize());
    window->makeCurrent();
    window->swapBuffers();
    // The snapshot reads the frame back from GL, at the window's size.
    const hostkit::Image shot = window->snapshot();
    EXPECT_EQ(shot.width, window->width());
    EXPECT_EQ(shot.pixels.size(), static_cast<size_t>(window->width()) * window->height());
    const uint32_t pixel = 0xFFFFFFFF;
    window->presentPixels(&pixel, 1, 1, 1); // ignored on a GL window
}
