#include "support/GamePartFixture.h"
#include "support/PlayFixture.h"

#include "source/ComboDisplay.h"
#include "source/Counts.h"
#include "source/FloatingNumber.h"
#include "source/Tube.h"

#include "pxl/PxState.h"
#include "support/PooledObjects.h"
#include "support/TestPlayer.h"

#include <algorithm>

using gametest::PlayFixture;

namespace
{

// A board of four filler kinds laid so that no line holds two equal neighbours, and no shift of
// whole columns by a few cells makes three in a line either.
std::vector<std::string> filler()
{
    static const char kinds[] = "wxyz";
    std::vector<std::string> rows(8, std::string(8, ' '));
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
            rows[static_cast<size_t>(7 - r)][static_cast<size_t>(c)] = kinds[(c + 2 * r) % 4];
    return rows;
}

// Puts `text` into row r (0 the bottom) from column c on.
void put(std::vector<std::string>& rows, int32_t c, int32_t r, const std::string& text)
{
    rows[static_cast<size_t>(7 - r)].replace(static_cast<size_t>(c), text.size(), text);
}

// Puts `text` into column c from row r upwards.
void putUp(std::vector<std::string>& rows, int32_t c, int32_t r, const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        rows[static_cast<size_t>(7 - r - static_cast<int32_t>(i))][static_cast<size_t>(c)] = text[i];
}

bool hasTriple(const std::vector<std::string>& rows)
{
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
        {
            const char k = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (k == '.')
                continue;
            if (c <= 5 && rows[static_cast<size_t>(r)][static_cast<size_t>(c + 1)] == k &&
                rows[static_cast<size_t>(r)][static_cast<size_t>(c + 2)] == k)
                return true;
            if (r <= 5 && rows[static_cast<size_t>(r + 1)][static_cast<size_t>(c)] == k &&
                rows[static_cast<size_t>(r + 2)][static_cast<size_t>(c)] == k)
                return true;
        }
    return false;
}

int32_t livePotions(const PlayState& play)
{
    int32_t n = 0;
    for (const auto& block : *play.board->blocks->members)
        if (block->alive && block->get_isPotion())
            ++n;
    return n;
}

class BoardPlay : public PlayFixture
{
};

class FreshBoard : public PlayFixture, public ::testing::WithParamInterface<int32_t>
{
};

} // namespace

TEST_P(FreshBoard, LandsWithoutThreeInALineAndWithSixtyFourDistinctIds)
{
    startPlay(GetParam());
    const auto rows = board();
    EXPECT_FALSE(hasTriple(rows));
    for (const auto& row : rows)
        EXPECT_EQ(row.find_first_not_of("abcd"), std::string::npos) << row; // area 0's kinds, no hole
    std::vector<int32_t> ids;
    for (const auto& block : *play->board->blocks->members)
        ids.push_back(block->ID);
    std::sort(ids.begin(), ids.end());
    for (int32_t i = 0; i < 64; ++i)
        EXPECT_EQ(ids[static_cast<size_t>(i)], i);
    // The opening board is not searched: nothing scored, no move under way.
    EXPECT_EQ(play->score, 0);
    EXPECT_FALSE(play->swapping);
    EXPECT_FALSE(play->firstMatch);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreshBoard, ::testing::Values(1, 42, 777, 2024, 99999));

TEST_F(BoardPlay, ParksTheFirstBoardAboveTheScreenUntilTheFadeEnds)
{
    start();
    Globals::initGame();
    pxl::PxG::switchState(rt::make<PlayState>());
    step();
    play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
    ASSERT_TRUE(play);
    for (const auto& block : *play->board->blocks->members)
    {
        EXPECT_TRUE(block->isNew);
        EXPECT_EQ(block->get_x(), PlayState::cellX(block->ID % 8));
        EXPECT_EQ(block->get_y(), PlayState::cellY(block->ID / 8) - 120);
    }
    EXPECT_TRUE(play->changingEnv);
    seconds(0.9);
    EXPECT_FALSE(play->ready);
    EXPECT_EQ(play->board->blocks->members->at(0)->get_y(), 99 - 120);
    seconds(0.2 + 0.66);
    EXPECT_TRUE(play->ready);
    EXPECT_FALSE(play->changingEnv);
    EXPECT_EQ(play->board->blocks->members->at(0)->get_y(), 99);
}

