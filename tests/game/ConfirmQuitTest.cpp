/*
 * Checks the quit prompt's layout, its fade-in and its two outcomes. The fixture stacks a running
 * state, an overlay and the prompt, so a test can tell closing the prompt from leaving the game.
 * Tests advance time with step() and seconds(), click at screen positions, then read the recorded
 * sounds and the current state. One "click" sound stands for one accepted choice.
 */
#include "support/ScreenFixture.h"

#include "source/ConfirmQuit.h"
#include "source/TitleState.h"

#include "pxl/PxSprite.h"
#include "pxl/PxSubState.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/ui/PxSpriteButton.h"

using gametest::ScreenFixture;

namespace
{

// The prompt over an overlay (where the pause screen stands) over a running state.
class Confirm : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Globals::initGame();
        game0 = open(rt::make<pxl::PxState>());
        pause = rt::make<pxl::PxSubState>();
        game0->openSubState(pause);
        step();
        prompt = rt::make<ConfirmQuit>();
        pause->openSubState(prompt);
        step();
        ASSERT_EQ(pause->subState, prompt);
    }
    std::shared_ptr<pxl::PxState> game0;
    std::shared_ptr<pxl::PxSubState> pause;
    std::shared_ptr<ConfirmQuit> prompt;
};

// Click points inside the buttons, 18 from the left edge and 6 from the top: 40 + 18 = 58, 84 + 18
// = 102, 64 + 6 = 70. They must move with the layout.
constexpr double EXIT_X = 58, RESUME_X = 102, BUTTON_Y = 70;

} // namespace

TEST_F(Confirm, LaysOutThePanelQuestionAndButtons)
{
    EXPECT_EQ(prompt->back->get_x(), 32);
    EXPECT_EQ(prompt->back->get_y(), 36);
    EXPECT_EQ(prompt->quitText->get_text(), "Do you really\nwant to quit?");
    EXPECT_EQ(prompt->quitText->get_y(), 48);
    EXPECT_NEAR(prompt->quitText->get_x() + prompt->quitText->get_width() / 2, 80, 0.5);
    EXPECT_EQ(prompt->quitText->get_numLines(), 2);
    EXPECT_EQ(prompt->quitButton->get_x(), 40);
    EXPECT_EQ(prompt->resumeButton->get_x(), 84);
    EXPECT_EQ(prompt->resumeButton->get_y(), 64);
    EXPECT_EQ(prompt->get_bgColor(), 0u);
    const auto& members = *prompt->members;
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0], prompt->back);
    EXPECT_EQ(members[3], prompt->resumeButton);
}

TEST_F(Confirm, ButtonsWaitForTheFadeIn)
{
    EXPECT_LT(prompt->back->get_alpha(), 1);
    clickAt(EXIT_X, BUTTON_Y);
    // Calling the handler directly shows that the prompt itself refuses early choices, whatever
    // the buttons do with the mouse.
    prompt->clickResume();
    EXPECT_TRUE(sounds.empty());
    seconds(0.3);
    EXPECT_EQ(prompt->resumeButton->get_alpha(), 1);
    EXPECT_TRUE(prompt->ready);
}

TEST_F(Confirm, ExitReturnsToANewTitleScreen)
{
    seconds(0.4);
    clickAt(EXIT_X, BUTTON_Y);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    clickAt(RESUME_X, BUTTON_Y); // the first choice stands
    EXPECT_EQ(sounds.size(), 1u);
    seconds(0.3);
    EXPECT_TRUE(current<TitleState>());
    EXPECT_EQ(prompt->quitText->get_alpha(), 0);
}

TEST_F(Confirm, ResumeClosesThePromptOnly)
{
    seconds(0.4);
    clickAt(RESUME_X, BUTTON_Y);
    // The opposite choice, made through its handler, must add no second sound and must not lead to
    // the title.
    prompt->clickQuit();
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    seconds(0.4);
    EXPECT_FALSE(pause->subState);
    EXPECT_EQ(game0->subState, pause);
    EXPECT_EQ(current<pxl::PxState>(), game0);
}
