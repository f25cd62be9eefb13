#include "support/GamePartFixture.h"
#include "support/PlayFixture.h"
#include "support/TestPlayer.h"

#include "source/AttackAnim.h"
#include "source/Barrier.h"
#include "source/Counts.h"
#include "source/Environment.h"
#include "source/GameOver.h"
#include "source/HeroData.h"
#include "source/MonsterData.h"
#include "source/ProgressMeter.h"
#include "source/Sounds.h"
#include "source/Tube.h"

#include "pxl/PxSubState.h"
#include "pxl/math/PxRandom.h"
#include "pxl/text/PxBitmapText.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using gametest::PlayFixture;

namespace
{

// Hero and monster standing ready, face to face.
void faceOff(Battle& battle, int32_t heroId, int32_t monsterId)
{
    battle.currentHero = heroId;
    battle.thisHero = HeroData::getFromID(heroId);
    battle.heroHealth = battle.thisHero->hp;
    battle.currentMonster = monsterId;
    battle.thisMonster = MonsterData::getFromID(monsterId);
    battle.heroReady = battle.monsterReady = true;
    battle.fightingHero->set_x(130);
    battle.fightingMonster->set_x(114);
    battle.fightCounter = 0;
}

// Seeds PxG.random so that its next draws from 1 to 20 are `rolls`.
void nextRolls(const std::vector<int32_t>& rolls)
{
    auto& random = *pxl::PxG::random;
    for (int32_t seed = 1; seed < 10000000; ++seed)
    {
        random.set_currentSeed(seed);
        bool all = true;
        for (int32_t wanted : rolls)
            all = all && random.int_(1, 20) == wanted;
        if (all)
        {
            random.set_currentSeed(seed);
            return;
        }
    }
    FAIL() << "no seed";
}

class BattlePlay : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        startPlay();
        Sounds::onPlay = [this](const std::string& name, double)
        {
            sounds.push_back(name);
            if (name == "damage" || name == "block")
                blowsAt.push_back(
                    {play->battle->fightingMonster->get_x(), play->battle->fightingHero->get_x()});
        };
    }

    void face(int32_t heroId, int32_t monsterId) { faceOff(*play->battle, heroId, monsterId); }

    int32_t soundCount(const std::string& name) const
    {
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), name));
    }

    std::vector<std::string> sounds;
    // Where the monster and the hero stood when each blow landed.
    std::vector<std::pair<double, double>> blowsAt;
};

} // namespace

TEST_F(BattlePlay, AttackRollHitsMissesAndBlocks)
{
    struct Case
    {
        int32_t attack, defence;
        bool hero;
        int32_t roll, strike;
    };
    const Case cases[] = {
        {2, 0, true, 8, 2},    // 8 + 2 >= 10: the attack value less the defence
        {2, 0, true, 7, 1},    // a hero's miss still deals 1
        {1, 3, false, 11, 0},  // 12 < 13: a monster's miss is a block
        {1, 3, false, 12, 1},  // a hit deals at least 1
        {12, 2, false, 1, 10}, // a strong attacker hits even on a 1
    };
    for (const Case& c : cases)
    {
        nextRolls({c.roll});
        EXPECT_EQ(Battle::attackRoll(c.attack, c.defence, c.hero), c.strike) << c.attack << " " << c.roll;
    }
    // No attack value: no draw at all.
    pxl::PxG::random->set_currentSeed(77);
    EXPECT_EQ(Battle::attackRoll(0, 0, true), -1);
    EXPECT_EQ(pxl::PxG::random->get_currentSeed(), 77);
}

