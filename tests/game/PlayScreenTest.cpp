#include "support/PlayFixture.h"
#include "support/TestPlayer.h"

#include "pxl/ui/PxBar.h"
#include "pxl/ui/PxSpriteButton.h"
#include "source/ComboDisplay.h"
#include "source/Counts.h"
#include "source/FloatingNumber.h"
#include "source/MonsterQueue.h"
#include "source/ProgressMeter.h"
#include "source/ScoreDisplay.h"
#include "source/Tube.h"

#include "displaykit/display/Stage.h"
#include "hostkit/Event.h"
#include "pxl/PxCamera.h"
#include "pxl/PxSubState.h"
#include "pxl/input/keyboard/PxKey.h"

#include <array>

using gametest::PlayFixture;
using pxl::PxKey;

namespace
{

class PlayScreen : public PlayFixture
{
};

} // namespace

TEST_F(PlayScreen, LaysOutTheScreen)
{
    startPlay();
    struct Place
    {
        const char* what;
        std::shared_ptr<pxl::PxObject> object;
        double x, y;
    };
    const std::vector<Place> places = {
        {"cauldron", play->cauldron, 16, 18},
        {"lich", play->lich, 8, 18},
        {"combo", play->comboDisp, 16, 6},
        {"first tube", play->tubes[0]->portrait, 28, 2},
        {"last tube", play->tubes[5]->portrait, 78, 2},
        {"score", play->scoreDisp, 98, 5},
        {"queue", play->queueDisp, 96, 23},
        {"area view", play->backdrop, 96, 26},
        {"area title", play->envTitle, 96, 42},
        {"meter door", play->progress->door, 99, 51},
        {"meter party", play->progress->party, 144, 50},
        {"meter bar", play->progress->back, 103, 52},
        {"hero counter", play->heroCounter, 125, 34},
        {"monster damage", play->battle->monstDmgNo, 0, 27},
        {"refill bar", play->refillBar, 7, 110},
        {"map node 0", play->mapPoints[0], 110, 104},
        {"map node 6", play->mapPoints[6], 99, 69},
        {"map path 3", play->mapPaths[3], 97, 66},
        {"pause button", play->pauseButton, 148, 106},
    };
    for (const Place& p : places)
    {
        EXPECT_EQ(p.object->get_x(), p.x) << p.what;
        EXPECT_EQ(p.object->get_y(), p.y) << p.what;
    }
    EXPECT_EQ(PlayState::HEROSTARTY, 33);
    EXPECT_EQ(PlayState::MONSTERSTARTY, 33);
    EXPECT_EQ(play->envTitle->get_text(), "Gardens");
    EXPECT_EQ(play->envTitle->get_height(), 8);
    EXPECT_EQ(play->scoreDisp->get_text(), "0");
    EXPECT_EQ(play->heroCounter->get_text(), "*20");
    EXPECT_EQ(play->heroCounter->get_alpha(), 0);
    EXPECT_FALSE(play->battle->heroSkull->alive);
    EXPECT_EQ(play->tubes.size(), 6u);

    // The area change's effects run in diagonal waves from the bottom-left corner.
    const auto& transformers = *play->transforms->members;
    ASSERT_EQ(transformers.size(), 64u);
    auto cellOf = [&](size_t i) {
        return std::array<double, 2>{transformers[i]->get_x(), transformers[i]->get_y()};
    };
    EXPECT_EQ(cellOf(0), (std::array<double, 2>{8, 99}));
    EXPECT_EQ(cellOf(1), (std::array<double, 2>{18, 99})); // (1, 0) before (0, 1)
    EXPECT_EQ(cellOf(2), (std::array<double, 2>{8, 89}));
    EXPECT_EQ(cellOf(36), (std::array<double, 2>{78, 89})); // diagonal 8 starts at (7, 1)
    EXPECT_EQ(cellOf(63), (std::array<double, 2>{78, 29}));

    // The map: area 0 blinks at full alpha, the others are faint and no path shows.
    EXPECT_EQ(play->mapPoints[0]->get_alpha(), 1);
    EXPECT_EQ(play->mapPoints[1]->get_alpha(), 0.33);
    for (const auto& path : play->mapPaths)
        EXPECT_FALSE(path->alive);
}