TEST_F(BoardPlay, LookUpsByPosition)
{
    startPlay();
    auto rows = filler();
    put(rows, 4, 4, ".");
    lay(rows);
    EXPECT_EQ(play->board->findBlock(8, 99)->ID, 0);
    EXPECT_EQ(play->board->findBlock(8.5, 99), nullptr);
    EXPECT_EQ(play->board->findBlock(PlayState::cellX(4), PlayState::cellY(4)), nullptr);
    struct Case
    {
        int32_t c, r, expected;
    };
    for (const Case& k : std::vector<Case>{{0, 0, 4}, {7, 7, 4}, {0, 3, 6}, {3, 3, 8}, {4, 4, 8}, {1, 1, 9}})
        EXPECT_EQ(play->board->countNeighbors(k.c, k.r), k.expected) << k.c << "," << k.r;
    EXPECT_FALSE(play->board->hasNeighborBelow(8, 99));                                    // row 0
    EXPECT_TRUE(play->board->hasNeighborBelow(8, 89));                                     // (0,1)
    EXPECT_FALSE(play->board->hasNeighborBelow(PlayState::cellX(4), PlayState::cellY(5))); // over the hole
    at(0, 0)->set_falling(true);
    EXPECT_FALSE(play->board->hasNeighborBelow(8, 89)); // a falling piece gives no support
}

// The cell index follows the pieces: a piece leaves its cell as soon as it is off the cell's
// coordinates and is in a cell again when it stands exactly on one that is free; swapped pieces
// both leave before either lands, so even a swap done in one step ends with each in the other's
// cell; a removed piece leaves its cell.
TEST_F(BoardPlay, TheCellIndexFollowsThePieces)
{
    startPlay();
    lay(filler());
    Board& board = *play->board;
    const double x = PlayState::cellX(2), upper = PlayState::cellY(3), lower = PlayState::cellY(2);
    auto piece = at(2, 3);
    auto below = at(2, 2);
    board.moveTo(piece, x + 0.5, upper);
    EXPECT_EQ(at(2, 3), nullptr);
    board.moveTo(piece, x, lower); // a held cell keeps its piece
    EXPECT_EQ(at(2, 2), below);
    board.moveTo(piece, x, upper);
    EXPECT_EQ(at(2, 3), piece);

    board.stepSwap(piece, below, x, upper, x, lower, 0.5);
    EXPECT_EQ(at(2, 3), nullptr);
    EXPECT_EQ(at(2, 2), nullptr);
    board.stepSwap(piece, below, x, upper, x, lower, 1);
    EXPECT_EQ(at(2, 2), piece);
    EXPECT_EQ(at(2, 3), below);
    board.stepSwap(piece, below, x, lower, x, upper, 1);
    EXPECT_EQ(at(2, 3), piece);
    EXPECT_EQ(at(2, 2), below);
    EXPECT_EQ(testsupport::cellIndexFault(board), "");

    board.remove(piece);
    EXPECT_EQ(at(2, 3), nullptr);
    for (const auto& [c, r] : std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {8, 0}, {0, -1}, {0, 8}})
        EXPECT_EQ(board.at(c, r), nullptr) << c << "," << r;
}

TEST_F(BoardPlay, PicksWithExclusions)
{
    startPlay();
    const std::vector<int32_t> kinds{4, 5};
    const std::vector<int32_t> all{4, 5};
    const std::vector<int32_t> five{5};
    EXPECT_EQ(play->board->getFromArrayWithExclusions({}, nullptr), std::nullopt);
    EXPECT_EQ(play->board->getFromArrayWithExclusions(kinds, &all), std::nullopt);
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(play->board->getFromArrayWithExclusions(kinds, &five), 4);
    // Every excluded pick is a draw: all excluded costs 21 picks.
    pxl::PxRandom twin(77);
    pxl::PxG::random->set_initialSeed(77);
    play->board->getFromArrayWithExclusions(kinds, &all);
    for (int32_t i = 0; i < 21; ++i)
        twin.getObject(kinds);
    EXPECT_EQ(pxl::PxG::random->int_(0, 1000000), twin.int_(0, 1000000));
}

