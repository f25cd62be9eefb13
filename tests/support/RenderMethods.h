#pragma once
#include "support/Png.h"
#include "support/WindowedGame.h"

#include "pxl/PxG.h"
#include "pxl/graphics/tile/PxDrawBaseItem.h"
#include "runtime/Class.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// One scene drawn by both render methods, to hold the tile renderer to what blitting shows.
namespace testsupport
{

// What the window showed, 0xRRGGBB per pixel, rows top to bottom.
struct Screen
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;

    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

struct MethodScreens
{
    Screen blit;
    Screen tiles;
    // Batches the tile renderer drew in the last frame.
    int32_t tileDrawCalls = 0;
};

// Runs a game whose first state is `state` for `frames` frames, first blitting, then with tiles
// (GL), and reads back both windows. `setUp`, when given, runs for each method once the engine has
// booted and before the game is made (assets, seeds, the game's own statics). `check`, when given,
// looks at the running game of each method once its window has been read and before it closes.
inline MethodScreens renderInBothMethods(rt::Class state, int frames = 3,
                                         const std::function<void(WindowedGame&)>& check = {},
                                         const std::function<void()>& setUp = {})
{
    MethodScreens out;
    {
        resetGlobalServices();
        pxl::PxG::boot();
        if (setUp)
            setUp();
        WindowedGame run(false, state);
        EXPECT_TRUE(pxl::PxG::renderBlit);
        run.run(frames);
        const hostkit::Image shot = run.window->snapshot();
        out.blit.width = shot.width;
        out.blit.height = shot.height;
        for (uint32_t p : shot.pixels)
            out.blit.rgb.push_back(p & 0xFFFFFF);
        if (check)
            check(run);
    }
    {
        resetGlobalServices();
        pxl::PxG::boot();
        if (setUp)
            setUp();
        WindowedGame run(true, state);
        EXPECT_TRUE(run.window->hasGLContext());
        EXPECT_TRUE(pxl::PxG::renderTile);
        run.run(frames);
        out.tileDrawCalls = pxl::PxDrawBaseItem::drawCalls;
        run.window->makeCurrent();
        glFinish();
        // The software GL driver under Xvfb presents by copying: the back buffer still holds the frame.
        glReadBuffer(GL_BACK);
        const int w = run.window->width();
        const int h = run.window->height();
        std::vector<unsigned char> rgba(size_t(w) * h * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        out.tiles.width = w;
        out.tiles.height = h;
        out.tiles.rgb.resize(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const unsigned char* p = &rgba[(size_t(h - 1 - y) * w + x) * 4]; // GL rows go bottom up
                out.tiles.rgb[size_t(y) * w + x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            }
        if (check)
            check(run);
    }
    return out;
}

// A rectangle of a screen, in window pixels.
struct Area
{
    int x = 0, y = 0, width = 0, height = 0;
};

// Pixels of `area` where the two screens differ by more than `tolerance` in a channel. The first
// `report` of them are added as test failures, placed in window and in game pixels (the game is 160
// wide).
inline int countMismatchesIn(const Screen& tiles, const Screen& blit, Area area, int tolerance = 1,
                             int report = 5)
{
    EXPECT_EQ(tiles.width, blit.width);
    EXPECT_EQ(tiles.height, blit.height);
    if (tiles.width != blit.width || tiles.height != blit.height || tiles.width < 160)
        return tiles.width * tiles.height + blit.width * blit.height;
    const int zoom = tiles.width / 160;
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, tiles.width),
              y1 = std::min(area.y + area.height, tiles.height);
    int mismatches = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint32_t t = tiles.at(x, y);
            const uint32_t b = blit.at(x, y);
            bool differs = false;
            for (int shift : {16, 8, 0})
                differs =
                    differs || std::abs(int((t >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance;
            if (differs && ++mismatches <= report)
                ADD_FAILURE() << "at " << x << "," << y << " (game " << x / zoom << "," << y / zoom
                              << "): tiles " << std::hex << t << ", blit " << b;
        }
    return mismatches;
}

// The same over the whole screen.
inline int countMismatches(const Screen& tiles, const Screen& blit, int tolerance = 1, int report = 5)
{
    return countMismatchesIn(tiles, blit, Area{0, 0, tiles.width, tiles.height}, tolerance, report);
}

// A screen as the PNG `name` in the folder named by ZANTHROP_SHOT_DIR, when that is set.
inline void saveScreen(const Screen& screen, const std::string& name)
{
    const char* dir = std::getenv("ZANTHROP_SHOT_DIR");
    if (!dir)
        return;
    std::vector<uint8_t> rgb;
    for (uint32_t p : screen.rgb)
        rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    std::ofstream(std::string(dir) + "/" + name, std::ios::binary)
        << encodePng(screen.width, screen.height, 3, rgb);
}

} // namespace testsupport