TEST_F(PlayScreen, MapMarksTheAreasLeftBehind)
{
    startPlay();
    play->currentEnv = 2;
    play->showMap();
    EXPECT_TRUE(play->mapPaths[1]->alive);
    EXPECT_FALSE(play->mapPaths[2]->alive);
    EXPECT_EQ(play->mapPoints[1]->get_alpha(), 0.66);
    EXPECT_TRUE(play->mapPoints[1]->visible);
    EXPECT_EQ(play->mapPoints[2]->get_alpha(), 1);
    // The current node blinks every 0.2 s.
    const bool shown = play->mapPoints[2]->visible;
    seconds(0.22);
    EXPECT_NE(play->mapPoints[2]->visible, shown);
}

TEST_F(PlayScreen, ScoreRollsUpByPowersOfTen)
{
    startPlay();
    auto& score = *play->scoreDisp;
    score.changeAmount(321);
    std::vector<std::string> shown;
    for (int32_t i = 0; i < 7; ++i)
    {
        step();
        shown.push_back(score.get_text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "200", "300", "310", "320", "321", "321"}));
    score.changeAmount(12); // behind the text: it never counts down
    step();
    EXPECT_EQ(score.get_text(), "321");
    score.changeAmount(10321);
    step();
    EXPECT_EQ(score.get_text(), "10321");
    score.set_text("not a number");
    score.changeAmount(1000000 + 5);
    step();
    EXPECT_EQ(score.get_text(), "1000000");
    EXPECT_EQ(score.get_width(), 56);
}

TEST_F(PlayScreen, ComboPopsUpCentredAndFadesAfterASecond)
{
    startPlay();
    auto& combo = *play->comboDisp;
    EXPECT_EQ(combo.get_alpha(), 0);
    combo.show(2);
    EXPECT_EQ(combo.get_text(), "*2");
    // The first glyph by its advance of 8, the last by its width of 7, and the border margin.
    EXPECT_EQ(combo.get_x(), combo.baseX - 8.5);
    EXPECT_EQ(combo.get_y(), combo.baseY + 4);
    seconds(0.25);
    EXPECT_EQ(combo.get_alpha(), 1);
    EXPECT_EQ(combo.get_y(), combo.baseY);
    seconds(0.9);
    EXPECT_EQ(combo.get_alpha(), 1);
    seconds(0.35);
    EXPECT_EQ(combo.get_alpha(), 0);
    EXPECT_EQ(combo.get_y(), combo.baseY - 4);
    combo.show(12);
    EXPECT_EQ(combo.get_x(), combo.baseX - 12.5);
}

TEST_F(PlayScreen, FloatingNumbersRiseFlashAndFreeThemselves)
{
    startPlay();
    play->showFloatingNumber(40, 60, "15%");
    auto number = play->floatingNumbers->members->at(0);
    EXPECT_TRUE(number->alive);
    EXPECT_EQ(number->get_x(), 36);
    EXPECT_EQ(number->get_y(), 54);
    seconds(0.3);
    EXPECT_EQ(number->get_alpha(), 1);
    // The combo text and every floating number show the same flash colour in a frame.
    play->comboDisp->set_alpha(1);
    play->comboDisp->draw();
    number->draw();
    EXPECT_EQ(number->get_color(), play->comboDisp->get_color());
    seconds(0.55);
    EXPECT_FALSE(number->alive);
    EXPECT_EQ(number->get_y(), 50);
    play->showFloatingNumber(10, 10, "10%");
    EXPECT_EQ(play->floatingNumbers->get_length(), 1);
}