// With an area of one kind every new piece is that kind, so rerolls are plain to see: a rerolled
// piece finds no other kind and shows frame 0.
TEST_F(BoardPlay, RefillRerollsOnlyNewPiecesThatCompleteALine)
{
    startPlay();
    play->thisEnvironment->monsters = {"snake"}; // kind 'b'
    auto rows = filler();
    put(rows, 0, 0, "bb."); // a new third b after two old ones: rerolled
    put(rows, 0, 2, ".bb"); // a new b before two old ones: kept
    lay(rows);
    std::map<int32_t, int32_t> frames;
    for (const auto& block : *play->board->blocks->members)
        if (block->alive)
            frames[block->ID] = block->animation->get_frameIndex();
    play->swapping = true;
    play->fillWithNewBlocks();
    auto newAt = [&](int32_t c, int32_t r) -> std::shared_ptr<Block>
    {
        for (const auto& block : *play->board->blocks->members)
            if (block->alive && block->isNew && block->get_x() == PlayState::cellX(c) &&
                block->baseY == PlayState::cellY(r))
                return block;
        return nullptr;
    };
    ASSERT_TRUE(newAt(2, 0) && newAt(0, 2));
    EXPECT_EQ(newAt(2, 0)->animation->get_frameIndex(), 0);
    EXPECT_EQ(newAt(0, 2)->animation->get_frameIndex(), 1);
    int32_t fresh = 0;
    for (const auto& block : *play->board->blocks->members)
    {
        fresh += block->isNew ? 1 : 0;
        if (!block->isNew)
        {
            EXPECT_EQ(block->animation->get_frameIndex(), frames.at(block->ID)) << block->ID;
        }
    }
    EXPECT_EQ(fresh, 2);
    EXPECT_EQ(play->board->blocks->get_length(), 64); // reused, never made
    // They drop in from a screen above in 0.66 s; the new line b b b is then matched like a move.
    auto dropping = newAt(0, 2);
    EXPECT_EQ(dropping->get_y(), PlayState::cellY(2) - 120);
    seconds(0.3);
    EXPECT_GT(dropping->get_y(), PlayState::cellY(2) - 120);
    EXPECT_LT(dropping->get_y(), PlayState::cellY(2));
    seconds(0.4);
    EXPECT_FALSE(dropping->isNew);
    EXPECT_EQ(play->score, 15);
    settle();
}

// Credits of one search, from hand-laid boards.
struct ShapeCase
{
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> rowRuns; // (column, row) of each letter string below
    std::vector<std::string> rowTexts;
    std::vector<std::pair<int32_t, int32_t>> colRuns;
    std::vector<std::string> colTexts;
    int32_t score;
    int32_t potionsAfter; // live potions once the shrink has ended
    bool matchedPotion;
};

