#include "support/Png.h"
#include "support/TempStorage.h"
#include "support/WindowedGame.h"

#include "source/Globals.h"
#include "source/PlayState.h"

#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"
#include "runtime/Class.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int ZOOM = 5; // the 160 by 120 game fills the window

// The play screen of a seeded game once the opening drop-in has landed, as 0xRRGGBB pixels of the
// window, drawn with tiles (GL) or by blitting.
std::vector<uint32_t> playScreen(bool tiles)
{
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    displaykit::Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
    pxl::PxG::random->set_initialSeed(1234);
    Globals::initGame(); // the title does this before any game starts
    std::vector<uint32_t> out;
    {
        testsupport::WindowedGame run(tiles, rt::classOf<PlayState>());
        EXPECT_EQ(pxl::PxG::renderTile, tiles);
        run.run(150);
        if (tiles)
        {
            run.window->makeCurrent();
            glFinish();
            glReadBuffer(GL_BACK);
            std::vector<unsigned char> rgba(size_t(WIDTH) * HEIGHT * 4);
            glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x)
                {
                    const unsigned char* p = &rgba[size_t((HEIGHT - 1 - y) * WIDTH + x) * 4];
                    out.push_back((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
                }
        }
        else
        {
            const hostkit::Image shot = run.window->snapshot();
            for (int y = 0; y < shot.height; ++y)
                for (int x = 0; x < shot.width; ++x)
                    out.push_back(shot.pixel(x, y) & 0xFFFFFF);
        }
        Globals::shutdown();
    }
    if (const char* dir = std::getenv("ZANTHROP_SHOT_DIR"))
    {
        std::vector<uint8_t> rgb;
        for (uint32_t p : out)
            rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        std::ofstream(std::string(dir) + (tiles ? "/play-tiles.png" : "/play-blit.png"), std::ios::binary)
            << testsupport::encodePng(WIDTH, HEIGHT, 3, rgb);
    }
    return out;
}

bool close(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

} // namespace

// The board and battle screen look the same in both drawing methods, texts included: the score,
// the area title and the panels around them.
TEST(PlayScreenGL, TilesDrawThePlayScreenAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    testsupport::TempStorage storage;
    const std::vector<uint32_t> blit = playScreen(false);
    ASSERT_EQ(blit.size(), size_t(WIDTH) * HEIGHT);
    const std::vector<uint32_t> tiles = playScreen(true);
    ASSERT_EQ(tiles.size(), blit.size());

    struct Area
    {
        const char* what;
        int x, y, w, h; // game pixels
    };
    for (const Area& a : {Area{"score", 98, 5, 56, 8}, Area{"area title", 96, 42, 60, 8},
                          Area{"battle panel edge", 94, 21, 64, 2}, Area{"refill panel", 5, 108, 84, 12}})
    {
        int differing = 0, lit = 0;
        for (int y = a.y * ZOOM; y < (a.y + a.h) * ZOOM; ++y)
            for (int x = a.x * ZOOM; x < (a.x + a.w) * ZOOM; ++x)
            {
                const size_t i = size_t(y) * WIDTH + x;
                differing += !close(tiles[i], blit[i]);
                lit += tiles[i] != tiles[size_t(a.y * ZOOM) * WIDTH + a.x * ZOOM];
            }
        EXPECT_EQ(differing, 0) << a.what;
        EXPECT_GT(lit, 0) << a.what << " shows nothing";
    }
}