TEST_F(PlayScreen, ProgressMeter)
{
    startPlay();
    auto& meter = *play->progress;
    EXPECT_EQ(meter.set_progress(-0.3), 0);
    EXPECT_EQ(meter.set_progress(1.7), 1);
    EXPECT_EQ(meter.door->animation->get_frameIndex(), 1);
    meter.set_progress(0.875);
    EXPECT_EQ(meter.door->animation->get_frameIndex(), 0);
    meter.set_progress(0.9);
    EXPECT_EQ(meter.door->animation->get_frameIndex(), 1);
    seconds(0.25);
    EXPECT_EQ(meter.party->get_x(), 149 + (103 - 149) * 0.9 - 5);
    // At 1 the marker swells and vanishes once its glide has ended ...
    meter.set_progress(1);
    seconds(0.8);
    EXPECT_EQ(meter.party->get_alpha(), 0);
    EXPECT_EQ(meter.party->scale->get_x(), 1.5);
    // ... and pops up at the right end when the next area starts.
    meter.set_progress(0);
    EXPECT_EQ(meter.party->get_x(), 144);
    EXPECT_EQ(meter.party->scale->get_x(), 0.5);
    seconds(0.55);
    EXPECT_EQ(meter.party->get_alpha(), 1);
    EXPECT_EQ(meter.party->scale->get_x(), 1);
    // Setting 1 and then less before the glide ends: no fade.
    meter.set_progress(1);
    meter.set_progress(0.5);
    seconds(0.8);
    EXPECT_EQ(meter.party->get_alpha(), 1);
    meter.set_x(0);
    EXPECT_EQ(meter.door->get_x(), 3);
}

TEST_F(PlayScreen, NothingReactsBeforeTheOpeningFadeEnds)
{
    start();
    Globals::initGame();
    pxl::PxG::switchState(rt::make<PlayState>());
    step();
    play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
    press(PxKey::ESCAPE);
    step();
    release(PxKey::ESCAPE);
    step();
    play->pauseGame();
    EXPECT_FALSE(play->subState);
    EXPECT_FALSE(play->ready);
}

TEST_F(PlayScreen, PauseKeysActOnReleaseEvenDuringAMove)
{
    startPlay();
    play->swapping = true; // a move under way
    press(PxKey::P);
    step();
    step();
    EXPECT_FALSE(play->subState);
    release(PxKey::P);
    step();
    step();
    ASSERT_TRUE(play->subState);
    EXPECT_FALSE(play->ready);
    play->pauseGame(); // already paused
    const double timer = play->refillTimer;
    play->firstMatch = true;
    seconds(0.5); // the state is not updated under the pause screen
    EXPECT_EQ(play->refillTimer, timer);
    press(PxKey::ESCAPE);
    step();
    release(PxKey::ESCAPE);
    step();
    step();
    seconds(0.25); // the pause screen fades out before it closes
    EXPECT_FALSE(play->subState);
    EXPECT_TRUE(play->ready);
    step();
    EXPECT_GT(play->refillTimer, timer);
}

// The pause button shows its highlight frame under the pointer and pauses on a click, only while
// it is shown.
TEST_F(PlayScreen, PauseButtonPausesOnAClickWhileShown)
{
    startPlay();
    play->pauseButton->set_visible(false);
    clickAt(153, 112);
    step();
    EXPECT_FALSE(play->subState);
    play->pauseButton->set_visible(true);
    mouse(hostkit::EventType::MouseMove, 153, 112);
    step();
    EXPECT_EQ(play->pauseButton->animation->get_frameIndex(), 1);
    clickAt(153, 112);
    step();
    EXPECT_TRUE(play->subState);
    EXPECT_FALSE(play->ready);
}

