/*
 * Plays the engine's splash in a running game and checks its timing, its layout and the global
 * settings it borrows. The splash comes up as first state, shows its pieces in turn, fades and
 * then switches to the state stored in the static nextState. While it runs, auto pause, fixed
 * timestep and keyboard are off, and its end puts the two timing settings back. Tests move time in
 * frames of 10 ms and detect the handover by the type of the current state.
 */
#include "support/GameHarness.h"

#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/system/PxSplash.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"

#include "displaykit/display/Sprite.h"
#include "displaykit/text/TextField.h"
#include "hostkit/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pxl;

namespace
{

// Stands for the game's own first state; its type alone matters, since the tests recognise the
// handover by a cast.
class AfterSplashState : public PxState
{
    RT_CLASS(AfterSplashState, PxState, "tests.AfterSplashState")
};

class PxSplashTest : public testsupport::GameHarness
{
protected:
    // Null once another state has taken over, so the presence of the splash has to be asserted
    // before its fields are read.
    std::shared_ptr<PxSplash> splash() const { return std::dynamic_pointer_cast<PxSplash>(PxG::get_state()); }

    // Frames of 10 ms until the clock has run `seconds` since the start.
    void runUntil(double seconds)
    {
        while (now - startTime < seconds * 1000)
            frame(10);
    }

    // A missing colour turns into a value that no test expects, so the comparison fails cleanly
    // without an exception.
    uint32_t nameColor() const { return splash()->_text->get_defaultTextFormat().color.value_or(0xDEAD); }

    int32_t startTime = 0;
};

} // namespace

TEST_F(PxSplashTest, ThePiecesAppearInTurnThenTheSplashHandsOverAsTheGamesStart)
{
    std::vector<std::string> journal;
    start(rt::classOf<AfterSplashState>(), "software", 800, 600, false);
    startTime = now;
    PxG::signals->preGameStart.add([&] { journal.push_back("preGameStart"); });
    PxG::signals->postGameStart.add([&] { journal.push_back("postGameStart"); });

    ASSERT_TRUE(splash()) << "the first state is the engine splash";
    EXPECT_EQ(PxSplash::nextState, rt::classOf<AfterSplashState>());
    EXPECT_FALSE(PxG::autoPause);
    EXPECT_FALSE(PxG::fixedTimestep);
    EXPECT_FALSE(PxG::keys->enabled);
    EXPECT_EQ(PxG::cameras->get_bgColor(), 0xFF000000u);
    EXPECT_EQ(PxG::sound->list->get_length(), 1) << "the jingle";
    // Logo and name lie on the stage over the game: logo centred 20 pixels above the middle, the
    // name a line across the stage 80 pixels below the logo's centre.
    EXPECT_EQ(stage->get_numChildren(), 3);
    EXPECT_EQ(splash()->_sprite->x, 400);
    EXPECT_EQ(splash()->_sprite->y, 280);
    EXPECT_EQ(splash()->_text->get_width(), 800);
    EXPECT_EQ(splash()->_text->x, 0);
    EXPECT_EQ(splash()->_text->y, 360);
    EXPECT_EQ(nameColor(), 0xFFFFFFu);

    // Elapsed seconds, the number of pieces drawn by then and the colour of the name, which
    // changes with the piece. The two rows at 0.05 and 0.18 show that the first piece stands alone
    // until shortly before 0.2.
    const struct
    {
        double time;
        int32_t pieces;
        uint32_t color;
    } steps[] = {{0.03, 0, 0xFFFFFF}, {0.05, 1, 0x00B922}, {0.18, 1, 0x00B922}, {0.2, 2, 0xFFC132},
                 {0.35, 3, 0xF5274E}, {0.51, 4, 0x3641FF}, {0.65, 5, 0x04CDFB}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.time);
        runUntil(step.time);
        EXPECT_EQ(splash()->_curPart, step.pieces);
        EXPECT_EQ(nameColor(), step.color);
    }
    runUntil(0.7);
    EXPECT_LT(double(splash()->_sprite->alpha), 1);
    EXPECT_LT(double(splash()->_text->alpha), 1);
    EXPECT_FALSE(PxG::autoPause);

    runUntil(3.6);
    ASSERT_TRUE(splash()) << "the fade lasts three seconds";
    // The start signals belong to the handover; the splash itself does not set them off.
    EXPECT_TRUE(journal.empty());
    runUntil(3.75);
    EXPECT_TRUE(std::dynamic_pointer_cast<AfterSplashState>(PxG::get_state()));
    EXPECT_EQ(journal, (std::vector<std::string>{"preGameStart", "postGameStart"}));
    EXPECT_EQ(stage->get_numChildren(), 1) << "logo and name are off the stage";
    EXPECT_TRUE(PxG::autoPause);
    EXPECT_TRUE(PxG::fixedTimestep);
    EXPECT_TRUE(PxG::keys->enabled);
    EXPECT_EQ(PxG::cameras->get_bgColor(), 0xFF000000u);
}