TEST_F(BattlePlay, RoundsLandBlowsWithEffectsNumbersAndSounds)
{
    struct Case
    {
        const char* name;
        int32_t hero, monster;
        std::vector<int32_t> rolls; // in draw order: hero physical, hero special, monster ...
        int32_t monsterHp, heroHp;
        const char *monsterEffect, *heroEffect;
        const char *monsterNumber, *heroNumber;
    };
    const Case cases[] = {
        {"both hit", 0, 3, {9, 9}, 1, 2, "physhit", "physhit", "1", "2"},
        {"hero misses, bear blocks", 0, 3, {1, 7}, 1, 4, "physhit", "physblock", "1", "0"},
        {"snake's special hits", 1, 1, {20, 10}, -1, 5, "physhit", "maghit", "2", "1"},
        {"snake's special is blocked", 1, 1, {20, 9}, -1, 6, "physhit", "magblock", "2", "0"},
        {"hero 3 casts at a scorpion", 3, 2, {5, 9}, 0, 10, "maghit", "magblock", "1", "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        face(c.hero, c.monster);
        sounds.clear();
        blowsAt.clear();
        nextRolls(c.rolls);
        play->doCombat(PlayState::TIME_BETWEEN_FIGHT);
        EXPECT_FALSE(play->battle->heroReady);
        EXPECT_FALSE(play->battle->monsterReady);
        seconds(0.55);
        // Both blows land where the lunges meet.
        EXPECT_EQ(blowsAt, (std::vector<std::pair<double, double>>{{118, 126}, {118, 126}}));
        EXPECT_EQ(play->battle->thisMonster->hp, c.monsterHp);
        EXPECT_EQ(play->battle->heroHealth, c.heroHp);
        EXPECT_EQ(play->battle->monstAttAnim->animation->get_name(), c.monsterEffect);
        EXPECT_EQ(play->battle->heroAttAnim->animation->get_name(), c.heroEffect);
        EXPECT_EQ(play->battle->monstDmgNo->get_text(), c.monsterNumber);
        EXPECT_EQ(play->battle->heroDmgNo->get_text(), c.heroNumber);
        EXPECT_EQ(soundCount("damage") + soundCount("block"), 2);
        EXPECT_EQ(soundCount("block"), std::string(c.heroNumber) == "0" ? 1 : 0);
        EXPECT_EQ(soundCount("death"), c.monsterHp <= 0 ? 1 : 0);
        seconds(0.6);
        EXPECT_TRUE(play->battle->heroReady);
        EXPECT_DOUBLE_EQ(play->battle->fightingHero->get_x(), 130);
        if (c.monsterHp > 0)
        {
            EXPECT_TRUE(play->battle->monsterReady);
            EXPECT_DOUBLE_EQ(play->battle->fightingMonster->get_x(), 114);
        }
        else
        {
            // The red fade has ended: the monster is gone and its sprite waits at the entrance.
            EXPECT_EQ(play->battle->currentMonster, -1);
            EXPECT_FALSE(play->battle->monsterReady);
            EXPECT_DOUBLE_EQ(play->battle->fightingMonster->get_x(), PlayState::MONSTERSTARTX);
        }
    }
}

TEST_F(BattlePlay, OnlyTheSpecialDecidesAndAFighterWithoutAttacksNeverStrikes)
{
    face(0, 0);
    play->battle->thisHero->satt = 3;   // hero: physical 2 and special 3
    play->battle->thisMonster->att = 0; // monster: no attack at all
    play->battle->thisMonster->hp = 10;
    nextRolls({20, 1, 5});
    play->doCombat(PlayState::TIME_BETWEEN_FIGHT);
    EXPECT_EQ(pxl::PxG::random->int_(1, 20), 5); // the hero drew two numbers, the monster none
    seconds(0.55);
    EXPECT_EQ(play->battle->thisMonster->hp, 9); // the special's miss (1) decides, not the physical hit (2)
    EXPECT_EQ(play->battle->monstAttAnim->animation->get_name(), "maghit");
    EXPECT_EQ(play->battle->heroHealth, 4);
    EXPECT_FALSE(play->battle->heroAttAnim->visible);
    EXPECT_EQ(soundCount("damage"), 1);
    EXPECT_EQ(soundCount("block"), 0);
}

TEST_F(BattlePlay, AFallenHeroScoresCountsLeavesASkullAndTheNextWalksIn)
{
    face(0, 3); // bear: hp 2, att 2
    play->battle->heroHealth = 1;
    play->battle->thisMonster->hp = 1;
    const int32_t before = play->score;
    nextRolls({10, 10});
    play->doCombat(PlayState::TIME_BETWEEN_FIGHT);
    seconds(0.55);
    // Both fall in the same round: two deaths, and the hero is worth his table hit points.
    EXPECT_EQ(soundCount("death"), 2);
    EXPECT_EQ(play->score, before + 400);
    EXPECT_EQ(Counts::counts->at("heroes_defeated"), 1);
    EXPECT_TRUE(play->battle->heroSkull->alive);
    EXPECT_DOUBLE_EQ(play->battle->heroSkull->get_x(), 132);
    EXPECT_NEAR(play->battle->heroSkull->get_y(), 33, 0.1); // and starts to rise
    seconds(0.5);
    EXPECT_EQ(play->battle->currentMonster, -1);
    EXPECT_EQ(play->battle->currentHero, 1);
    EXPECT_EQ(play->heroCounter->get_text(), "*19");
    EXPECT_EQ(play->battle->heroHealth, 6);
    EXPECT_EQ(play->battle->fightingHero->animation->get_frameIndex(), 1);
    seconds(0.55);
    EXPECT_TRUE(play->battle->heroReady);
    EXPECT_DOUBLE_EQ(play->battle->fightingHero->get_x(), 130);
    seconds(1.5);
    EXPECT_FALSE(play->battle->heroSkull->alive); // killed two seconds after it rose
}

TEST_F(BattlePlay, TheLastHerosFallWinsTheGame)
{
    face(19, 36); // crystal dragon
    play->battle->heroHealth = 1;
    const int32_t before = play->score;
    nextRolls({1, 20});
    play->doCombat(PlayState::TIME_BETWEEN_FIGHT);
    seconds(1.1);
    auto over = std::dynamic_pointer_cast<GameOver>(play->subState);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->whichText, over->gameWinText);
    EXPECT_EQ(play->score, before + 15200 + 10000);
    EXPECT_EQ(over->score, play->score);
    EXPECT_EQ(play->battle->currentHero, 19); // no 21st hero is read
}