TEST_F(PlayScreen, RefillTimerRunsFromTheFirstMatchAndCarriesItsExcess)
{
    startPlay();
    seconds(2);
    EXPECT_EQ(play->refillTimer, 0);
    play->firstMatch = true;
    play->swapping = true; // counts while the board is busy too
    seconds(1);
    EXPECT_NEAR(play->refillTimer, 1, 1e-9);
    play->refillTimer = 31;
    play->swapping = false;
    step();
    EXPECT_TRUE(play->swapping); // first refill
    EXPECT_NEAR(play->refillTimer, 16 + PlayFixture::STEP, 1e-9);
    settle();
    // The excess of 15 s or more started a second refill at the first idle step.
    EXPECT_LT(play->refillTimer, 15);
    EXPECT_NEAR(play->refillBar->get_value(), std::min(play->refillTimer, 15.0), 1.0 / 30);
}

TEST_F(PlayScreen, SelectsAndSwapsOnTheReleaseOfTheMouseButton)
{
    startPlay();
    lay(std::vector<std::string>{"wxyzwxyz", "yzwxyzwx", "wxyzwxyz", "yzwxyzwx", "wxyzwxyz", "yzwxyzwx",
                                 "wxyzwxyz", "yzwxyzwx"});
    // Hover frames the piece under the pointer.
    mouse(hostkit::EventType::MouseMove, 30, 102);
    step();
    EXPECT_TRUE(play->selector->visible);
    EXPECT_EQ(play->selector->get_x(), 27);
    EXPECT_EQ(play->selector->get_y(), 98);
    EXPECT_EQ(play->overlappingBlock, 2);
    mouse(hostkit::EventType::MouseDown, 30, 102);
    step();
    EXPECT_EQ(play->selectedBlock, -1); // not on the press
    mouse(hostkit::EventType::MouseUp, 30, 102);
    step();
    EXPECT_EQ(play->selectedBlock, 2);
    EXPECT_TRUE(play->selected->visible);
    clickAt(30, 102); // the same piece again: stays selected
    EXPECT_EQ(play->selectedBlock, 2);
    clickAt(50, 102); // not a neighbour: the selection moves
    EXPECT_EQ(play->selectedBlock, 4);
    clickAt(60, 92); // diagonal: moves again
    EXPECT_EQ(play->selectedBlock, 13);
    clickAt(150, 60); // beside the board: nothing
    EXPECT_EQ(play->selectedBlock, 13);
    clickAt(50, 92); // the neighbour to the left: swap
    EXPECT_TRUE(play->swapping);
    EXPECT_EQ(play->selectedBlock, -1);
    EXPECT_FALSE(play->selected->visible);
    settle();
    EXPECT_EQ(play->board->blockWithID(13)->get_x(), PlayState::cellX(4));
    EXPECT_EQ(play->board->blockWithID(12)->get_x(), PlayState::cellX(5));
}

// The same seed and the same moves give the same game: every random draw goes through PxG.random.
TEST_F(PlayScreen, ASeededGameRepeatsExactly)
{
    start();
    auto playGame = [this]
    {
        pxl::PxG::random->set_initialSeed(4321);
        Globals::initGame();
        pxl::PxG::switchState(rt::make<PlayState>());
        step();
        play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
        seconds(1.8);
        std::vector<int32_t> trail;
        for (int32_t move = 0; move < 12; ++move)
        {
            settle();
            // The first swap, in cell order, that makes a run.
            const auto swap = gametest::TestPlayer::first(gametest::TestPlayer::read(*play));
            if (!swap)
                break;
            const auto [first, second] = gametest::TestPlayer::ids(*play, *swap);
            EXPECT_TRUE(play->trySwap(first, second));
            step();
            trail.push_back(play->score);
        }
        settle();
        seconds(20); // a refill or two once the first match has been made
        settle();
        trail.push_back(play->score);
        trail.push_back(static_cast<int32_t>(play->battle->monsterQueue.size()));
        for (const auto& column : gametest::TestPlayer::read(*play))
            trail.insert(trail.end(), column.begin(), column.end());
        return trail;
    };
    const auto first = playGame();
    const auto second = playGame();
    EXPECT_EQ(first, second);
    EXPECT_GT(first[first.size() - 66], 0); // the moves scored
}
