#include "support/RenderMethods.h"
#include "support/TempStorage.h"

#include "source/Globals.h"
#include "source/PlayState.h"

#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"
#include "runtime/Class.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{

constexpr int ZOOM = 5; // the 160 by 120 game fills the 800 by 600 window

// The play screen of a seeded game once the opening drop-in has landed, in both methods.
testsupport::MethodScreens playScreens()
{
    auto setUp = []
    {
        displaykit::Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
        pxl::PxG::random->set_initialSeed(1234);
        Globals::initGame(); // the title does this before any game starts
    };
    auto done = [](testsupport::WindowedGame&) { Globals::shutdown(); };
    auto screens = testsupport::renderInBothMethods(rt::classOf<PlayState>(), 150, done, setUp);
    testsupport::saveScreen(screens.blit, "play-blit.png");
    testsupport::saveScreen(screens.tiles, "play-tiles.png");
    return screens;
}

} // namespace

// The board and battle screen look the same in both drawing methods, texts included: the score,
// the area title and the panels around them.
TEST(PlayScreenGL, TilesDrawThePlayScreenAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    testsupport::TempStorage storage;
    const testsupport::MethodScreens screens = playScreens();
    ASSERT_EQ(screens.blit.rgb.size(), size_t(800) * 600);
    ASSERT_EQ(screens.tiles.rgb.size(), screens.blit.rgb.size());

    struct Region
    {
        const char* what;
        int x, y, w, h; // game pixels
    };
    for (const Region& a :
         {Region{"score", 98, 5, 56, 8}, Region{"area title", 96, 42, 60, 8},
          Region{"battle panel edge", 94, 21, 64, 2}, Region{"refill panel", 5, 108, 84, 12}})
    {
        const testsupport::Area area{a.x * ZOOM, a.y * ZOOM, a.w * ZOOM, a.h * ZOOM};
        EXPECT_EQ(testsupport::countMismatchesIn(screens.tiles, screens.blit, area), 0) << a.what;
        int lit = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                lit += screens.tiles.at(x, y) != screens.tiles.at(area.x, area.y);
        EXPECT_GT(lit, 0) << a.what << " shows nothing";
    }
}
