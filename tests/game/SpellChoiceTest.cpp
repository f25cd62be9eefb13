#include "support/PlayFixture.h"

#include "source/Counts.h"
#include "source/Sounds.h"
#include "source/SpellCard.h"
#include "source/SpellChoice.h"

#include "pxl/addons/display/PxSliceSprite.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/VarTween.h"

#include <algorithm>
#include <string>
#include <vector>

using gametest::PlayFixture;

namespace
{

class SpellChoiceScreen : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        startPlay();
        Sounds::onPlay = [this](const std::string& name, double volume)
        {
            sounds.push_back(name);
            volumes.push_back(volume);
        };
        // The pointer starts away from every card.
        mouse(hostkit::EventType::MouseMove, 80, 5);
    }

    // Opens a spell choice over the play state and steps once, so it is open and created.
    void open()
    {
        choice = rt::make<SpellChoice>([this](int32_t card) { chosen.push_back(card); });
        play->openSubState(choice);
        step();
        ASSERT_EQ(play->subState, choice);
    }

    // Steps until the cards have arrived, counting the steps; at most 2 seconds.
    int32_t untilReady()
    {
        int32_t steps = 0;
        for (; steps < 120 && !choice->ready; ++steps)
            step();
        return steps;
    }

    int32_t count(const std::string& name) const
    {
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), name));
    }

    std::vector<double> cardYs() const
    {
        std::vector<double> ys;
        for (const auto& card : choice->cards)
            ys.push_back(card->get_y());
        return ys;
    }

    std::shared_ptr<SpellChoice> choice;
    std::vector<int32_t> chosen;
    std::vector<std::string> sounds;
    std::vector<double> volumes;
};

} // namespace

TEST_F(SpellChoiceScreen, CardMovesAndFadesItsTwoPartsTogether)
{
    auto card = rt::make<SpellCard>(1);
    EXPECT_EQ(card->whichCard, 1);
    EXPECT_EQ(card->width, 42);
    EXPECT_EQ(card->back->get_width(), 44);
    EXPECT_EQ(card->back->get_height(), 44);
    EXPECT_EQ(card->symbol->get_width(), 36);
    EXPECT_EQ(card->symbol->get_x(), 4); // placed before any setter runs
    card->set_x(58);
    card->set_y(38);
    EXPECT_EQ(card->back->get_x(), 58);
    EXPECT_EQ(card->back->get_y(), 38);
    EXPECT_EQ(card->symbol->get_x(), 62);
    EXPECT_EQ(card->symbol->get_y(), 42);

    struct Case
    {
        double given, stored;
    };
    for (const Case& c : {Case{1.5, 1}, Case{-0.2, 0}, Case{0.4, 0.4}})
    {
        EXPECT_EQ(card->set_alpha(c.given), c.stored);
        EXPECT_EQ(card->get_alpha(), c.stored);
        EXPECT_EQ(card->back->get_alpha(), c.stored);
        EXPECT_EQ(card->symbol->get_alpha(), c.stored);
    }

    // A tween of the card's y goes through its setter: the picture stays 4 pixels inside the frame.
    pxl::PxTween::tween(card, {{"y", -60}}, 0.4);
    for (int32_t i = 0; i < 30; ++i)
    {
        step();
        EXPECT_EQ(card->symbol->get_y(), card->back->get_y() + 4);
        EXPECT_EQ(card->back->get_y(), card->get_y());
    }
    EXPECT_EQ(card->get_y(), -60);

    // Only the three spells have pictures.
    EXPECT_EQ(rt::make<SpellCard>(0)->symbol->get_width(), 36);
    EXPECT_EQ(rt::make<SpellCard>(2)->symbol->get_width(), 36);
    EXPECT_EQ(SpellCard::pictureOf(3), nullptr);
    EXPECT_EQ(SpellCard::pictureOf(-1), nullptr);
}

TEST_F(SpellChoiceScreen, CardsRiseAfterTheFlashAndTheDimmingAndSparklesFollowThem)
{
    open();
    EXPECT_FALSE(choice->ready);
    EXPECT_EQ(choice->currentHover, -1);
    EXPECT_EQ(cardYs(), (std::vector<double>{138, 138, 138}));
    EXPECT_EQ(choice->cards[1]->get_x(), 58);
    EXPECT_EQ(choice->cards[2]->get_x(), 109);
    EXPECT_EQ(choice->back->get_alpha(), 0);
    EXPECT_EQ(choice->get_bgColor(), 0u); // the dimming is the back sprite alone
    ASSERT_EQ(choice->emitters.size(), 3u);
    EXPECT_EQ(choice->emitters[2]->x, 109);
    EXPECT_EQ(choice->emitters[2]->width, 42);
    EXPECT_EQ(choice->emitters[2]->height, 5);
    // Draw order: back, emitters, then cards on top.
    const auto& members = *choice->members;
    ASSERT_EQ(members.size(), 7u);
    EXPECT_EQ(members[0], choice->back);
    EXPECT_EQ(members[1], choice->emitters[0]);
    EXPECT_EQ(members[4], choice->cards[0]);

    // A pointer over a card's final place while they arrive does nothing.
    mouse(hostkit::EventType::MouseMove, 30, 60);
    double lowest = 200;
    int32_t steps = 0;
    for (; steps < 120 && !choice->ready; ++steps)
    {
        step();
        lowest = std::min(lowest, choice->cards[0]->get_y());
        for (size_t i = 0; !choice->ready && i < 3; ++i)
            EXPECT_DOUBLE_EQ(choice->emitters[i]->y, choice->cards[i]->get_y() + 32);
        if (steps == 12)
        {
            EXPECT_TRUE(choice->emitters[0]->exists); // sparkles start with the dimming
        }
        if (!choice->ready)
        {
            EXPECT_EQ(count("hover_card"), 0);
        }
    }
    EXPECT_TRUE(choice->ready);
    // Flash 0.1 s, dimming 0.2 s, rise 0.33 s, a step or two apart.
    EXPECT_NEAR(steps * STEP, 0.63, 0.06);
    // The pointer waiting over card 0 lifts it from the first ready step on.
    EXPECT_EQ(cardYs(), (std::vector<double>{37, 38, 38}));
    EXPECT_EQ(count("hover_card"), 1);
    EXPECT_NEAR(lowest, 28, 1.5); // the back-out ease overshoots by about 10 pixels
    EXPECT_EQ(choice->cards[0]->get_alpha(), 1);
    EXPECT_EQ(choice->back->get_alpha(), 1);
    EXPECT_GT(choice->emitters[0]->countLiving(), 0);
}

