#include "support/Png.h"
#include "support/TempStorage.h"
#include "support/WindowedGame.h"

#include "source/Globals.h"
#include "source/PauseScreen.h"
#include "source/PlayState.h"
#include "source/SpellCard.h"
#include "source/SpellChoice.h"

#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

// The play state's overlays drawn in a real window, in the GL method and by blitting. With
// ZANTHROP_SHOT_DIR set, each picture is written there as a PNG.
class OverlayScreens : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        testsupport::resetGlobalServices();
        pxl::PxG::boot();
        displaykit::Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
        run = std::make_unique<testsupport::WindowedGame>(GetParam());
        run->run(2);
        pxl::PxG::random->set_initialSeed(77);
        Globals::initGame(); // the title does this before any game starts
        pxl::PxG::switchState(rt::make<PlayState>());
        run->run(2);
        play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
        ASSERT_TRUE(play);
        run->run(120); // the opening fade and the drop-in
        ASSERT_TRUE(play->ready);
    }

    void TearDown() override
    {
        play = nullptr;
        Globals::shutdown();
        run.reset();
    }

    // Screen pixel (0xRRGGBB) at the centre of a game pixel; the game is drawn five times larger.
    uint32_t pixel(const hostkit::Image& shot, int32_t gameX, int32_t gameY) const
    {
        if (shot.width < 800 || shot.height < 600)
            return 0;
        return shot.pixels[static_cast<size_t>((gameY * 5 + 2) * shot.width + gameX * 5 + 2)] & 0xFFFFFF;
    }

    hostkit::Image shoot(const std::string& name)
    {
        const hostkit::Image shot = run->window->snapshot();
        EXPECT_EQ(shot.width, 800);
        EXPECT_EQ(shot.height, 600);
        if (const char* dir = std::getenv("ZANTHROP_SHOT_DIR"))
        {
            std::ofstream(std::string(dir) + "/" + name + (GetParam() ? "-gl.png" : "-blit.png"),
                          std::ios::binary)
                << testsupport::encodePng(shot);
        }
        return shot;
    }

    testsupport::TempStorage storage;
    std::unique_ptr<testsupport::WindowedGame> run;
    std::shared_ptr<PlayState> play;
};

// The dimming at 0x66 of black keeps 0x99 / 0xFF of each channel of the board underneath.
void expectDimmed(uint32_t before, uint32_t after)
{
    for (int shift : {0, 8, 16})
    {
        const double under = (before >> shift) & 0xFF;
        const double over = (after >> shift) & 0xFF;
        EXPECT_NEAR(over, under * 0x99 / 0xFF, 3) << std::hex << before << " -> " << after;
    }
}

} // namespace

TEST_P(OverlayScreens, PauseScreenDimsTheBoardUnderItsCards)
{
    const hostkit::Image before = shoot("board");
    play->pauseGame();
    run->run(20);
    auto screen = std::dynamic_pointer_cast<PauseScreen>(play->subState);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->ready);
    const hostkit::Image after = shoot("pause");
    expectDimmed(pixel(before, 4, 100), pixel(after, 4, 100)); // the wall beside the cards
    EXPECT_NE(pixel(after, 20, 20), pixel(before, 20, 20));    // a card's panel
}

TEST_P(OverlayScreens, SpellChoiceShowsItsThreeCardsOverTheDimmedBoard)
{
    const hostkit::Image before = shoot("board-2");
    play->castingSpell = true;
    play->openSubState(rt::make<SpellChoice>([](int32_t) {}));
    run->run(50);
    auto choice = std::dynamic_pointer_cast<SpellChoice>(play->subState);
    ASSERT_TRUE(choice);
    ASSERT_TRUE(choice->ready);
    const hostkit::Image after = shoot("spell-choice");
    expectDimmed(pixel(before, 2, 2), pixel(after, 2, 2));
    // The golden frame's border at each card's left edge, the same on every card.
    EXPECT_NE(pixel(after, 8, 50), pixel(before, 8, 50));
    EXPECT_EQ(pixel(after, 8, 50), pixel(after, 59, 50));
    EXPECT_EQ(pixel(after, 8, 50), pixel(after, 110, 50));
}

INSTANTIATE_TEST_SUITE_P(Methods, OverlayScreens, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tiles" : "Blitting"; });
