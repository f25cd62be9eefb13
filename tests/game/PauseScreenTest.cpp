/*
 * Tests the pause screen and its monster cards, either built directly or reached by driving a
 * running game with simulated keys, clicks and clock steps. The fixture starts a play state,
 * records the names of played sounds, and keeps hold of the opened screen so it can still be
 * inspected after the game has let go of it. The layout tests compare positions, colours and
 * drawing order with expected values. The others follow one path: pause, fade-in, input, fade-out,
 * return to play. Input takes effect as the game is stepped, so the order of events, steps and
 * checks matters.
 */
#include "support/PlayFixture.h"

#include "source/MonsterData.h"
#include "source/MonsterInfo.h"
#include "source/PauseScreen.h"
#include "source/Sounds.h"

#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/ui/PxSpriteButton.h"

#include <algorithm>
#include <string>
#include <vector>

using gametest::PlayFixture;

namespace
{

class PauseScreenTest : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        startPlay();
        // Hooked in after startPlay, so the list holds nothing from the start of the game.
        Sounds::onPlay = [this](const std::string& name, double) { sounds.push_back(name); };
        // Parks the pointer away from the resume and quit buttons, so neither is hovered until a
        // test moves there.
        mouse(hostkit::EventType::MouseMove, 80, 60);
    }

    // Pauses the game the way its button does and steps once, so the screen is open.
    void pause()
    {
        play->pauseGame();
        step();
        screen = std::dynamic_pointer_cast<PauseScreen>(play->subState);
        // A fatal assertion needs a void function, and it ends this helper alone, not the calling
        // test.
        ASSERT_TRUE(screen);
    }

    void tapKey(int32_t code)
    {
        // The step between press and release lets the game see the key held for one update; the
        // second step delivers the release, which is what the screen acts on.
        press(code);
        step();
        release(code);
        step();
    }

    int32_t count(const std::string& name) const
    {
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), name));
    }

    // Shared ownership keeps a closed screen alive, so its flags stay readable and a later screen
    // cannot reuse its address.
    std::shared_ptr<PauseScreen> screen;
    std::vector<std::string> sounds;
};

// A prompt that stays until closed by hand.
class Prompt : public pxl::PxSubState
{
};

} // namespace

// ----------------------------------------------------------------------------- the monster card

