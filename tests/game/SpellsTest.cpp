#include "support/PlayFixture.h"

#include "source/Counts.h"
#include "source/Sounds.h"
#include "source/Tube.h"

#include "pxl/PxCamera.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using gametest::PlayFixture;

namespace
{

class Spells : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        startPlay();
        Sounds::onPlay = [this](const std::string& name, double) { sounds.push_back(name); };
    }

    // The spell choice has closed over a board at rest: the cast runs with the board locked.
    void cast(int32_t spell)
    {
        play->castingSpell = true;
        play->returnFromSpellChoice(spell);
    }

    std::map<char, int32_t> census() const
    {
        std::map<char, int32_t> counts;
        for (const auto& row : board())
            for (char cell : row)
                ++counts[cell];
        return counts;
    }

    int32_t soundCount(const std::string& name) const
    {
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), name));
    }

    std::vector<std::string> sounds;
};

// Rows top first; no three in a line anywhere.
const std::vector<std::string> MIXED = {
    "abcdabcd", //
    "cdabcdab", //
    "abPdabcd", //
    "cdabSdab", //
    "abcdabcd", //
    "cdabcdab", //
    "abcdabPd", //
    "cdabcdSb", //
};

} // namespace

TEST_F(Spells, ShuffleMovesOnlyKindsTenTimesAndKeepsTheCensus)
{
    lay(MIXED);
    const auto before = census();
    std::map<int32_t, std::pair<double, double>> places;
    for (const auto& block : *play->board->blocks->members)
        places[block->ID] = {block->get_x(), block->get_y()};
    cast(0);
    EXPECT_EQ(Counts::counts->at("spells_cast"), 1);
    int32_t steps = 0;
    for (; play->castingSpell && steps < 120; ++steps)
    {
        step();
        for (const auto& block : *play->board->blocks->members)
            EXPECT_EQ(places[block->ID], std::make_pair(block->get_x(), block->get_y()));
        EXPECT_EQ(census(), before); // potions and skulls move like any kind
    }
    EXPECT_EQ(play->shuffleTimes, 10);
    EXPECT_NEAR(steps * STEP, 1.0, 0.2); // ten passes, 0.1 seconds apart give or take a step
    std::vector<std::string> boops;
    for (const auto& name : sounds)
        if (name.starts_with("boop_0"))
            boops.push_back(name);
    ASSERT_EQ(boops.size(), 10u);
    for (size_t i = 1; i < boops.size(); ++i)
        EXPECT_NE(boops[i], boops[i - 1]);
    settle();
}

TEST_F(Spells, RemovalTakesEveryPieceOfOneAreaKindAndCreditsEach)
{
    lay(MIXED);
    const auto before = census();
    const int32_t score = play->score;
    cast(1);
    EXPECT_FALSE(play->castingSpell); // handed back at once
    EXPECT_TRUE(play->swapping);
    int32_t marked = 0;
    int32_t kind = -1;
    for (const auto& block : *play->board->blocks->members)
        if (block->alive && block->isMatched)
        {
            ++marked;
            kind = block->animation->get_frameIndex();
        }
    ASSERT_GE(kind, 0);
    ASSERT_LE(kind, 3);
    const char letter = static_cast<char>('a' + kind);
    EXPECT_EQ(marked, before.at(letter));
    EXPECT_EQ(play->score, score + 15 * marked); // 0.1 of a tube and 15 points per piece
    EXPECT_EQ(soundCount("match"), marked);
    // More than ten pieces fill the kind's tube once: the monster joins the queue.
    ASSERT_GE(marked, 10);
    EXPECT_EQ(play->battle->monsterQueue, std::vector<int32_t>{kind});
    EXPECT_EQ(Counts::counts->at("monsters_spawned"), 1);
    settle();
}