TEST_F(SpellChoiceScreen, HoverLiftsOneCardAPixelAStepAndSoundsOnEachNewCard)
{
    open();
    untilReady();
    mouse(hostkit::EventType::MouseMove, 30, 60); // over card 0
    step();
    EXPECT_EQ(choice->currentHover, 0);
    EXPECT_EQ(cardYs(), (std::vector<double>{37, 38, 38}));
    ASSERT_EQ(count("hover_card"), 1);
    EXPECT_EQ(volumes.back(), 0.33);
    for (int32_t i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(cardYs(), (std::vector<double>{33, 38, 38})); // stops at 33
    EXPECT_EQ(count("hover_card"), 1);

    mouse(hostkit::EventType::MouseMove, 80, 60); // straight onto card 1
    step();
    EXPECT_EQ(choice->currentHover, 1);
    EXPECT_EQ(cardYs(), (std::vector<double>{34, 37, 38}));
    EXPECT_EQ(count("hover_card"), 2);

    mouse(hostkit::EventType::MouseMove, 80, 5); // off every card: silent
    for (int32_t i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(choice->currentHover, -1);
    EXPECT_EQ(cardYs(), (std::vector<double>{38, 38, 38}));
    EXPECT_EQ(count("hover_card"), 2);

    mouse(hostkit::EventType::MouseMove, 80, 60); // back onto the same card
    step();
    EXPECT_EQ(count("hover_card"), 3);

    // The frame's lower edge counts: it is drawn to y + 44.
    mouse(hostkit::EventType::MouseMove, 130, 38 + 43);
    step();
    EXPECT_EQ(choice->currentHover, 2);
}

TEST_F(SpellChoiceScreen, AReleaseOverACardChoosesItOnceAndTheSpellFollows)
{
    open();
    untilReady();
    mouse(hostkit::EventType::MouseMove, 80, 5); // release over empty space
    step();
    mouse(hostkit::EventType::MouseDown, 80, 5);
    step();
    mouse(hostkit::EventType::MouseUp, 80, 5);
    step();
    EXPECT_TRUE(choice->ready);

    mouse(hostkit::EventType::MouseMove, 130, 60);
    step();
    mouse(hostkit::EventType::MouseDown, 130, 60);
    step();
    EXPECT_TRUE(choice->ready); // not on the press
    EXPECT_EQ(count("spell"), 0);
    mouse(hostkit::EventType::MouseUp, 130, 60);
    step();
    EXPECT_FALSE(choice->ready);
    ASSERT_EQ(count("spell"), 1);
    EXPECT_EQ(volumes.back(), 0.66);
    const double liftedY = choice->cards[2]->get_y();

    // 0 to 0.33 s: the others and the dimming go; the chosen card waits 0.2 s, then flies up.
    seconds(0.1);
    EXPECT_EQ(choice->cards[2]->get_y(), liftedY);
    // Further clicks, on this card or another, are ignored.
    clickAt(30, 60);
    clickAt(130, 60);
    EXPECT_EQ(count("spell"), 1);
    seconds(0.3);
    EXPECT_EQ(choice->cards[0]->get_alpha(), 0);
    EXPECT_EQ(choice->cards[0]->get_y(), 138);
    EXPECT_EQ(choice->back->get_alpha(), 0);
    EXPECT_LT(choice->cards[2]->get_y(), liftedY);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(play->subState, choice);

    for (int32_t i = 0; i < 60 && chosen.empty(); ++i)
        step();
    EXPECT_EQ(chosen, std::vector<int32_t>{2});
    EXPECT_EQ(choice->cards[2]->get_y(), -60);
    step();
    EXPECT_FALSE(play->subState); // closed and destroyed by the play state
    seconds(1);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(SpellChoiceScreen, APotionMoveOpensTheChoiceAndTheChosenCardIsCast)
{
    // The real path: the move's end opens the screen, the click casts meteors (card 2).
    lay({"abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "PPaPcdab"});
    ASSERT_TRUE(play->trySwap(at(2, 0)->ID, at(3, 0)->ID));
    for (int32_t i = 0; i < 300 && !play->subState; ++i)
        step();
    ASSERT_TRUE(std::dynamic_pointer_cast<SpellChoice>(play->subState));
    EXPECT_TRUE(play->castingSpell);
    EXPECT_EQ(count("spell_select"), 1);
    const double timer = play->refillTimer;
    seconds(0.3);
    EXPECT_EQ(play->refillTimer, timer); // the board is frozen under the choice
    chooseSpell(2);
    EXPECT_EQ(Counts::counts->at("spells_cast"), 1);
    EXPECT_TRUE(play->castingSpell); // the meteors are on their way
    EXPECT_TRUE(std::any_of(play->sprMeteors.begin(), play->sprMeteors.end(),
                            [](const auto& meteor) { return meteor->alive && meteor->exists; }));
    settle();
}
