#include "support/ScreenFixture.h"

#include "source/ConfirmQuit.h"
#include "source/CreditsState.h"
#include "source/HelpState.h"
#include "source/PauseScreen.h"
#include "source/PlayState.h"
#include "source/TitleState.h"

#include "pxl/PxCamera.h"
#include "pxl/addons/effects/chainable/PxEffectSprite.h"
#include "pxl/addons/effects/chainable/PxWaveEffect.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxSave.h"
#include "support/PooledObjects.h"

using gametest::ScreenFixture;

namespace
{

class Title : public ScreenFixture
{
protected:
    std::shared_ptr<TitleState> openTitle() { return title = open(rt::make<TitleState>()); }
    // Runs the intro until the buttons take clicks; the seconds since create.
    double untilReady()
    {
        int32_t steps = 1; // the step that applied the switch
        while (!title->ready && steps < 600)
        {
            step();
            ++steps;
        }
        EXPECT_TRUE(title->ready);
        return steps / 60.0;
    }
    std::shared_ptr<TitleState> title;
};

struct Spot
{
    const char* name;
    double x, y;
};
constexpr Spot PLAY{"play", 2 + 12, 106 + 6};
constexpr Spot HELP{"help", 28 + 5, 106 + 6};
constexpr Spot CREDITS{"credits", 121 + 18, 106 + 6};

} // namespace

TEST_F(Title, LaysOutTheSceneAndStartsGameAndMusic)
{
    openTitle();
    EXPECT_TRUE(Globals::gameInitialized);
    EXPECT_EQ(Sounds::currentMusic, "title");
    EXPECT_EQ(title->title->get_x(), -27);
    EXPECT_EQ(title->titleEffect->get_x(), -27);
    EXPECT_NEAR(title->titleEffect->get_y(), -40, 0.1);
    EXPECT_EQ(title->logoEffect->get_x(), 7);
    EXPECT_EQ(title->logoEffect->get_y(), 2);
    EXPECT_EQ(title->logo->get_alpha(), 0);
    const std::vector<std::pair<std::shared_ptr<pxl::PxSpriteButton>, double>> buttons = {
        {title->buttonPlay, 2}, {title->buttonHelp, 28}, {title->buttonCredits, 121}};
    for (const auto& [button, x] : buttons)
    {
        EXPECT_EQ(button->get_x(), x);
        EXPECT_EQ(button->get_y(), 106);
        EXPECT_EQ(button->get_alpha(), 0);
    }
    // Drawing order: the scene, the name, then the buttons.
    const auto& members = *title->members;
    ASSERT_EQ(members.size(), 5u);
    EXPECT_EQ(members[0], title->titleEffect);
    EXPECT_EQ(members[1], title->logoEffect);
    EXPECT_EQ(members[2], title->buttonPlay);
    EXPECT_EQ(members[4], title->buttonCredits);
    // Neither picture is drawn by itself, only through its effect sprite.
    EXPECT_EQ(title->titleEffect->target, title->title);
    EXPECT_EQ(title->logoEffect->target, title->logo);
}

TEST_F(Title, IntroRunsPanWavesLightningThenButtons)
{
    openTitle();
    seconds(1.5);
    EXPECT_EQ(title->titleWave->strength, 0);
    EXPECT_NEAR(title->titleWave->center, 1, 1e-9);
    EXPECT_TRUE(sounds.empty());
    seconds(0.6); // 2.1 s: the pan has ended, the name fades in
    EXPECT_NEAR(title->titleEffect->get_y(), -3, 1e-9);
    EXPECT_GT(title->logo->get_alpha(), 0);
    EXPECT_EQ(title->logoWave->strength, 10);
    seconds(0.2); // 2.3 s: the first thunder
    EXPECT_EQ(sounds, std::vector<std::string>{"thunder_01"});
    seconds(1.0); // 3.3 s: the second strike; the name has settled
    EXPECT_EQ(title->logoWave->strength, 0);
    EXPECT_EQ(sounds, (std::vector<std::string>{"thunder_01", "thunder_02"}));
    EXPECT_FALSE(title->ready);
    EXPECT_GT(title->buttonPlay->get_alpha(), 0);
    const double readyAt = 3.3 + untilReady();
    EXPECT_NEAR(readyAt, 3.55, 0.1);
    EXPECT_EQ(title->buttonHelp->get_alpha(), 1);
    EXPECT_EQ(title->buttonCredits->get_alpha(), 1);
}

TEST_F(Title, ClicksDuringTheIntroDoNothing)
{
    openTitle();
    seconds(3.3);
    for (const Spot& spot : {PLAY, HELP, CREDITS})
        clickAt(spot.x, spot.y);
    title->clickPlay();
    EXPECT_EQ(sounds, (std::vector<std::string>{"thunder_01", "thunder_02"}));
    seconds(2);
    EXPECT_EQ(current<TitleState>(), title);
}

