/*
 * Drives the help screen with simulated keys, mouse and timed steps and checks how it scrolls,
 * what it ignores and where it leads. openHelp waits out the fade-in; the tests of the fade-in and
 * of the demonstrations open the screen themselves, to watch it from the start. The flag ready is
 * false during the fade-in and again once the screen is leaving. Scrolling shows as the y of
 * story, from 0 at the top to -1150 at the end.
 */
#include "support/ScreenFixture.h"

#include "source/AttackAnim.h"
#include "source/HelpState.h"
#include "source/PlayState.h"
#include "source/ProgressMeter.h"
#include "source/TitleState.h"
#include "source/Tube.h"

#include "displaykit/net/SharedObject.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxSave.h"

#include <cmath>

using gametest::ScreenFixture;
using pxl::PxKey;

namespace
{

class Help : public ScreenFixture
{
protected:
    // The help screen, faded in and taking input.
    void openHelp(bool forced = false)
    {
        Globals::initGame();
        help = open(rt::make<HelpState>(forced));
        // The ASSERT macros need a void function, so the screen is handed over in the member help
        // and not returned. The 1.2 s are an upper limit; the wait ends as soon as ready is set.
        ASSERT_FALSE(help->ready);
        ASSERT_TRUE(stepUntil([this] { return help->ready; }, 1.2));
    }
    double storyY() const { return help->story->get_y(); }
    std::shared_ptr<HelpState> help;
};

} // namespace

TEST_F(Help, NothingReactsDuringTheFadeIn)
{
    Globals::initGame();
    help = open(rt::make<HelpState>());
    press(PxKey::DOWN);
    seconds(0.5);
    release(PxKey::DOWN);
    press(PxKey::ESCAPE);
    step();
    release(PxKey::ESCAPE);
    // The handlers are called directly, so their own refusal is tested apart from any hit test on
    // the buttons.
    help->clickDown();
    help->clickExit();
    mouse(hostkit::EventType::MouseMove, 3, 3); // over the exit button
    seconds(0.3);
    EXPECT_EQ(storyY(), 0);
    EXPECT_FALSE(help->scrolling);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(help->exitButton->get_alpha(), 0.66);
    EXPECT_EQ(current<HelpState>(), help);
}

TEST_F(Help, KeysScrollTwoPixelsAStepAndStopAtBothEnds)
{
    openHelp();
    for (int32_t code : {PxKey::DOWN, PxKey::S})
    {
        SCOPED_TRACE(code);
        help->story->set_y(0);
        press(code);
        step();
        EXPECT_EQ(storyY(), -2);
        seconds(0.5);
        // Half a second is 30 steps of 2 pixels: -2 - 60 = -62.
        EXPECT_EQ(storyY(), -62);
        // An odd start shows that the end is a clamp: a full step from -1149 would give -1151.
        help->story->set_y(-1149);
        step();
        EXPECT_EQ(storyY(), -1150);
        step();
        EXPECT_EQ(storyY(), -1150);
        release(code);
        step();
    }
    for (int32_t code : {PxKey::UP, PxKey::W})
    {
        SCOPED_TRACE(code);
        help->story->set_y(-5);
        press(code);
        // Six steps could cover 12 pixels but only 5 are left, so the picture must stop at 0.
        seconds(0.1);
        EXPECT_EQ(storyY(), 0);
        release(code);
        step();
    }
    EXPECT_EQ(current<HelpState>(), help);
}