TEST_F(BattlePlay, TheFirstMatchBringsTheHeroWhoStepsFortyTimesAcrossTheArea)
{
    play->firstMatch = true;
    play->refillTimer = -1000; // no refill in the way
    seconds(0.45);
    EXPECT_EQ(play->battle->currentHero, 0);
    EXPECT_EQ(play->heroCounter->get_text(), "*20");
    EXPECT_EQ(play->battle->heroHealth, 4);
    int32_t steps = 0;
    // The last step requests the change, which the same update step starts.
    for (int32_t i = 0; i < 60 * 60 && !play->changingEnv; ++i)
        step();
    EXPECT_EQ(play->currentEnv, 1);
    for (const auto& name : sounds)
        if (name.starts_with("step_0"))
            ++steps;
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(play->progress->get_progress(), 1);
    for (size_t i = 1; i < sounds.size(); ++i)
        if (sounds[i].starts_with("step_0"))
            for (size_t j = i; j-- > 0;)
                if (sounds[j].starts_with("step_0"))
                {
                    EXPECT_NE(sounds[i], sounds[j]);
                    break;
                }
    EXPECT_FALSE(play->battle->heroReady);
}

TEST_F(BattlePlay, ClockHoldsWhileAFighterIsBusyAndANewMonsterComesFromTheQueue)
{
    face(0, 0);
    play->battle->monsterReady = false;
    play->battle->fightCounter = 0.3;
    play->doCombat(1);
    EXPECT_EQ(play->battle->fightCounter, 0);
    play->battle->currentMonster = -1;
    play->battle->monsterQueue = {2, 0};
    play->doCombat(0.2);
    EXPECT_EQ(play->battle->currentMonster, -1);
    play->doCombat(0.25);
    EXPECT_EQ(play->battle->currentMonster, 2);
    EXPECT_EQ(play->battle->thisMonster->hp, 1);
    EXPECT_EQ(play->battle->monsterQueue, std::vector<int32_t>{0});
    EXPECT_NEAR(play->battle->fightCounter, 0.05, 1e-12);
    play->battle->monsterQueue.clear();
    EXPECT_FALSE(play->battle->spawnMonster());
}

