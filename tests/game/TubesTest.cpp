/*
 * Checks how credits for cleared runs fill the monster tubes, and how the tubes, the queue strip
 * and the short-lived effects show the result. The tests call startPlay() first, then drive
 * PlayState directly through addToTubes, spawnPop and spawnJuice or by writing its monster queue.
 * Most read the outcome straight back without running a frame; only effect lifetimes and the queue
 * strip need seconds() or step(). Expected liquid heights come from pixels rather than from the
 * stored fill, so painting and bookkeeping are checked separately.
 */
#include "support/PlayFixture.h"

#include "source/Counts.h"
#include "source/FloatingNumber.h"
#include "source/Juice.h"
#include "source/MonsterQueue.h"
#include "source/Pop.h"
#include "source/Tube.h"

#include "displaykit/display/BitmapData.h"

using gametest::PlayFixture;

namespace
{

class Tubes : public PlayFixture
{
protected:
    // Rows of the liquid canvas painted, counted from the bottom.
    static int32_t liquidRows(const Tube& tube)
    {
        // Samples column 0 only and stops at the first pixel that is not opaque white, so a gap in
        // the liquid would end the count early.
        auto pixels = tube.fill->get_pixels();
        int32_t rows = 0;
        for (int32_t y = pixels->height() - 1; y >= 0 && pixels->getPixel32(0, y) == 0xFFFFFFFF; --y)
            ++rows;
        return rows;
    }
    // Lists live numbers in the group's member order, which is not necessarily the order they
    // appeared in.
    std::vector<std::string> floatingTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& number : *play->floatingNumbers->members)
            if (number->alive)
                texts.push_back(number->get_text());
        return texts;
    }
};

} // namespace

TEST_F(Tubes, GainsFollowLengthExtraRunsComboAndSpells)
{
    startPlay();
    struct Case
    {
        int32_t count, extra, combo;
        bool spell;
        int32_t points;
        const char* text;
    };
    // Points are 150 times the gain, fraction dropped: 3 pieces with 1 extra give 10% + 5% = 15%,
    // and 22.5 becomes 22. The combo multiplies the whole: 4 pieces with 2 extra at combo 3 give
    // (20% + 10%) * 3 = 90%, so 135.
    const std::vector<Case> cases = {
        {3, 0, 1, false, 15, "10%"}, {5, 0, 1, false, 75, "50%"},  {3, 1, 1, false, 22, "15%"},
        {3, 0, 2, false, 30, "20%"}, {4, 2, 3, false, 135, "90%"}, {1, 0, 1, true, 15, "10%"},
        {1, 0, 2, true, 30, "20%"},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.text);
        const int32_t before = play->score;
        play->combo = k.combo;
        // The same monster keeps tube 0 through all the cases, so without this reset the gains
        // would add up and overflow.
        play->tubes[0]->set_fillAmount(0);
        play->addToTubes(40, 60, 2, k.count, k.extra, k.spell);
        EXPECT_EQ(play->score - before, k.points);
        EXPECT_EQ(floatingTexts().back(), k.text);
    }
}

TEST_F(Tubes, FirstCreditTakesTheLeftmostFreeTube)
{
    startPlay();
    play->addToTubes(8, 99, 3, 3, 0);
    play->addToTubes(8, 99, 1, 3, 0);
    play->addToTubes(8, 99, 3, 4, 0);
    EXPECT_EQ(play->tubes[0]->get_whichMonster(), 3);
    EXPECT_EQ(play->tubes[1]->get_whichMonster(), 1);
    EXPECT_EQ(play->tubes[2]->get_whichMonster(), -1);
    // Runs of 3 and 4 add 0.1 + 0.2; the second credit for monster 3 joins its tube instead of
    // taking another.
    EXPECT_DOUBLE_EQ(play->tubes[0]->get_fillAmount(), 0.3);
    EXPECT_TRUE(play->tubes[0]->portrait->visible);
    EXPECT_EQ(play->tubes[0]->portrait->animation->get_frameIndex(), 3);
    EXPECT_FALSE(play->tubes[2]->portrait->visible);
    // A juice drop flies from the run's first piece to the top of the tube's glass.
    int32_t drops = 0;
    // No frame has run yet, so the drops of all three credits are still alive.
    for (const auto& juice : *play->juices->members)
        drops += juice->alive ? 1 : 0;
    EXPECT_EQ(drops, 3);
    seconds(0.4);
    for (const auto& juice : *play->juices->members)
        EXPECT_FALSE(juice->alive);
}

TEST_F(Tubes, AMonsterWithoutATubeGetsNothing)
{
    startPlay();
    for (int32_t id = 0; id < 6; ++id)
        play->addToTubes(8, 99, id, 3, 0);
    // Taken after six different monsters have claimed the tubes, so only the seventh monster's
    // credit could change them.
    const int32_t score = play->score;
    const size_t numbers = floatingTexts().size();
    play->addToTubes(8, 99, 20, 8, 0);
    EXPECT_EQ(play->score, score);
    EXPECT_EQ(floatingTexts().size(), numbers);
}