TEST_F(PauseScreenTest, MonsterCardShowsTheStatsAsBarsOfOnePixelAPoint)
{
    // Rows beside the table's: no attack at all, and a name the table lacks.
    MonsterData::data->emplace_back("calm", 5, 1, 0, 0, 0, 0, "ffffff");
    // Expected values for one card. A zero in att, pdef or sdef means that the bar pointer is
    // null; hp is at least 1 because the health bar is present even for an unknown monster.
    struct Case
    {
        const char* name;
        const char* attLabel;
        int32_t hp, att; // bar widths; 0: no bar
        uint32_t attColor;
        int32_t pdef, sdef;
        int32_t tint;
    };
    // With no physical attack the label falls back to SPARK, even for "calm", which has no attack
    // at all. A name without a table row gets the same label, a one-pixel health bar and a black
    // tint.
    const std::vector<Case> cases = {
        {"spider", MonsterInfo::SWORD, 1, 1, MonsterInfo::ATT_COLOR, 0, 0, 0x23282a},
        {"slime", MonsterInfo::SPARK, 3, 3, MonsterInfo::SATT_COLOR, 1, 2, 0x706ecb},
        // A physical attacker's special attack is not shown.
        {"crystal golem", MonsterInfo::SWORD, 25, 15, MonsterInfo::ATT_COLOR, 10, 10, 0xffa3fe},
        {"calm", MonsterInfo::SPARK, 1, 0, 0, 0, 0, 0xffffff},
        {"nobody", MonsterInfo::SPARK, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto card = rt::make<MonsterInfo>(10, 42, c.name);
        EXPECT_EQ(card->back->get_x(), 10);
        EXPECT_EQ(card->back->get_y(), 42);
        EXPECT_EQ(card->back->get_width(), 68);
        EXPECT_EQ(card->back->get_color(), c.tint);
        EXPECT_EQ(card->monster->get_x(), 12);
        EXPECT_EQ(card->monster->get_y(), 44);
        EXPECT_EQ(card->name->get_text(), c.name);
        EXPECT_EQ(card->name->get_x(), 22);
        EXPECT_EQ(card->name->get_y(), 45);
        EXPECT_EQ(card->attLabel->get_text(), c.attLabel);
        EXPECT_EQ(card->hpLabel->get_text(), "H");
        EXPECT_EQ(card->hpLabel->get_x(), 12);
        EXPECT_EQ(card->hpLabel->get_y(), 54);
        EXPECT_EQ(card->attLabel->get_y(), 54 + card->hpLabel->get_height());
        // Both left-hand bars start where the "H" label ends, so the expected positions follow the
        // font's width instead of a fixed number.
        const double labelRight = 12 + card->hpLabel->get_width();
        EXPECT_EQ(card->hpBar->get_x(), labelRight);
        EXPECT_EQ(card->hpBar->get_y(), 56);
        EXPECT_EQ(card->hpBar->get_width(), c.hp);
        EXPECT_EQ(card->pdefLabel->get_x(), labelRight + 53);
        EXPECT_EQ(card->sdefLabel->get_y(), card->attLabel->get_y());
        // Checks presence in both directions: a missing bar and an unwanted one both fail. Being
        // fatal, it also stops before the bar's details are compared.
        ASSERT_EQ(card->attBar != nullptr, c.att > 0);
        if (card->attBar)
        {
            EXPECT_EQ(card->attBar->get_width(), c.att);
            EXPECT_EQ(card->attBar->get_x(), labelRight);
            EXPECT_EQ(card->attBar->get_y(), card->attLabel->get_y() + 2);
            EXPECT_EQ(card->attBar->get_pixels()->getPixel32(0, 0), c.attColor);
        }
        ASSERT_EQ(card->pdefBar != nullptr, c.pdef > 0);
        if (card->pdefBar) // grows left: it ends one pixel before its label
        {
            EXPECT_EQ(card->pdefBar->get_width(), c.pdef);
            // For the golem's 10 points the bar starts 42 pixels right of labelRight and covers 42
            // to 51; pixel 52 stays empty and the label begins at 53.
            EXPECT_EQ(card->pdefBar->get_x() + c.pdef + 1, card->pdefLabel->get_x());
            EXPECT_EQ(card->pdefBar->get_y(), 56);
        }
        ASSERT_EQ(card->sdefBar != nullptr, c.sdef > 0);
        if (card->sdefBar)
        {
            EXPECT_EQ(card->sdefBar->get_x() + c.sdef + 1, card->sdefLabel->get_x());
            EXPECT_EQ(card->sdefBar->get_y(), card->sdefLabel->get_y() + 2);
        }
    }

    auto card = rt::make<MonsterInfo>(0, 0, "slime");
    EXPECT_EQ(card->monster->animation->get_frameIndex(), 4);
    // Drawing order: the panel under everything, the bars last.
    const auto& members = *card->members;
    // The slime has all four stats, so its card is complete: panel, name, icon and four labels
    // make seven, and four bars make eleven.
    ASSERT_EQ(members.size(), 11u);
    EXPECT_EQ(members[0], card->back);
    EXPECT_EQ(members[1], card->name);
    EXPECT_EQ(members[10], card->sdefBar);
    for (auto [given, stored] : {std::pair{1.5, 1.0}, std::pair{-1.0, 0.0}, std::pair{0.25, 0.25}})
    {
        // The setter returns the clamped value, and the card's parts must take that value, not the
        // one passed in.
        EXPECT_EQ(card->set_alpha(given), stored);
        for (const auto& part : members)
            EXPECT_EQ(part->get_alpha(), stored);
    }
    // Zero still gives one pixel, so leaving out the bar of an absent stat has to be decided apart
    // from this function.
    EXPECT_EQ(MonsterInfo::barWidth(0), 1);
    EXPECT_EQ(MonsterInfo::barWidth(25), 25);
}

// ----------------------------------------------------------------------------- the pause screen

TEST_F(PauseScreenTest, LaysOutTheAreasCardsInTwoColumnsWithTheLegendAndButtons)
{
    struct Case
    {
        int32_t area;
        std::vector<std::pair<double, double>> places;
    };
    // Cards fill a column of three before the next begins: card i sits at x = 10 + 72 * (i / 3), y
    // = 10 + 32 * (i % 3), so card 3 lands at (82, 10).
    const std::vector<Case> cases = {
        {0, {{10, 10}, {10, 42}, {10, 74}, {82, 10}}},
        {4, {{10, 10}, {10, 42}, {10, 74}, {82, 10}, {82, 42}, {82, 74}}},
        {99, {}}, // an area the table lacks shows no cards
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.area);
        // Never opened or stepped, so the cards still have their starting alpha of 0.
        auto s = rt::make<PauseScreen>(c.area, nullptr);
        ASSERT_EQ(s->infos.size(), c.places.size());
        for (size_t i = 0; i < c.places.size(); ++i)
        {
            EXPECT_EQ(s->infos[i]->back->get_x(), c.places[i].first);
            EXPECT_EQ(s->infos[i]->back->get_y(), c.places[i].second);
            EXPECT_EQ(s->infos[i]->get_alpha(), 0);
        }
    }

    pause();
    EXPECT_EQ(screen->infos[1]->name->get_text(), "snake");
    // The escapes are UTF-8 byte pairs. A hex escape runs on through any hex digits after it; here
    // the "=" ends it.
    EXPECT_EQ(screen->key->get_text(), "H=HP, \xC3\xA2=PhysAtt, \xC3\xA9=SpAtt,\nP=Def, S=SpDef");
    EXPECT_EQ(screen->key->get_numLines(), 2);
    EXPECT_EQ(screen->key->get_alignment(), "center");
    EXPECT_EQ(screen->key->get_x(), (160 - screen->key->get_width()) / 2);
    // Anchored by its bottom edge, so a taller legend would grow upwards.
    EXPECT_EQ(screen->key->get_y() + screen->key->get_height(), 118);
    EXPECT_EQ(screen->text->get_text(), "~ GAME PAUSED ~");
    EXPECT_EQ(screen->text->get_y(), 2);
    EXPECT_EQ(screen->text->get_x(), (160 - screen->text->get_width()) / 2);
    EXPECT_EQ(screen->unpause->get_x(), 148);
    EXPECT_EQ(screen->unpause->get_y(), 106);
    EXPECT_EQ(screen->unpause->get_width(), 10);
    EXPECT_EQ(screen->quit->get_x(), 2);
    EXPECT_EQ(screen->quit->get_y(), 2);
    EXPECT_EQ(screen->get_bgColor(), 0u);
    // The dimming comes from this sprite, black at alpha 0x66 (102 of 255, or 40%), since the
    // state's own background is fully transparent.
    EXPECT_EQ(screen->back->get_pixels()->getPixel32(5, 5), 0x66000000u);
    // Drawing order: back, cards, legend, resume, title, quit.
    const auto& members = *screen->members;
    // Area 0 has four cards, so they fill slots 1 to 4 and the legend follows at 5.
    ASSERT_EQ(members.size(), 9u);
    EXPECT_EQ(members[0], screen->back);
    EXPECT_EQ(members[1], screen->infos[0]);
    EXPECT_EQ(members[5], screen->key);
    EXPECT_EQ(members[6], screen->unpause);
    EXPECT_EQ(members[7], screen->text);
    EXPECT_EQ(members[8], screen->quit);
}

