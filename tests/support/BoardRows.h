#pragma once
#include "source/Block.h"
#include "source/Board.h"

#include "pxl/animation/PxAnimationController.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gametest
{

// A board by letters, top row first: each cell a letter of `kinds` (a monster frame), 'P' a potion,
// 'S' a skull or '.' an empty cell. Fewer than eight rows are the lowest rows, empty above them.
using BoardRows = std::vector<std::string>;

// Monster frames by letter: a..d are area 0's monsters (spider, snake, scorpion, bear); the rest
// are other monsters used as filler.
inline const std::map<char, int32_t>& boardKinds()
{
    static const std::map<char, int32_t> kinds = {{'a', 0},  {'b', 1},  {'c', 2},  {'d', 3},
                                                  {'w', 10}, {'x', 11}, {'y', 12}, {'z', 13}};
    return kinds;
}

// The letter of a piece (or of a record of the same kind), '?' for a frame without one.
inline char letterOf(bool potion, bool skull, int32_t frame,
                     const std::map<char, int32_t>& kinds = boardKinds())
{
    if (potion)
        return 'P';
    if (skull)
        return 'S';
    for (const auto& [letter, kind] : kinds)
        if (kind == frame)
            return letter;
    return '?';
}

// Lays every piece of the board into the rows; piece n goes to cell (n % 8, n / 8), so piece IDs
// keep the cell they are laid in. The board holds its 64 pieces already.
inline void layBoard(Board& board, BoardRows rows, const std::map<char, int32_t>& kinds = boardKinds())
{
    rows.insert(rows.begin(), 8 - std::min<size_t>(rows.size(), 8), std::string(8, '.'));
    // Every piece off the board first, so none lands in a cell another still holds.
    for (const auto& block : *board.blocks->members)
        board.remove(block);
    for (const auto& block : *board.blocks->members)
    {
        const int32_t r = block->ID / 8, c = block->ID % 8;
        const std::string& row = rows[static_cast<size_t>(7 - r)];
        const char cell = static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : '.';
        block->revive();
        block->isNew = false;
        board.moveTo(block, Board::cellX(c), Board::cellY(r));
        block->scale->set(1, 1);
        block->set_alpha(1);
        if (cell == '.')
            board.remove(block);
        else if (cell == 'P')
            block->set_isPotion(true);
        else if (cell == 'S')
            block->set_skull(true);
        else
            block->animation->set_frameIndex(kinds.at(cell));
    }
}

// The board as letters, all eight rows, top row first (the inverse of layBoard).
inline BoardRows readBoard(const Board& board, const std::map<char, int32_t>& kinds = boardKinds())
{
    BoardRows rows(8, std::string(8, '.'));
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
            if (auto block = board.at(c, r))
                rows[static_cast<size_t>(7 - r)][static_cast<size_t>(c)] = letterOf(
                    block->get_isPotion(), block->get_skull(), block->animation->get_frameIndex(), kinds);
    return rows;
}

} // namespace gametest