class Shapes : public PlayFixture, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(Shapes, AreCreditedInFull)
{
    const ShapeCase& k = GetParam();
    startPlay();
    auto rows = filler();
    for (size_t i = 0; i < k.rowRuns.size(); ++i)
        put(rows, k.rowRuns[i].first, k.rowRuns[i].second, k.rowTexts[i]);
    for (size_t i = 0; i < k.colRuns.size(); ++i)
        putUp(rows, k.colRuns[i].first, k.colRuns[i].second, k.colTexts[i]);
    lay(rows);
    play->findMatches();
    EXPECT_EQ(play->score, k.score);
    EXPECT_EQ(play->matchedPotion, k.matchedPotion);
    seconds(0.4);
    EXPECT_EQ(livePotions(*play), k.potionsAfter);
    settle();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Shapes,
    ::testing::Values(
        // Two runs in one search: each monster run gains 0.05 more (15% -> 22 points each).
        ShapeCase{"L", {{0, 0}}, {"aaa"}, {{0, 1}}, {"aa"}, 44, 1, false},
        ShapeCase{"T", {{0, 2}}, {"aaa"}, {{1, 0}}, {"aa"}, 44, 1, false},
        ShapeCase{"RowOverAPair", {{0, 1}}, {"aaa"}, {{1, 0}}, {"a"}, 15, 0, false},
        ShapeCase{"Cross", {{0, 1}}, {"aaa"}, {{1, 0}, {1, 2}}, {"a", "a"}, 44, 1, false},
        ShapeCase{"TwoRunsSideBySide", {{0, 0}}, {"aaabbb"}, {}, {}, 44, 0, false},
        ShapeCase{"PotionEndsAMonsterRun", {{0, 0}}, {"aaaP"}, {}, {}, 15, 1, false},
        ShapeCase{"PotionsAreNoMonsterRun", {{0, 0}}, {"PPa"}, {}, {}, 0, 2, false},
        ShapeCase{"ThreePotions", {{0, 0}}, {"PPP"}, {}, {}, 30, 0, true},
        ShapeCase{"ThreeSkulls", {{0, 0}}, {"SSS"}, {}, {}, 6, 0, false},
        // A crossing of skulls is removed like the rest, not turned into a potion.
        ShapeCase{"SkullL", {{0, 0}}, {"SSS"}, {{0, 1}}, {"SS"}, 12, 0, false},
        // Potion and skull runs do not raise the extra gain of the monster run.
        ShapeCase{"MonsterPotionSkull",
                  {{0, 0}, {0, 2}, {0, 4}},
                  {"aaa", "PPP", "SSS"},
                  {},
                  {},
                  15 + 30 + 6,
                  0,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LengthCase
{
    int32_t length;
    int32_t points;
    const char* text;
};

class RunLengths : public PlayFixture, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(RunLengths, GainTubeScoreAndText)
{
    const LengthCase& k = GetParam();
    startPlay();
    auto rows = filler();
    put(rows, 0, 0, std::string(static_cast<size_t>(k.length), 'a'));
    lay(rows);
    play->findMatches();
    EXPECT_EQ(play->score, k.points);
    EXPECT_EQ(play->tubes[0]->get_whichMonster(), 0);
    bool shown = false;
    for (const auto& number : *play->floatingNumbers->members)
        shown = shown || (number->alive && number->get_text() == k.text);
    EXPECT_TRUE(shown) << k.text;
    // The run's first piece is its leftmost; its text starts at (x - 4, y - 6).
    settle();
    // The row above fell into the gap; the top cells of those columns wait for the refill.
    const auto after = board();
    EXPECT_EQ(after[0].substr(0, static_cast<size_t>(k.length)),
              std::string(static_cast<size_t>(k.length), '.'));
    EXPECT_EQ(after[0].find_first_of('.', static_cast<size_t>(k.length)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lengths, RunLengths,
                         ::testing::Values(LengthCase{3, 15, "10%"}, LengthCase{4, 30, "20%"},
                                           LengthCase{5, 75, "50%"}, LengthCase{6, 150, "100%"},
                                           LengthCase{7, 255, "170%"}, LengthCase{8, 390, "260%"}));

TEST_F(BoardPlay, CascadeRaisesTheComboFromTheSecondSearch)
{
    startPlay();
    auto rows = filler();
    put(rows, 0, 0, "aaac");
    put(rows, 0, 1, "bcc");
    lay(rows);
    play->swapping = true;
    play->combo = 1;
    play->newCombo = true;
    play->findMatches();
    EXPECT_EQ(play->score, 15);
    EXPECT_EQ(play->combo, 1);
    EXPECT_FALSE(play->newCombo);
    // Shrink (0.33 s), one fall step (0.1 s), then the falling c c meet the c at column 3.
    seconds(0.5);
    EXPECT_EQ(play->combo, 2);
    EXPECT_EQ(play->comboDisp->get_text(), "*2");
    EXPECT_EQ(play->score, 15 + 30); // 20% at combo 2
    settle();
    EXPECT_EQ(play->combo, 1);
    EXPECT_TRUE(play->newCombo);
    EXPECT_EQ(play->score, 45);
    EXPECT_TRUE(play->firstMatch);
}

TEST_F(BoardPlay, StacksFallOneCellPerStepAndHolesWaitForTheRefill)
{
    startPlay();
    auto rows = filler();
    putUp(rows, 0, 0, "aaa");
    lay(rows);
    const int32_t above = at(0, 3)->ID;
    play->swapping = true;
    play->findMatches();
    seconds(0.45);
    EXPECT_GT(play->board->blockWithID(above)->get_y(), PlayState::cellY(3)); // on its way, one cell per step
    EXPECT_LT(play->board->blockWithID(above)->get_y(), PlayState::cellY(0));
    settle();
    EXPECT_EQ(play->board->blockWithID(above)->get_y(), PlayState::cellY(0));
    const auto after = board();
    for (int32_t r = 5; r < 8; ++r)
        EXPECT_EQ(after[static_cast<size_t>(7 - r)][0], '.');
}

TEST_F(BoardPlay, AnEmptiedColumnIsClosedFromTheLeftAndRegrown)
{
    startPlay();
    auto rows = filler();
    putUp(rows, 3, 0, "aaaaaaaa");
    lay(rows);
    play->swapping = true;
    play->findMatches();
    EXPECT_EQ(play->score, 390);
    EXPECT_EQ(play->battle->monsterQueue, std::vector<int32_t>{0});
    // Shrink 0.33 s, nothing falls, then columns 0..2 slide right by one in 0.33 s.
    seconds(0.33 + 0.36);
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(play->board->blockWithID(8 * r + c)->get_x(), PlayState::cellX(c + 1));
    // A new column grows in at the left edge from nothing in 0.33 s.
    for (int32_t r = 0; r < 8; ++r)
    {
        auto growing = at(0, r);
        ASSERT_TRUE(growing);
        EXPECT_LT(growing->scale->get_x(), 0.2);
    }
    seconds(0.3);
    for (int32_t r = 0; r < 8; ++r)
        EXPECT_GT(at(0, r)->get_alpha(), 0.8);
    settle();
}

TEST_F(BoardPlay, AnEmptiedColumnZeroIsReplacedWithoutAShift)
{
    startPlay();
    auto rows = filler();
    putUp(rows, 0, 0, "aaaaaaaa");
    lay(rows);
    play->swapping = true;
    play->findMatches();
    seconds(0.33 + 0.36);
    EXPECT_EQ(play->board->blockWithID(1)->get_x(), PlayState::cellX(1));
    for (int32_t r = 0; r < 8; ++r)
        EXPECT_TRUE(at(0, r));
    settle();
}

TEST_F(BoardPlay, SwapsOnlyNeighboursAndNeverTakesASwapBack)
{
    startPlay();
    lay(filler());
    const int32_t a = at(2, 2)->ID, right = at(3, 2)->ID, up = at(2, 3)->ID, diagonal = at(3, 3)->ID;
    EXPECT_FALSE(play->trySwap(a, a));
    EXPECT_FALSE(play->trySwap(-1, a));
    EXPECT_FALSE(play->trySwap(a, -1));
    EXPECT_FALSE(play->trySwap(a, diagonal));
    EXPECT_FALSE(play->trySwap(a, at(4, 2)->ID));
    EXPECT_FALSE(play->swapping);
    EXPECT_TRUE(play->trySwap(a, up));
    EXPECT_TRUE(play->swapping);
    seconds(0.4);
    EXPECT_FALSE(play->swapping); // no run: the move ended at once
    EXPECT_EQ(play->board->blockWithID(a)->get_y(), PlayState::cellY(3));
    EXPECT_EQ(play->board->blockWithID(up)->get_y(), PlayState::cellY(2));
    EXPECT_EQ(play->score, 0);
    EXPECT_EQ(play->combo, 1);
    EXPECT_FALSE(play->trySwap(a, right)); // no longer beside it
}

TEST_F(BoardPlay, APotionMoveOpensTheSpellChoiceOnlyWhenTheChainEnds)
{
    startPlay();
    auto rows = filler();
    put(rows, 0, 0, "PPaP"); // swapping the a with the P to its right makes P P P
    lay(rows);
    ASSERT_TRUE(play->trySwap(at(2, 0)->ID, at(3, 0)->ID));
    seconds(0.4);
    EXPECT_TRUE(play->matchedPotion);
    EXPECT_FALSE(play->castingSpell);
    EXPECT_EQ(play->score, 30);
    settle();
    EXPECT_EQ((*Counts::counts)["spells_cast"], 1);
}

// Every move takes pooled points and rectangles (runs, falls, drops on their way to the tubes,
// floating numbers, monsters sent into the fight); after 300 moves, once the game is left, each
// one is back. Games that end on the way are left and a new one begun.
TEST_F(BoardPlay, ThreeHundredMovesGiveBackEveryPooledObject)
{
    startPlay(555);
    auto newGame = [this]
    {
        Globals::initGame();
        pxl::PxG::switchState(rt::make<PlayState>());
        step();
        play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
        ASSERT_TRUE(play);
    };
    auto leave = [this]
    {
        play.reset();
        pxl::PxG::switchState(rt::make<pxl::PxState>());
        step();
    };
    // Plays until `count` moves were made; false when the moves did not come within the time.
    auto makeMoves = [&](int32_t count)
    {
        int32_t moves = 0;
        for (int32_t i = 0; i < 60 * 60 * 30 && moves < count && !HasFatalFailure(); ++i)
        {
            if (std::dynamic_pointer_cast<SpellChoice>(play->subState))
                chooseSpell(0);
            else if (play->subState) // the game is over
                newGame();
            else if (gametest::TestPlayer::idle(*play))
                if (const auto swap = gametest::TestPlayer::choose(gametest::TestPlayer::read(*play)))
                {
                    const auto [a, b] = gametest::TestPlayer::ids(*play, *swap);
                    moves += play->trySwap(a, b) ? 1 : 0;
                }
            step();
        }
        return moves == count;
    };
    // A first game brings the graphics and texts every game shares into their caches.
    ASSERT_TRUE(makeMoves(20));
    leave();
    const testsupport::PooledObjectsCheck before;
    newGame();
    ASSERT_TRUE(makeMoves(300));
    leave();
    before.expectBack("after 300 moves and the game left");
}

namespace
{

// The board on its own: 64 pieces in a bare scene, laid by hand.
class LoneBoard : public gametest::GamePartTest
{
protected:
    void SetUp() override
    {
        GamePartTest::SetUp();
        scene().add(board.blocks);
        board.buildGrid({0});
    }

    // A record as its kind's letter, its count and the cell of its first piece: "a3@0,0".
    static std::string shown(const Board::MatchRecord& m)
    {
        return std::string(1, gametest::letterOf(m.potion, m.skull, m.whichMonster)) +
               std::to_string(m.count) + "@" + std::to_string(Board::columnAt(m.sourceX)) + "," +
               std::to_string(Board::rowAt(m.sourceY));
    }

    Board board;
};

} // namespace

// The board's part of a move without the tweens between its steps: one search, the removal of what
// it matched, falls of one cell until every piece rests, and (where asked) the closing of the
// rightmost empty column.
TEST_F(LoneBoard, RunsGoAndThePiecesAboveFall)
{
    struct Case
    {
        const char* name;
        gametest::BoardRows before; // the lowest rows, top first
        std::vector<std::string> records;
        gametest::BoardRows after;
        bool close = false;
    };
    const Case cases[] = {
        {"a row of three", {"b.......", "aaac...."}, {"a3@0,0"}, {"b..c...."}},
        {"a column of three under a piece",
         {"c.......", "a.......", "a.......", "a......."},
         {"a3@0,0"},
         {"c......."}},
        {"a stack falls together",
         {"d.......", "c.......", "aaa....."},
         {"a3@0,0"},
         {"d.......", "c......."}},
        {"a piece in two runs becomes a potion",
         {".a......", ".a......", "aaa....."},
         {"a3@0,0", "a3@1,0"},
         {".P......"}},
        {"three potions", {"PPP....."}, {"P3@0,0"}, {}},
        {"three skulls", {"SSS....."}, {"S3@0,0"}, {}},
        {"a potion ends a monster run", {"aaaP...."}, {"a3@0,0"}, {"...P...."}},
        {"a run of five", {"aaaaab.."}, {"a5@0,0"}, {".....b.."}},
        {"two pairs make no run", {"bb......", "aab....."}, {}, {"bb......", "aab....."}},
        {"an emptied column closes from the left",
         {"..a.....", "..a.....", "wxazwxyz"},
         {"a3@2,0"},
         {".wxzwxyz"},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gametest::layBoard(board, c.before);
        std::vector<std::string> records;
        for (const auto& m : board.search())
            records.push_back(shown(m));
        EXPECT_EQ(records, c.records);
        board.removeMatches();
        while (board.markFalling())
        {
            board.stepFalling(10);
            board.landFalling();
        }
        if (c.close)
        {
            board.markShifting(Board::cellX(board.emptyColumn()));
            board.stepShifting(10);
            board.landShifting();
        }
        gametest::BoardRows after(8 - c.after.size(), std::string(8, '.'));
        after.insert(after.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(gametest::readBoard(board), after);
        EXPECT_EQ(testsupport::cellIndexFault(board), "");
    }
}

// What a spell does to a piece: strike marks it for removal as a run of one, and setKind gives it
// the kind kindOf reads back (how the shuffle deals kinds), whatever it was before.
TEST_F(LoneBoard, SpellsStrikeAndDealKinds)
{
    for (const char* piece : {"a", "P", "S"})
    {
        SCOPED_TRACE(piece);
        gametest::layBoard(board, {piece});
        const auto record = Board::strike(*board.at(0, 0));
        EXPECT_EQ(shown(record), std::string(piece) + "1@0,0");
        EXPECT_TRUE(board.at(0, 0)->isMatched);
        board.removeMatches();
        EXPECT_FALSE(board.at(0, 0));

        for (const int32_t kind : {2, Board::POTION_KIND, Block::SKULL_FRAME})
        {
            gametest::layBoard(board, {piece});
            Block& block = *board.at(0, 0);
            Board::setKind(block, kind);
            EXPECT_EQ(Board::kindOf(block), kind);
            EXPECT_EQ(block.get_isPotion(), kind == Board::POTION_KIND);
            EXPECT_EQ(block.get_skull(), kind == Block::SKULL_FRAME);
        }
    }
}