TEST_F(BattlePlay, AreaChangePoursTheTubesIntoABarrierAndBringsTheNextArea)
{
    face(5, 0); // hero 5: att 6, satt 0
    play->battle->currentMonster = -1;
    play->battle->thisMonster.reset();
    play->battle->heroReady = false;
    play->tubes[0]->set_whichMonster(0);
    play->tubes[0]->set_fillAmount(0.75);
    play->tubes[1]->set_whichMonster(1);
    play->tubes[1]->set_fillAmount(0.3);
    play->tubes[2]->set_whichMonster(2);
    play->tubes[2]->set_fillAmount(0.05);
    at(3, 3)->set_isPotion(true);
    play->triggerNewEnv();
    step();
    EXPECT_TRUE(play->changingEnv);
    EXPECT_EQ(play->currentEnv, 1);
    EXPECT_EQ(Counts::counts->at("highest_area"), 2);
    EXPECT_EQ(soundCount("finished_area"), 1);
    for (int32_t i = 0; i < 60 * 20 && play->changingEnv; ++i)
        step();
    ASSERT_FALSE(play->changingEnv);
    EXPECT_EQ(soundCount("to_skull"), 63); // the potion only flashes
    for (const auto& tube : play->tubes)
    {
        EXPECT_EQ(tube->get_whichMonster(), -1);
        EXPECT_EQ(tube->get_fillAmount(), 0);
    }
    EXPECT_TRUE(play->barrier->alive);
    EXPECT_EQ(play->barrier->health, 10); // shares 7 and 3; 0.05 is worth nothing
    EXPECT_EQ(soundCount("make_barrier"), 1);
    EXPECT_EQ(play->thisEnvironment->name, "dungeons");
    EXPECT_EQ(play->envTitle->get_text(), "Dungeons");
    ASSERT_EQ(play->envLayer->members->size(), 1u);
    EXPECT_EQ(play->envLayer->members->at(0), play->backdrop);
    EXPECT_EQ(play->backdrop->whichEnv, 1);
    EXPECT_EQ(play->backdrop->get_alpha(), 1);
    EXPECT_EQ(play->progress->get_progress(), 0);
    EXPECT_TRUE(play->battle->heroReady);
    settle();
    int32_t potions = 0;
    for (const auto& row : board())
        for (char cell : row)
        {
            EXPECT_NE(cell, 'S');
            potions += cell == 'P';
        }
    EXPECT_EQ(potions, 1);

    // The hero breaks the barrier: 10 - 6 leaves 4 and shows the crack; the second blow kills it.
    play->battle->heroReady = true;
    play->battle->fightCounter = 0;
    play->doCombat(PlayState::TIME_BETWEEN_FIGHT);
    seconds(0.55);
    EXPECT_EQ(play->barrier->health, 4);
    EXPECT_EQ(play->barrier->animation->get_name(), "hit");
    EXPECT_EQ(soundCount("hit_barrier"), 1);
    seconds(0.5);
    play->doCombat(PlayState::TIME_BETWEEN_FIGHT);
    seconds(0.55);
    EXPECT_FALSE(play->barrier->alive);
    EXPECT_EQ(soundCount("hit_barrier"), 2);
}

TEST_F(BattlePlay, AllTubesEmptyRaiseNoBarrierAndTheLastAreaEndsInDefeat)
{
    play->currentEnv = 5;
    play->triggerNewEnv();
    for (int32_t i = 0; i < 60 * 20 && (play->changingEnv || play->doChangeEnv); ++i)
        step();
    EXPECT_FALSE(play->barrier->alive);
    EXPECT_EQ(soundCount("make_barrier"), 0);
    EXPECT_EQ(Counts::counts->at("highest_area"), 7);
    // The last areas end at a chest instead of a door.
    EXPECT_EQ(play->progress->whichEnv, 6);
    EXPECT_EQ(play->progress->door->animation->get_frameIndex(), 2);
    play->progress->set_progress(0.9);
    EXPECT_EQ(play->progress->door->animation->get_frameIndex(), 3);
    play->progress->set_progress(0);
    settle();

    play->triggerNewEnv();
    step();
    step();
    auto over = std::dynamic_pointer_cast<GameOver>(play->subState);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->whichText, over->gameOverText);
    EXPECT_EQ(over->score, play->score);
    EXPECT_EQ(soundCount("finished_area"), 2);
    EXPECT_EQ(soundCount("to_skull"), 64); // only the first change swept the board
}

TEST_F(BattlePlay, EffectSpriteShowsWhileItsAnimationRuns)
{
    auto effect = play->battle->heroAttAnim;
    step();
    EXPECT_FALSE(effect->visible); // nothing played yet
    effect->playEffect("physblock");
    EXPECT_TRUE(effect->visible);
    seconds(0.2);
    effect->playEffect("magblock"); // restarts from the new animation's first frame
    EXPECT_EQ(effect->animation->get_frameIndex(), 9);
    int32_t shownSteps = 0;
    while (effect->visible && shownSteps < 60)
    {
        step();
        ++shownSteps;
    }
    // Three frames at 12 per second, each moving on once more than 1/12 s has gathered; the sprite
    // hides in the update after the last one has run out.
    EXPECT_EQ(shownSteps, 17);
}

