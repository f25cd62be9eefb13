#pragma once
#include "source/Block.h"
#include "source/Board.h"

#include <string>

namespace testsupport
{

// Compares the board's cell index with the piece sprites themselves: each cell must hold the first
// live piece standing exactly on the cell's coordinates, or nothing when none stands there. Gives
// the first cell where they disagree, or "" when they agree.
inline std::string cellIndexFault(const Board& board)
{
    for (int32_t r = 0; r < Board::SIZE; ++r)
        for (int32_t c = 0; c < Board::SIZE; ++c)
        {
            std::shared_ptr<Block> standing;
            for (const auto& block : *board.blocks->members)
                if (block && block->alive && block->get_x() == Board::cellX(c) &&
                    block->get_y() == Board::cellY(r))
                {
                    standing = block;
                    break;
                }
            const auto indexed = board.at(c, r);
            if (indexed != standing)
                return "cell (" + std::to_string(c) + ", " + std::to_string(r) + ") holds piece " +
                       (indexed ? std::to_string(indexed->ID) : std::string("none")) + ", the sprites show " +
                       (standing ? std::to_string(standing->ID) : std::string("none"));
        }
    return "";
}

} // namespace testsupport