TEST_F(Tubes, OverflowQueuesOneMonsterPerCredit)
{
    startPlay();
    auto& tube = *play->tubes[0];
    play->addToTubes(8, 99, 5, 6, 0); // exactly full
    EXPECT_EQ(play->battle->monsterQueue, std::vector<int32_t>{5});
    EXPECT_EQ(tube.get_fillAmount(), 0);
    EXPECT_EQ(liquidRows(tube), 2); // the two-pixel base
    EXPECT_TRUE(tube.spawn->alive);
    EXPECT_EQ((*Counts::counts)["monsters_spawned"], 1);

    tube.set_fillAmount(0.5);
    play->addToTubes(8, 99, 5, 8, 0); // 0.5 + 2.6: one monster, the tube stays full
    EXPECT_EQ(play->battle->monsterQueue, (std::vector<int32_t>{5, 5}));
    // 3.1 less the one queued monster leaves 2.1, which is clamped to 1; the rest is lost.
    EXPECT_EQ(tube.get_fillAmount(), 1);
    EXPECT_EQ(liquidRows(tube), 11);
    play->addToTubes(8, 99, 5, 3, 0); // the full tube queues at its next credit
    EXPECT_EQ(play->battle->monsterQueue, (std::vector<int32_t>{5, 5, 5}));
    // 1 + 0.1 - 1 carries a rounding error, hence the tolerance.
    EXPECT_NEAR(tube.get_fillAmount(), 0.1, 1e-12);
    EXPECT_EQ(liquidRows(tube), 2); // repainted from empty: floor(0.9 + 2)

    // The spawn effect plays 15 frames at 12 per second, then goes.
    seconds(1.3);
    // 15 / 12 = 1.25 s, just inside the 1.3 s run.
    EXPECT_FALSE(tube.spawn->alive);
}

TEST_F(Tubes, FillSetterClampsAndPaintsFromTheBottom)
{
    startPlay();
    auto& tube = *play->tubes[2];
    tube.set_whichMonster(4);
    EXPECT_EQ(liquidRows(tube), 2);
    struct Case
    {
        double amount, stored;
        int32_t rows;
    };
    // Rows are floor(amount * 9 + 2): 0.5 gives 6.5, so 6. Going from 1.7 down to 0.2 also shows
    // that old liquid is cleared.
    for (const Case& k : std::vector<Case>{{0.5, 0.5, 6}, {1.7, 1, 11}, {0.2, 0.2, 3}, {-3, 0, 2}})
    {
        EXPECT_EQ(tube.set_fillAmount(k.amount), k.stored);
        EXPECT_EQ(liquidRows(tube), k.rows) << k.amount;
    }
    tube.set_fillAmount(0.5);
    tube.set_whichMonster(-1);
    EXPECT_EQ(liquidRows(tube), 0);
    EXPECT_FALSE(tube.fill->visible);
    EXPECT_EQ(tube.get_fillAmount(), 0.5); // freeing leaves the fill to the area change
}

TEST_F(Tubes, PartsStandRelativeToTheTube)
{
    startPlay();
    const auto& tube = *play->tubes[1];
    EXPECT_EQ(tube.portrait->get_x(), 38);
    EXPECT_EQ(tube.portrait->get_y(), 2);
    EXPECT_EQ(tube.tube->get_y(), 10);
    EXPECT_EQ(tube.fill->get_x(), 40);
    // The 11 equals the rows of a full tube.
    EXPECT_EQ(tube.fill->get_y(), 14); // 10 + 16 - 1 - 11
    EXPECT_EQ(tube.spawn->get_x(), 38);
}

TEST_F(Tubes, QueueStripShowsTheFirstTwentyMonsters)
{
    startPlay();
    for (int32_t i = 0; i < 25; ++i)
        play->battle->monsterQueue.push_back(i % 2 == 0 ? 0 : 1); // spider 23282a, snake a3ce27
    step();
    // Fetched once and read again after the queue is cleared, so the strip must be repainted in
    // this same bitmap.
    auto pixels = play->queueDisp->get_pixels();
    // 20 squares, each two pixels wide with a one-pixel gap: square n starts at x = 3n.
    ASSERT_EQ(pixels->width(), 60);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0xFF23282Au);
    EXPECT_EQ(pixels->getPixel32(1, 1), 0xFF23282Au);
    EXPECT_EQ(pixels->getPixel32(2, 0), 0u);
    EXPECT_EQ(pixels->getPixel32(3, 0), 0xFFA3CE27u);
    EXPECT_EQ(pixels->getPixel32(57, 0), 0xFFA3CE27u); // square 19
    EXPECT_EQ(pixels->getPixel32(59, 0), 0u);
    play->battle->monsterQueue.clear();
    step();
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
}

TEST_F(Tubes, PopsAndJuiceAreReusedAndKillThemselves)
{
    startPlay();
    play->spawnPop(8, 99);
    play->spawnPop(18, 99);
    ASSERT_EQ(play->pops->get_length(), 2);
    auto first = play->pops->members->at(0);
    EXPECT_EQ(first->get_x(), 8);
    EXPECT_EQ(first->animation->get_frameIndex(), 4);
    // A pop lasts 5 / 12 = 0.42 s, so the first two are still playing here. After 0.3 s more they
    // are dead while the third is not.
    seconds(0.25);
    play->spawnPop(28, 99); // both busy: a third is made
    EXPECT_EQ(play->pops->get_length(), 3);
    seconds(0.3); // 5 frames at 12 per second, then killed
    EXPECT_FALSE(first->alive);
    play->spawnPop(38, 99);
    EXPECT_EQ(play->pops->get_length(), 3); // a dead pop is reused
    EXPECT_EQ(first->get_x(), 38);

    play->spawnJuice(40, 40, "not a colour", 40, 40);
    auto juice = play->juices->members->at(0);
    // An unknown colour name falls back to 0 instead of failing.
    EXPECT_EQ(juice->get_color(), 0);
    EXPECT_EQ(juice->get_x(), 36);
    seconds(0.3);
    EXPECT_TRUE(juice->alive); // even aimed at itself it waits for its 0.33 s
    seconds(0.1);
    EXPECT_FALSE(juice->alive);
}