TEST_F(BattlePlay, AreaViewSlidesItsWindowAlongTheAreasStrip)
{
    auto view = rt::make<Environment>(96, 26, 3);
    ASSERT_TRUE(view->cam);
    EXPECT_EQ(view->cam->x, 180);
    EXPECT_EQ(view->cam->y, 48);
    EXPECT_EQ(view->set_progress(1.5), 1);
    seconds(0.7);
    EXPECT_EQ(view->cam->x, 0);
    view->set_progress(0.5);
    seconds(0.7);
    EXPECT_EQ(view->cam->x, 90);
    EXPECT_EQ(view->set_progress(-2), 0);
    EXPECT_EQ(view->cam->x, 180); // back at once, like 0 itself
    view->set_progress(0.5);
    view->set_progress(0);
    EXPECT_EQ(view->cam->x, 180);

    // Each view draws its own strip into its own image.
    auto other = rt::make<Environment>(96, 26, 0);
    view->draw();
    other->draw();
    EXPECT_NE(view->get_pixels(), other->get_pixels());
    EXPECT_NE(view->get_pixels()->getPixel32(5, 8), other->get_pixels()->getPixel32(5, 8));
}

namespace
{
// The first swap in cell order that makes a run of three, as (ID, ID); (-1, -1) when none does.
std::pair<int32_t, int32_t> firstGoodSwap(const PlayState& play)
{
    const auto swap = gametest::TestPlayer::first(gametest::TestPlayer::read(play));
    return swap ? gametest::TestPlayer::ids(play, *swap) : std::pair{-1, -1};
}
} // namespace

// The same seed and the same moves give the same game, from the first hero to its end: every
// draw of the battle, the board and the spells goes through PxG.random.
TEST_F(BattlePlay, ASeededGameRepeatsExactlyToItsEnd)
{
    auto playGame = [this]
    {
        pxl::PxG::random->set_initialSeed(2468);
        Globals::initGame();
        pxl::PxG::switchState(rt::make<PlayState>());
        step();
        play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
        seconds(1.8);
        sounds.clear();
        std::vector<int32_t> trail;
        int32_t moves = 0;
        for (int32_t i = 0;
             i < 60 * 1200 && (!play->subState || std::dynamic_pointer_cast<SpellChoice>(play->subState));
             ++i)
        {
            if (play->subState)
                chooseSpell(0);
            if (moves < 40 && !play->swapping && !play->castingSpell && !play->changingEnv && play->ready)
            {
                const auto [first, second] = firstGoodSwap(*play);
                if (first >= 0 && play->trySwap(first, second))
                    ++moves;
            }
            step();
            if (i % 30 == 0)
                for (int32_t value : {play->score, play->battle->currentHero, play->battle->heroHealth,
                                      play->battle->currentMonster, play->currentEnv,
                                      static_cast<int32_t>(play->battle->monsterQueue.size())})
                    trail.push_back(value);
        }
        // Every spell choice is answered with the first card; the game-over screen stays.
        auto over = std::dynamic_pointer_cast<GameOver>(play->subState);
        EXPECT_TRUE(over);
        trail.push_back(over ? over->whichText == over->gameWinText : -1);
        trail.push_back(static_cast<int32_t>(Counts::counts->at("heroes_defeated")));
        trail.push_back(static_cast<int32_t>(Counts::counts->at("monsters_spawned")));
        trail.push_back(static_cast<int32_t>(sounds.size()));
        return trail;
    };
    const auto first = playGame();
    const auto second = playGame();
    EXPECT_EQ(first, second);
    EXPECT_GT(first[first.size() - 3], 0); // heroes fell
    EXPECT_GT(first[first.size() - 2], 0); // monsters were sent into the fight
}

namespace
{

// The battle on its own: its sprites in a bare scene, and hooks that write down what it hands back.
class LoneBattle : public gametest::GamePartTest
{
protected:
    void SetUp() override
    {
        GamePartTest::SetUp();
        newBattle();
    }

