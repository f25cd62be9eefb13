#include "source/ApplicationMain.h"
#include "support/TempStorage.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Sprite.h"
#include "hostkit/Application.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace displaykit;

// The program draws its stage through GL when the window has a GL context.
TEST(ApplicationMainGL, DrawsTheStageThroughGL)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    testsupport::TempStorage storage;
    ApplicationMain::arguments.clear();
    hostkit::Application& app = ApplicationMain::setUp(nullptr);
    ASSERT_TRUE(app.window());
    ASSERT_TRUE(app.window()->hasGLContext());

    // The first frame ends the loading screen and starts the game; the bitmap goes over it.
    ASSERT_TRUE(app.step());
    auto bitmap = std::make_shared<Bitmap>(BitmapData::create(20, 10, false, 0xFFCC2211u));
    bitmap->x = 30;
    Lib::current->addChild(bitmap);
    ASSERT_TRUE(app.step());

    app.window()->makeCurrent();
    glFinish();
    // The software GL driver under Xvfb presents by copying, so the back buffer still holds the frame.
    glReadBuffer(GL_BACK);
    auto pixelAt = [&](int x, int y)
    {
        unsigned char rgba[4] = {};
        glReadPixels(x, app.window()->height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
    };
    EXPECT_EQ(pixelAt(35, 5), 0xCC2211u);
    EXPECT_EQ(pixelAt(5, 5), 0x000000u); // around it the engine splash's background, through its camera

    // Closing the window frees the renderer's GL objects while the context still exists.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(app.step());
    ApplicationMain::tearDown();
}
