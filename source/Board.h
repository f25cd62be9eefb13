#pragma once
#include "pxl/group/PxTypedGroup.h"

#include "source/Block.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The 8 by 8 board of monster pieces: which piece stands in which cell, the runs of three or more,
// the pieces that fall into holes and the columns that close up, and the new pieces that fill the
// board. It moves and marks pieces; the play state decides when, plays the tweens between the
// steps and scores what a search finds.
//
// Cell (c, r): columns 0..7 from the left, rows 0..7 from the bottom; the piece of a cell stands
// at x = SPAWNX + 10c, y = SPAWNY - 10r. The board keeps a cell index in step with the sprites: a
// live piece enters its cell when it comes to rest exactly on the cell's coordinates and leaves it
// as soon as it moves off them or is removed, so a piece between cells (falling, sliding, swapping)
// is in none. Pieces therefore move only through the board (moveTo, remove, stepSwap and the step
// functions below); a sprite moved behind its back would leave the index stale.
class Board
{
public:
    static constexpr int32_t SPAWNX = 8;
    static constexpr int32_t SPAWNY = 99;
    static constexpr int32_t SIZE = 8;
    // The kind of a potion piece while matching.
    static constexpr int32_t POTION_KIND = -99;

    // One run found by a search (or one piece struck by a spell). Holds plain values, so a list of
    // records owns nothing that needs giving back.
    struct MatchRecord
    {
        bool potion = false;
        int32_t whichMonster = 0;
        double sourceX = 0;
        double sourceY = 0;
        int32_t count = 0;
        bool skull = false;
    };

    // Every piece ever made; killed pieces are recycled. The owner adds it to its scene.
    std::shared_ptr<pxl::PxTypedGroup<Block>> blocks;

    // An empty board with its group.
    Board();

    static double cellX(int32_t column) { return SPAWNX + 10.0 * column; }
    static double cellY(int32_t row) { return SPAWNY - 10.0 * row; }
    // The kind a piece matches by: POTION_KIND for a potion, else its frame.
    static int32_t kindOf(const Block& block);
    // Gives the piece a kind as kindOf reads it: a potion, a skull (its frame) or a monster frame.
    static void setKind(Block& block, int32_t kind);

    // --- finding pieces
    // The piece in the cell, or null (also for a cell off the board).
    std::shared_ptr<Block> at(int32_t column, int32_t row) const;
    // The piece in the cell whose coordinates are exactly (X, Y); null anywhere else.
    std::shared_ptr<Block> findBlock(double X, double Y) const;
    // The column (row) whose x (y) is exactly the value, or -1.
    static int32_t columnAt(double X);
    static int32_t rowAt(double Y);
    // The live piece with this ID, or null.
    std::shared_ptr<Block> blockWithID(int32_t id) const;
    // Pieces in the 3 by 3 square around the cell, the cell's own included.
    int32_t countNeighbors(int32_t column, int32_t row) const;
    // Whether a piece stands, not falling, in the cell below (X, Y).
    bool hasNeighborBelow(double X, double Y) const;
    template <typename F> void forLiveBlocks(F f) const
    {
        for (const auto& block : *blocks->members)
            if (block && block->alive)
                f(block);
    }

    // --- moving pieces
    // Puts the piece at (X, Y): it leaves its cell and, when live, lands in the cell at exactly
    // those coordinates if that cell is free.
    void moveTo(const std::shared_ptr<Block>& block, double X, double Y);
    // Ends the piece and empties its cell.
    void remove(const std::shared_ptr<Block>& block);
    // A swap under way (progress 0 to 1): each piece moves in a straight line from its own start
    // towards the other's. Both leave their cells before either lands, so they never meet in one.
    void stepSwap(const std::shared_ptr<Block>& first, const std::shared_ptr<Block>& second, double firstX,
                  double firstY, double secondX, double secondY, double progress);

    // --- new pieces
    // Null when the array is empty or 21 picks in a row were excluded.
    static std::optional<int32_t> getFromArrayWithExclusions(const std::vector<int32_t>& array,
                                                             const std::vector<int32_t>* exclusions);
    // The first board: a piece of a random kind in every cell, no run among them, each lifted one
    // screen above its cell to drop in.
    void buildGrid(const std::vector<int32_t>& kinds);
    // A new piece, marked new, in every empty cell, no run among the new ones.
    void fillHoles(const std::vector<int32_t>& kinds);
    // Rerolls new pieces that would make the third or further piece of a line of equal kinds.
    void fixPreMatches(const std::vector<int32_t>& kinds);
    // The new pieces: one screen above their cells, on their way down (progress 0 to 1), and
    // landed in their cells, no longer new.
    void liftNew();
    void dropNew(double progress);
    void landNew();
    // A new, invisible and shrunk column of eight pieces in column 0.
    std::vector<std::shared_ptr<Block>> newColumn(const std::vector<int32_t>& kinds);

    // --- matching
    // Marks every run of three or more (rows first, then columns) and gives one record per run.
    std::vector<MatchRecord> search();
    int32_t countMatches(double X, double Y, int32_t kind, int32_t dirX = 0, int32_t dirY = 0,
                         int32_t count = 0);
    void shrinkMatches(double value);
    // Ends the matched pieces: a piece in two runs at once becomes a potion, the others go.
    void removeMatches();
    // A piece struck by a spell: marked matched like a run's piece, and recorded as a run of one.
    static MatchRecord strike(Block& block);

    // --- gravity and closing columns
    // Marks every piece without support below it as falling; false when none falls.
    bool markFalling();
    void stepFalling(double offset);
    void landFalling();
    // The rightmost column with an empty bottom cell, or -1.
    int32_t emptyColumn() const;
    // Marks every piece left of the column's x to slide one column right.
    void markShifting(double gapX);
    void stepShifting(double offset);
    void landShifting();

private:
    // The record of a run of `count` pieces from this one.
    static MatchRecord recordOf(const Block& first, int32_t count);

    // The piece of each cell, row by row from the bottom.
    std::array<std::shared_ptr<Block>, SIZE * SIZE> cells_{};

    // Empties the cell that holds the piece, if any.
    void leave(const Block& block);
    // Puts a live piece standing exactly on a free cell's coordinates into that cell.
    void land(const std::shared_ptr<Block>& block);
    // Moves every member the test picks: all leave their cells, then each is placed and lands, so
    // pieces moving into each other's cells (a falling stack, a sliding row) never meet in one.
    template <typename Pick, typename Place> void moveEach(Pick pick, Place place);
};