TEST_F(PxSplashTest, ItsEndRestoresTheSettingsFoundAtItsStartAndTurnsTheKeyboardOn)
{
    start(rt::classOf<AfterSplashState>());
    // Set against their values after a normal start, so that restoring what was found can be told
    // apart from simply switching everything on. The keyboard is the exception and ends up
    // enabled.
    PxG::autoPause = false;
    PxG::fixedTimestep = false;
    PxG::keys->enabled = false;
    // Here the test makes the splash itself, so it also has to name the state that follows.
    PxSplash::nextState = rt::classOf<AfterSplashState>();
    PxSplash::muted = true;
    PxG::switchState(rt::make<PxSplash>());
    // The switch is only requested above; this frame carries it out.
    frame(10);
    ASSERT_TRUE(splash());
    EXPECT_EQ(PxG::cameras->get_bgColor(), 0xFF000000u);
    EXPECT_EQ(PxG::sound->list->get_length(), 0) << "a muted splash loads no jingle";
    // A switch gives the cameras a black background; this one stands for a colour of the game's.
    splash()->_cachedBgColor = 0xFF112233;

    startTime = now;
    runUntil(3.8);
    EXPECT_TRUE(std::dynamic_pointer_cast<AfterSplashState>(PxG::get_state()));
    EXPECT_FALSE(PxG::autoPause);
    EXPECT_FALSE(PxG::fixedTimestep);
    EXPECT_TRUE(PxG::keys->enabled);
    EXPECT_EQ(PxG::cameras->get_bgColor(), 0xFF112233u);
}

TEST_F(PxSplashTest, AResizePlacesLogoAndNameAgainAndKeepsThePieces)
{
    start(rt::classOf<AfterSplashState>(), "software", 800, 600, false);
    startTime = now;
    runUntil(0.2);
    // Kept for comparison: the same graphics object after the resize means that the two pieces
    // were moved and not drawn anew.
    const auto drawn = splash()->_gfx;
    hostkit::Event resize;
    resize.type = hostkit::EventType::Resize;
    resize.width = 1000;
    resize.height = 700;
    // Takes effect without a frame in between. The new middle is 500 and 350, so the logo goes to
    // 330 and the name to 330 + 80 = 410.
    stage->handleHostEvent(resize);
    EXPECT_EQ(splash()->_sprite->x, 500);
    EXPECT_EQ(splash()->_sprite->y, 330);
    EXPECT_EQ(splash()->_text->get_width(), 1000);
    EXPECT_EQ(splash()->_text->y, 410);
    EXPECT_EQ(splash()->_gfx, drawn);
    EXPECT_EQ(splash()->_curPart, 2);
}

TEST_F(PxSplashTest, LaterResetsGoStraightToTheInitialState)
{
    start(rt::classOf<AfterSplashState>(), "software", 800, 600, false);
    startTime = now;
    runUntil(3.8);
    ASSERT_TRUE(std::dynamic_pointer_cast<AfterSplashState>(PxG::get_state()));
    bool started = false;
    // Added after the first start has passed, so it would catch just a second one.
    PxG::signals->preGameStart.add([&] { started = true; });
    PxG::resetGame();
    // A single frame carries out the reset, and the game's state is there at once, with no splash
    // in between.
    frame(17);
    EXPECT_TRUE(std::dynamic_pointer_cast<AfterSplashState>(PxG::get_state()));
    EXPECT_FALSE(started);
}
