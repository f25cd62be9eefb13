/*
 * Checks the credits screen: where its lines stand, the order in which they fade in, the way out
 * and the colour cycle of the names. Labels sit in messages and names in messages2 under the same
 * index, so a pair is always compared by one i. Each test opens the screen itself through
 * openCredits() and then runs the clock to the moment it wants to look at.
 */
#include "support/ScreenFixture.h"

#include "source/CreditsState.h"
#include "source/RainbowText.h"
#include "source/TitleState.h"

#include "pxl/text/PxBitmapText.h"
#include "pxl/ui/PxSpriteButton.h"

using gametest::ScreenFixture;

namespace
{

class Credits : public ScreenFixture
{
protected:
    void openCredits()
    {
        Globals::initGame();
        credits = open(rt::make<CreditsState>());
    }
    std::shared_ptr<CreditsState> credits;
};

} // namespace

TEST_F(Credits, LinesMeetAtTheCentreLine)
{
    openCredits();
    ASSERT_EQ(credits->messages.size(), 12u);
    EXPECT_EQ(credits->messages[0]->get_text(), "Credits");
    EXPECT_EQ(credits->messages[2]->get_text(), "Design & Code:");
    EXPECT_EQ(credits->messages[3]->get_text(), "Music:");
    EXPECT_EQ(credits->messages[4]->get_text(), "Title Artwork:");
    EXPECT_EQ(credits->messages[5]->get_text(), "Game Art:");
    for (size_t i = 0; i < credits->messages.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& line = credits->messages[i];
        EXPECT_EQ(line->get_y(), 4 + 8.0 * static_cast<double>(i));
        EXPECT_EQ(line->get_borderStyle(), pxl::PxTextBorderStyle::SHADOW);
        EXPECT_EQ(static_cast<uint32_t>(line->get_borderColor()), 0xFF333333u);
        const bool named = i >= 2 && i <= 5;
        // messages2 may be shorter than messages or hold null slots; both mean that the line has
        // no name, hence the size check before the index.
        ASSERT_EQ(i < credits->messages2.size() && credits->messages2[i] != nullptr, named);
        if (named)
        {
            const auto& name = credits->messages2[i];
            // Label and name leave a gap of 4 around the centre line at 80: one ends at 78, the
            // other starts at 82.
            EXPECT_EQ(line->get_x() + line->get_width(), 78);
            EXPECT_EQ(line->get_alignment(), "right");
            EXPECT_EQ(name->get_x(), 82);
            EXPECT_EQ(name->get_y(), line->get_y());
            EXPECT_EQ(name->speed, 250);
            EXPECT_FALSE(name->get_text().empty());
        }
        else if (!line->get_text().empty())
        {
            EXPECT_EQ(line->get_alignment(), "center");
            EXPECT_NEAR(line->get_x() + line->get_width() / 2, 80, 0.5);
        }
    }
    EXPECT_EQ(credits->buttonQuit->get_x(), 122);
    EXPECT_EQ(credits->buttonQuit->get_y(), 106);
    EXPECT_EQ(credits->logo->get_y(), credits->messages[5]->get_y() + credits->messages[5]->get_height() + 2);
    EXPECT_EQ(credits->logo->get_x(), (160 - 38) / 2.0);
}

TEST_F(Credits, LinesLogoAndButtonAppearInTurn)
{
    openCredits();
    seconds(0.5);
    EXPECT_EQ(credits->messages[1]->get_alpha(), 1);
    EXPECT_LT(credits->messages[3]->get_alpha(), 1);
    EXPECT_EQ(credits->messages2[3]->get_alpha(), credits->messages[3]->get_alpha());
    seconds(1.15); // 1.65 s: the logo shows before the lines under it
    EXPECT_EQ(credits->logo->get_alpha(), 1);
    EXPECT_EQ(credits->messages[10]->get_alpha(), 0);
    seconds(0.8); // 2.45 s
    EXPECT_EQ(credits->messages[11]->get_alpha(), 1);
    EXPECT_FALSE(credits->ready);
    // The way out stays shut until ready is set, for the direct call as well as for the click.
    credits->closeQuit();
    clickAt(140, 112);
    EXPECT_TRUE(sounds.empty());
    seconds(0.2);
    EXPECT_EQ(credits->buttonQuit->get_alpha(), 1);
    EXPECT_TRUE(credits->ready);
}

TEST_F(Credits, ExitFadesToOneTitleScreen)
{
    openCredits();
    seconds(2.7);
    clickAt(140, 112);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    credits->closeQuit();
    clickAt(140, 112);
    EXPECT_EQ(sounds.size(), 1u);
    // The screen is still there 0.9 s after the choice and gone by 1.1 s, which brackets the fade
    // to about one second.
    seconds(0.9);
    EXPECT_EQ(current<CreditsState>(), credits);
    seconds(0.2);
    EXPECT_TRUE(current<TitleState>());
}

TEST_F(Credits, NamesChangeColourTogetherWithTheGameClock)
{
    openCredits();
    seconds(3);
    // 2260 / 250 gives step 9, and the extra 10 ticks keep the clock clear of the step's edge.
    // draw() follows without an update, so the colour has to come from the clock at drawing time.
    game->ticks = 250 * 9 + 10; // the third colour of the cycle
    game->draw();
    for (size_t i = 2; i <= 5; ++i)
        EXPECT_EQ(static_cast<uint32_t>(credits->messages2[i]->get_color()) & 0xFFFFFF, 0x008000u);
}
