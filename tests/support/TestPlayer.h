#pragma once
#include "source/Block.h"
#include "source/PlayState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

// A small player for tests that play whole games: it reads the board of a play state the way a
// player sees it and picks a swap of two neighbouring pieces that makes a run of three or more.
namespace gametest
{

class TestPlayer
{
public:
    static constexpr int32_t EMPTY = -1000;

    // Kinds by cell, [column][row], rows from the bottom; EMPTY where no piece stands exactly in
    // the cell. Potions share one kind (PlayState::POTION_KIND), as they do when the board matches.
    using Board = std::array<std::array<int32_t, 8>, 8>;

    struct Swap
    {
        int32_t column = 0;
        int32_t row = 0;
        // The neighbour: to the right (horizontal) or above.
        bool horizontal = true;
        // What the swap makes: a run of potions, a piece in two runs at once (a new potion), or a
        // plain run.
        bool potionRun = false;
        bool cross = false;

        int32_t otherColumn() const { return horizontal ? column + 1 : column; }
        int32_t otherRow() const { return horizontal ? row : row + 1; }
    };

    // The board at rest and the player free to move: no move, spell or area change under way and
    // no screen open over the game.
    static bool idle(const PlayState& play)
    {
        return play.ready && !play.swapping && !play.castingSpell && !play.changingEnv && !play.doChangeEnv &&
               !play.subState;
    }

    static Board read(const PlayState& play)
    {
        Board board{};
        for (int32_t c = 0; c < 8; ++c)
            for (int32_t r = 0; r < 8; ++r)
            {
                auto block = play.board->findBlock(PlayState::cellX(c), PlayState::cellY(r));
                board[c][r] = block ? ::Board::kindOf(*block) : EMPTY;
            }
        return board;
    }

    // The best swap on the board, or nothing when no swap makes a run: a run of potions first
    // (it opens the spell choice), then a swap that makes a new potion, then the lowest plain run
    // (pieces falling into the gap shake up more of the board).
    static std::optional<Swap> choose(const Board& board)
    {
        std::optional<Swap> best;
        auto rank = [](const Swap& s) { return s.potionRun ? 2 : s.cross ? 1 : 0; };
        for (int32_t r = 0; r < 8; ++r)
            for (int32_t c = 0; c < 8; ++c)
                for (bool horizontal : {true, false})
                {
                    Swap swap{c, r, horizontal};
                    if (swap.otherColumn() > 7 || swap.otherRow() > 7)
                        continue;
                    if (!judge(board, swap))
                        continue;
                    if (!best || rank(swap) > rank(*best))
                        best = swap;
                }
        return best;
    }

    // The first swap in cell order (column by column from the left, rows from the bottom, each
    // cell's right neighbour before the one above) that makes a run; nothing when none does.
    static std::optional<Swap> first(const Board& board)
    {
        for (int32_t c = 0; c < 8; ++c)
            for (int32_t r = 0; r < 8; ++r)
                for (bool horizontal : {true, false})
                {
                    Swap swap{c, r, horizontal};
                    if (swap.otherColumn() <= 7 && swap.otherRow() <= 7 && judge(board, swap))
                        return swap;
                }
        return std::nullopt;
    }

    // The IDs of the two pieces a swap moves, as PlayState::trySwap takes them.
    static std::pair<int32_t, int32_t> ids(const PlayState& play, const Swap& swap)
    {
        return {play.board->findBlock(PlayState::cellX(swap.column), PlayState::cellY(swap.row))->ID,
                play.board->findBlock(PlayState::cellX(swap.otherColumn()), PlayState::cellY(swap.otherRow()))
                    ->ID};
    }

    // Fills in what the swap makes; false when it makes no run (or moves an empty cell).
    static bool judge(const Board& board, Swap& swap)
    {
        Board after = board;
        int32_t& a = after[swap.column][swap.row];
        int32_t& b = after[swap.otherColumn()][swap.otherRow()];
        if (a == EMPTY || b == EMPTY || a == b)
            return false;
        std::swap(a, b);
        bool any = false;
        for (auto [c, r] : {std::pair{swap.column, swap.row}, std::pair{swap.otherColumn(), swap.otherRow()}})
        {
            const int32_t across = runLength(after, c, r, 1, 0);
            const int32_t up = runLength(after, c, r, 0, 1);
            if (across < 3 && up < 3)
                continue;
            any = true;
            if (after[c][r] == PlayState::POTION_KIND)
                swap.potionRun = true;
            else if (across >= 3 && up >= 3)
                swap.cross = true;
        }
        return any;
    }

private:
    // The length of the run of equal kinds through (c, r) along the direction.
    static int32_t runLength(const Board& board, int32_t c, int32_t r, int32_t dc, int32_t dr)
    {
        const int32_t kind = board[c][r];
        auto inside = [](int32_t v) { return v >= 0 && v < 8; };
        int32_t n = 1;
        for (int32_t i = c + dc, j = r + dr; inside(i) && inside(j) && board[i][j] == kind; i += dc, j += dr)
            ++n;
        for (int32_t i = c - dc, j = r - dr; inside(i) && inside(j) && board[i][j] == kind; i -= dc, j -= dr)
            ++n;
        return n;
    }
};

} // namespace gametest