// Each button leads to its screen; a second click during the flash or the fade is not taken.
TEST_F(Title, EachButtonFlashesFadesAndSwitchesOnce)
{
    struct Case
    {
        Spot spot;
        bool seenTutorial;
        std::function<bool()> arrived;
    };
    const std::vector<Case> cases = {
        {PLAY, true, [this] { return current<PlayState>() != nullptr; }},
        {PLAY, false, [this] { return current<HelpState>() && current<HelpState>()->forced; }},
        {HELP, false, [this] { return current<HelpState>() && !current<HelpState>()->forced; }},
        {CREDITS, false, [this] { return current<CreditsState>() != nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spot.name);
        openTitle();
        Globals::SeenTut = c.seenTutorial;
        untilReady();
        sounds.clear();
        clickAt(c.spot.x, c.spot.y);
        EXPECT_FALSE(title->ready);
        EXPECT_EQ(sounds, std::vector<std::string>{"click"});
        clickAt(c.spot.x == CREDITS.x ? HELP.x : CREDITS.x, CREDITS.y); // during the flash
        seconds(0.5);                                                   // during the fade
        clickAt(HELP.x, HELP.y);
        EXPECT_EQ(sounds, std::vector<std::string>{"click"});
        EXPECT_EQ(current<TitleState>(), title);
        seconds(0.5);
        EXPECT_TRUE(c.arrived());
    }
}

// The buttons become ready while the second strike's flash still fades out (it lasts until 3.6 s);
// a click in that moment still leads off the title.
TEST_F(Title, AClickDuringTheLastFlashStillLeaves)
{
    openTitle();
    untilReady();
    // An ordinary flash asked for now is dropped, which shows the strike's flash still runs.
    bool probed = false;
    pxl::PxG::camera->flash(0x01000000, 0.01, [&] { probed = true; });
    title->clickCredits();
    EXPECT_FALSE(title->ready);
    seconds(0.2 + 0.66 + 0.1);
    EXPECT_FALSE(probed);
    EXPECT_TRUE(current<CreditsState>());
}

// The tutorial is forced only until it has been seen once, also in a later run of the program.
TEST_F(Title, PlayOpensTheTutorialUntilItWasSeen)
{
    openTitle();
    EXPECT_FALSE(Globals::SeenTut);
    untilReady();
    title->clickPlay();
    ASSERT_TRUE(stepUntil([this] { return current<HelpState>() != nullptr; }));
    auto help = current<HelpState>();
    ASSERT_TRUE(help->forced);
    ASSERT_TRUE(stepUntil([&] { return help->ready; }));
    help->clickExit();
    ASSERT_TRUE(stepUntil([this] { return current<PlayState>() != nullptr; }));

    Globals::shutdown(); // a new run reads the slot again
    openTitle();
    EXPECT_TRUE(Globals::SeenTut);
    untilReady();
    title->clickPlay();
    EXPECT_TRUE(stepUntil([this] { return current<PlayState>() != nullptr; }));
}

TEST_F(Title, ReturningFromTheHelpKeepsTheMusicAndReplaysTheIntro)
{
    openTitle();
    untilReady();
    title->clickHelp();
    ASSERT_TRUE(stepUntil([this] { return current<HelpState>() != nullptr; }));
    EXPECT_EQ(Sounds::currentMusic, "title");
    auto help = current<HelpState>();
    ASSERT_TRUE(stepUntil([&] { return help->ready; }));
    help->exitScreen();
    ASSERT_TRUE(stepUntil([this] { return current<TitleState>() != nullptr; }));
    auto again = current<TitleState>();
    EXPECT_NE(again, title);
    EXPECT_FALSE(again->ready);
    EXPECT_NEAR(again->titleEffect->get_y(), -40, 0.1);
    EXPECT_EQ(Sounds::currentMusic, "title");
}

// Every pooled point and rectangle a trip from the title into a game and back (through the pause
// screen's quit prompt) takes is given back once the screens are left. The first trip fills
// what stays between screens (cached graphics, the fonts' glyphs); the second must add nothing.
// ZANTHROP_POOL_STACKS=1 lists where objects still out were taken.
TEST_F(Title, ATripIntoAGameAndBackGivesBackEveryPooledObject)
{
    const auto trip = [this]
    {
        openTitle();
        untilReady();
        title->clickPlay();
        ASSERT_TRUE(stepUntil([this] { return current<HelpState>() || current<PlayState>(); }));
        if (auto tutorial = current<HelpState>())
        {
            ASSERT_TRUE(stepUntil([&] { return tutorial->ready; }));
            tutorial->clickExit();
            ASSERT_TRUE(stepUntil([this] { return current<PlayState>() != nullptr; }));
        }
        auto play = current<PlayState>();
        ASSERT_TRUE(stepUntil([&] { return play->ready; }));
        seconds(1);
        play->pauseGame();
        std::shared_ptr<PauseScreen> pause;
        ASSERT_TRUE(stepUntil(
            [&]
            { return (pause = std::dynamic_pointer_cast<PauseScreen>(play->subState)) && pause->ready; }));
        pause->quitGame();
        std::shared_ptr<ConfirmQuit> prompt;
        ASSERT_TRUE(stepUntil(
            [&]
            { return (prompt = std::dynamic_pointer_cast<ConfirmQuit>(pause->subState)) && prompt->ready; }));
        prompt->clickQuit();
        ASSERT_TRUE(stepUntil([&] { return current<TitleState>() != nullptr; }));
        title = current<TitleState>();
        untilReady();
        // Away from the screens, so only what they left behind is still out.
        title.reset();
        open(rt::make<pxl::PxState>());
        step();
    };
    trip();
    ASSERT_FALSE(HasFatalFailure());
    const testsupport::PooledObjectsCheck before;
    trip();
    ASSERT_FALSE(HasFatalFailure());
    before.expectBack("after a trip from the title into a game and back");
}