TEST_F(Spells, MeteorsStrikeThreeSquaresAndResolveWhenTheThirdLands)
{
    lay(MIXED);
    cast(2);
    EXPECT_TRUE(play->castingSpell);
    // Every struck piece is marked at the cast; three squares of at most nine pieces each.
    int32_t marked = 0;
    for (const auto& block : *play->board->blocks->members)
        marked += block->alive && block->isMatched;
    EXPECT_GE(marked, 4);
    EXPECT_LE(marked, 27);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(play->sprMeteors[static_cast<size_t>(i)]->alive);

    const double landings[] = {1.0, 1.2, 1.4};
    double t = 0;
    for (int32_t i = 0; i < 3; ++i)
    {
        const auto& meteor = play->sprMeteors[static_cast<size_t>(i)];
        for (; meteor->alive && t < 3; t += STEP)
            step();
        EXPECT_NEAR(t, landings[i], 0.02) << i;
        EXPECT_TRUE(play->explosions[static_cast<size_t>(i)]->alive);
        EXPECT_DOUBLE_EQ(play->explosions[static_cast<size_t>(i)]->get_x(), meteor->targetX - 11);
        EXPECT_EQ(play->castingSpell, i < 2);
    }
    EXPECT_EQ(soundCount("meteor_impact_01"), 1);
    EXPECT_EQ(soundCount("meteor_impact_02"), 1);
    EXPECT_EQ(soundCount("meteor_impact_03"), 0);
    EXPECT_FALSE(play->castingSpell);
    EXPECT_TRUE(play->swapping);
    // One sound per record, and a piece in two squares has two records.
    EXPECT_GE(soundCount("match") + soundCount("potion") + soundCount("skull_crush"), marked);
    settle();
}

// A board with fewer than three crowded cells still hands back once its last meteor has landed.
TEST_F(Spells, FewerThanThreeTargetsStillUnlockTheBoard)
{
    std::vector<std::string> rows(8, std::string(8, '.'));
    rows[7] = "a.......";
    rows[6] = "b.......";
    rows[5] = "c.......";
    lay(rows);
    cast(2);
    EXPECT_TRUE(play->sprMeteors[0]->alive);
    EXPECT_TRUE(play->sprMeteors[1]->alive);
    EXPECT_FALSE(play->sprMeteors[2]->alive);
    seconds(1.25);
    EXPECT_FALSE(play->castingSpell);
    EXPECT_EQ(soundCount("match"), 6); // each of the three pieces lies in both squares
    settle();
    EXPECT_FALSE(play->swapping);

    // No crowded cell at all: nothing falls and the board is handed back at once.
    rows[5] = "........";
    lay(rows);
    cast(2);
    EXPECT_FALSE(play->castingSpell);
    EXPECT_FALSE(play->sprMeteors[0]->alive);
    settle();
}

TEST_F(Spells, MeteorFallsOntoItsCellAfterItsDelay)
{
    auto meteor = play->sprMeteors[0];
    int32_t landed = 0;
    meteor->start(78, 29, 0.4, [&landed] { ++landed; });
    EXPECT_TRUE(meteor->alive);
    EXPECT_DOUBLE_EQ(meteor->get_y(), 29 - 200);
    EXPECT_DOUBLE_EQ(meteor->scale->get_x(), 4);
    seconds(0.38);
    EXPECT_TRUE(meteor->alive);
    EXPECT_DOUBLE_EQ(meteor->get_y(), 29 - 200); // waits above the screen
    seconds(0.9);
    EXPECT_TRUE(meteor->alive);
    EXPECT_DOUBLE_EQ(meteor->get_x(), 78);
    EXPECT_LT(meteor->get_y(), -1);
    EXPECT_GT(meteor->scale->get_x(), 1);
    seconds(0.15);
    EXPECT_FALSE(meteor->alive);
    EXPECT_EQ(landed, 1);
    EXPECT_DOUBLE_EQ(meteor->get_y(), 29 - 30); // its bottom edge rests on the cell's top edge
    EXPECT_DOUBLE_EQ(meteor->scale->get_x(), 1);

    meteor->start(8, 99, 0, nullptr); // no callback: it simply lands
    seconds(1.05);
    EXPECT_FALSE(meteor->alive);
}

TEST_F(Spells, ExplosionPlaysItsNineAtlasFramesOnceAroundTheCell)
{
    auto explosion = play->explosions[0];
    EXPECT_FALSE(explosion->alive);
    explosion->start(8, 99);
    EXPECT_DOUBLE_EQ(explosion->get_x(), -3);
    EXPECT_DOUBLE_EQ(explosion->get_y(), 88);
    EXPECT_DOUBLE_EQ(explosion->get_width(), 32);
    EXPECT_DOUBLE_EQ(explosion->get_height(), 32);
    std::vector<std::string> shown;
    for (int32_t i = 0; i < 90 && explosion->alive; ++i)
    {
        const auto& name = explosion->get_frame()->name;
        if (name && (shown.empty() || shown.back() != *name))
            shown.push_back(*name);
        step();
    }
    EXPECT_FALSE(explosion->alive);
    ASSERT_EQ(shown.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(shown[i], "regularExplosion0" + std::to_string(i) + ".png");
    explosion->start(18, 99); // the same sprite serves the next cast
    EXPECT_TRUE(explosion->alive);
    EXPECT_EQ(explosion->get_frame()->name, "regularExplosion00.png");
}