TEST_F(Help, EscapeLeavesWithoutASoundButNotWhileScrolling)
{
    openHelp();
    press(PxKey::DOWN);
    press(PxKey::ESCAPE);
    seconds(0.5);
    EXPECT_TRUE(help->ready);
    EXPECT_LT(storyY(), -50);
    release(PxKey::DOWN);
    step();
    // ESCAPE went down while the scroll key was held, so still holding it is enough to leave once
    // the scrolling has stopped.
    EXPECT_FALSE(help->ready);
    release(PxKey::ESCAPE);
    seconds(1.1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(current<TitleState>());
}

TEST_F(Help, ButtonsScrollSixtyPixelsOneAtATime)
{
    openHelp();
    clickAt(152, 112); // down
    EXPECT_TRUE(help->scrolling);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    clickAt(152, 112); // while the scroll runs
    EXPECT_EQ(sounds.size(), 1u);
    ASSERT_TRUE(stepUntil([this] { return !help->scrolling; }, 0.5));
    EXPECT_EQ(storyY(), -60);

    help->clickUp();
    ASSERT_TRUE(stepUntil([this] { return !help->scrolling; }, 0.5));
    EXPECT_EQ(storyY(), 0);
    help->clickUp(); // at the top: a click and a tween to where it is
    EXPECT_EQ(sounds.size(), 3u);
    ASSERT_TRUE(stepUntil([this] { return !help->scrolling; }, 0.5));
    EXPECT_EQ(storyY(), 0);

    help->story->set_y(-1120);
    // A full 60 pixels would end at -1180; the scroll is cut short at -1150.
    help->clickDown();
    ASSERT_TRUE(stepUntil([this] { return !help->scrolling; }, 0.5));
    EXPECT_EQ(storyY(), -1150);

    // A held scroll key blocks all three buttons.
    press(PxKey::UP);
    step();
    help->clickDown();
    help->clickExit();
    EXPECT_FALSE(help->scrolling);
    EXPECT_TRUE(help->ready);
    EXPECT_EQ(sounds.size(), 4u);
    release(PxKey::UP);
}

TEST_F(Help, HoverHighlightsOnlyWithoutKeys)
{
    openHelp();
    mouse(hostkit::EventType::MouseMove, 140, 111); // over the up button
    step();
    EXPECT_EQ(help->upButton->get_alpha(), 1);
    EXPECT_EQ(help->downButton->get_alpha(), 0.66);
    press(PxKey::S);
    step();
    EXPECT_EQ(help->upButton->get_alpha(), 0.66);
    release(PxKey::S);
}

TEST_F(Help, LiveSpritesFollowThePicture)
{
    openHelp();
    help->story->set_y(-500);
    step();
    const double top = help->story->get_y();
    EXPECT_EQ(help->cauldron->get_y(), top + 300);
    EXPECT_EQ(help->tube->get_y(), top + 349);
    EXPECT_EQ(help->demo->get_y(), top + 351);
    EXPECT_EQ(help->attackHero->get_y(), top + 570);
    EXPECT_EQ(help->heroDamage->get_y(), top + 570);
    EXPECT_EQ(help->progress->get_y(), top + 1061);
    EXPECT_EQ(help->potions[0]->get_y(), top + 674);
    EXPECT_EQ(help->potions[3]->get_y(), top + 736);
    EXPECT_EQ(help->potions[3]->get_x(), 83);
    EXPECT_EQ(help->demo->get_x(), 17);
    EXPECT_EQ(help->progress->get_x(), 55);
    // The scroll buttons are checked without top: they stay put on the screen while the picture
    // moves.
    EXPECT_EQ(help->upButton->get_x(), 138);
    EXPECT_EQ(help->upButton->get_y(), 108);

    // Frames 40 to 46 take turns, 250 ticks each: at 1000 ticks 1000 / 250 = 4 gives frame 44, and
    // at 1750 the remainder is 0 and frame 40 returns.
    const int32_t frame = 40 + static_cast<int32_t>(std::fmod(game->ticks / 250.0, 7.0));
    for (const auto& potion : help->potions)
        EXPECT_EQ(potion->animation->get_frameIndex(), frame);
    EXPECT_EQ(help->demo->numFrames, 15);
    EXPECT_TRUE(help->demo->animation->get_curAnim());
}

TEST_F(Help, DemonstrationLoopsRun)
{
    Globals::initGame();
    help = open(rt::make<HelpState>());
    // Both fighters lunge together: the blows land after 1 s, they stand back at rest 0.5 s later.
    ASSERT_FALSE(help->monDamage->visible);
    int32_t steps = 1;
    // The limit of 90 steps, 1.5 s, turns a blow that never lands into a failed check, not an
    // endless loop.
    while (!help->monDamage->visible && steps < 90)
    {
        step();
        ++steps;
    }
    EXPECT_NEAR(steps / 60.0, 1.0, 0.05);
    EXPECT_TRUE(help->heroDamage->visible);
    seconds(0.55);
    EXPECT_NEAR(help->attackMonster->get_x(), 104, 0.01);
    EXPECT_NEAR(help->attackHero->get_x(), 116, 0.01);
    // The meter gains a fortieth a second; the tube summons every four seconds.
    EXPECT_NEAR(help->progress->get_progress(), 0.025, 1e-9);
    EXPECT_NEAR(help->tube->get_fillAmount(), steps / 60.0 * 0.25 + 0.55 * 0.25, 0.02);
    // This passes the 4 s mark: the tube has emptied and begun again, and the meter has made four
    // gains, 4 / 40 = 0.1.
    seconds(2.5);
    EXPECT_LT(help->tube->get_fillAmount(), 0.1);
    EXPECT_NEAR(help->progress->get_progress(), 0.1, 1e-9);
}

// Leaving the tutorial records it as seen before the game starts; plain help changes nothing.
TEST_F(Help, LeavingTheTutorialSavesThatItWasSeen)
{
    // Plain help goes first, so the entry written by the tutorial pass cannot be in the slot when
    // its absence is checked.
    for (bool forced : {false, true})
    {
        SCOPED_TRACE(forced);
        openHelp(forced);
        help->clickExit();
        EXPECT_EQ(sounds, std::vector<std::string>{"click"});
        help->clickExit();
        EXPECT_EQ(sounds.size(), 1u);
        ASSERT_TRUE(stepUntil([this] { return current<HelpState>() == nullptr; }, 1.2));
        EXPECT_EQ(Globals::SeenTut, forced);
        if (forced)
            EXPECT_TRUE(current<PlayState>());
        else
            EXPECT_TRUE(current<TitleState>());
        auto slot = rt::make<pxl::PxSave>();
        ASSERT_TRUE(slot->bind("Zanthrop-userData"));
        EXPECT_EQ(slot->data->contains("seenTut"), forced);
        sounds.clear();
    }
}