TEST_F(PauseScreenTest, FadesInThenResumesOnceOnTheReleaseOfEscapeOrP)
{
    pause();
    EXPECT_EQ(count("click"), 1);
    EXPECT_FALSE(screen->ready);
    tapKey(pxl::PxKey::ESCAPE); // during the fade-in: nothing
    clickAt(150, 110);
    EXPECT_FALSE(screen->ready);
    seconds(0.2);
    ASSERT_TRUE(screen->ready);
    EXPECT_EQ(screen->back->get_alpha(), 1);
    EXPECT_EQ(screen->infos[3]->get_alpha(), 1);
    EXPECT_EQ(count("click"), 1); // the pause's own: the early key and click took nothing
    // From here the count covers the resume alone.
    sounds.clear();

    // Holding the key does not resume; its release does, in the step after.
    key(hostkit::EventType::KeyDown, pxl::PxKey::P);
    seconds(0.5);
    EXPECT_TRUE(screen->ready);
    key(hostkit::EventType::KeyUp, pxl::PxKey::P);
    step();
    EXPECT_FALSE(screen->ready);
    EXPECT_EQ(count("click"), 1);
    // The release cleared ready at once; the alpha is checked a step later, when the fade has
    // begun to move.
    step();
    EXPECT_LT(screen->back->get_alpha(), 1); // fading out
    tapKey(pxl::PxKey::ESCAPE);              // a second resume: nothing
    clickAt(150, 110);
    EXPECT_EQ(count("click"), 1);
    EXPECT_FALSE(play->ready);
    seconds(0.25);
    EXPECT_FALSE(play->subState);
    EXPECT_TRUE(play->ready); // the resume callback ran, once
    EXPECT_EQ(count("click"), 1);
}