    // A battle of its own for each case; the one before is dropped with its tweens still running.
    void newBattle()
    {
        handedBack.clear();
        battle = rt::make<Battle>(Battle::Hooks{
            .firstMatchMade = [this] { return firstMatch; },
            .progress = [this] { return progress; },
            .advance =
                [this](double amount)
            {
                progress = std::min(1.0, progress + amount);
                handedBack.push_back("advance");
            },
            .areaCrossed = [this] { handedBack.push_back("area crossed"); },
            .heroArrives = [this](int32_t left)
            { handedBack.push_back("hero arrives, " + std::to_string(left) + " left"); },
            .heroFalls = [this](int32_t points)
            { handedBack.push_back("hero falls, worth " + std::to_string(points)); },
            .won = [this](int32_t bonus) { handedBack.push_back("won, bonus " + std::to_string(bonus)); },
        });
        battle->createMarks(scene());
        battle->createHero(scene());
        battle->createMonster(scene());
    }

    std::shared_ptr<Battle> battle;
    bool firstMatch = false;
    double progress = 0;
    std::vector<std::string> handedBack;
};

} // namespace

// One tick and the tweens it starts, from a field laid by hand; what the battle hands back to its
// owner, in order, and where it leaves the hero.
TEST_F(LoneBattle, HandsBackWhatItDecides)
{
    struct Case
    {
        const char* name;
        int32_t hero, monster; // ready, face to face; -1: none on the field
        int32_t heroHealth;    // 0: the table's hit points
        bool firstMatch;
        double progress;
        int32_t barrier;            // the health of a standing barrier; 0: none
        std::vector<int32_t> rolls; // the round's draws from 1 to 20, in order
        double seconds;             // stepped after the tick
        std::vector<std::string> handedBack;
        int32_t currentHero;
        bool heroReady;
        int32_t barrierAfter;
    };
    const Case cases[] = {
        {"the first hero waits for the first match", -1, -1, 0, false, 0, 0, {}, 1, {}, -1, false, 0},
        {"the first match brings him",
         -1,
         -1,
         0,
         true,
         0,
         0,
         {},
         0.55,
         {"hero arrives, 20 left"},
         0,
         true,
         0},
        {"with no monster he steps on", 0, -1, 0, true, 0.5, 0, {}, 1.05, {"advance"}, 0, true, 0},
        {"the last step crosses the area",
         0,
         -1,
         0,
         true,
         0.99,
         0,
         {},
         1.05,
         {"advance", "area crossed"},
         0,
         false,
         0},
        {"a standing barrier takes his blow, without a roll",
         5,
         -1,
         0,
         true,
         0.5,
         10,
         {},
         1.05,
         {},
         5,
         true,
         4},
        {"a fallen hero is worth his table hit points",
         0,
         3,
         1,
         true,
         0,
         0,
         {10, 10},
         1.6,
         {"hero falls, worth 400", "hero arrives, 19 left"},
         1,
         true,
         0},
        {"the last hero's fall wins",
         19,
         36,
         1,
         true,
         0,
         0,
         {1, 20},
         1.1,
         {"hero falls, worth 15200", "won, bonus 10000"},
         19,
         false,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        newBattle();
        if (c.hero >= 0)
        {
            faceOff(*battle, c.hero, std::max(c.monster, 0));
            if (c.heroHealth > 0)
                battle->heroHealth = c.heroHealth;
            if (c.monster < 0)
            {
                battle->currentMonster = -1;
                battle->thisMonster.reset();
            }
        }
        firstMatch = c.firstMatch;
        progress = c.progress;
        std::shared_ptr<Barrier> wall;
        if (c.barrier > 0)
        {
            wall = rt::make<Barrier>();
            wall->revive();
            wall->health = c.barrier;
            battle->barrier = wall;
        }
        nextRolls(c.rolls);
        battle->doCombat(Battle::TIME_BETWEEN_FIGHT);
        seconds(c.seconds);
        EXPECT_EQ(handedBack, c.handedBack);
        EXPECT_EQ(battle->currentHero, c.currentHero);
        EXPECT_EQ(battle->heroReady, c.heroReady);
        if (wall)
        {
            EXPECT_EQ(wall->health, c.barrierAfter);
        }
    }
}

// A blow still on its way when the battle is dropped lands on nothing and hands nothing back.
TEST_F(LoneBattle, ABlowInFlightOutlivesNoBattle)
{
    faceOff(*battle, 0, 3);
    battle->heroHealth = 1;
    nextRolls({10, 10});
    battle->doCombat(Battle::TIME_BETWEEN_FIGHT);
    std::weak_ptr<Battle> gone = battle;
    battle.reset();
    EXPECT_TRUE(gone.expired());
    seconds(1.6);
    EXPECT_TRUE(handedBack.empty());
    EXPECT_TRUE(sounds.empty());
}