TEST_F(PauseScreenTest, TheResumeButtonClosesTheScreenAndTheGameRunsOn)
{
    pause();
    seconds(0.25);
    // The refill timer stands still until a first match, so without this the frozen-board check
    // would pass even if the board were running.
    play->firstMatch = true;
    const double timer = play->refillTimer;
    seconds(0.5);
    EXPECT_EQ(play->refillTimer, timer); // the board is frozen while paused
    clickAt(153, 112);
    EXPECT_FALSE(screen->ready);
    seconds(0.3);
    EXPECT_FALSE(play->subState);
    EXPECT_TRUE(play->ready);
    step();
    EXPECT_GT(play->refillTimer, timer);
    // A fresh pause works again.
    play->pauseGame();
    step();
    EXPECT_NE(play->subState, screen);
    EXPECT_TRUE(std::dynamic_pointer_cast<PauseScreen>(play->subState));
}

TEST_F(PauseScreenTest, QuitOpensThePromptOverTheScreenAtAnyTime)
{
    pause();
    std::vector<std::shared_ptr<Prompt>> prompts;
    // The replacement factory keeps a reference to each prompt, so the test can close one by hand
    // and look at another after its screen has gone.
    screen->makeQuitPrompt = [&prompts]
    {
        prompts.push_back(rt::make<Prompt>());
        return prompts.back();
    };
    // During the fade-in: the prompt opens; the fade-in ends underneath.
    clickAt(5, 5);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(screen->subState, prompts[0]);
    EXPECT_EQ(count("click"), 2);
    seconds(0.3);
    // The fade goes on while the prompt is open, although the screen's own key handling does not.
    EXPECT_TRUE(screen->ready);
    tapKey(pxl::PxKey::ESCAPE); // the screen is not updated under the prompt
    EXPECT_TRUE(screen->ready);
    EXPECT_EQ(play->subState, screen);
    prompts[0]->close();
    step();
    EXPECT_FALSE(screen->subState);
    tapKey(pxl::PxKey::P); // keys work again once the prompt has gone
    EXPECT_FALSE(screen->ready);

    // During the fade-out: the screen closes with the prompt inside it and the game resumes.
    clickAt(5, 5);
    // Unlike resuming, quitting does not depend on ready, which is already false here.
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(screen->subState, prompts[1]);
    seconds(0.3);
    EXPECT_FALSE(play->subState);
    EXPECT_TRUE(play->ready);
    EXPECT_FALSE(prompts[1]->get_parentState());
}

TEST_F(PauseScreenTest, AQuickTapOnQuitOpensThePromptOnce)
{
    pause();
    seconds(0.3);
    int made = 0;
    screen->makeQuitPrompt = [&made]
    {
        ++made;
        return rt::make<Prompt>();
    };
    tapAt(5, 5);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(screen->subState);
    // One more step would expose a second prompt opened by the same tap.
    step();
    EXPECT_EQ(made, 1);
}
