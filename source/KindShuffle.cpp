/*
 * Remembers the live pieces and their kinds, then deals the kinds out again at each pass.
 */
#include "source/KindShuffle.h"

#include "source/Board.h"
#include "source/Sounds.h"

#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"

#include <string>

KindShuffle::KindShuffle(const Board& board)
{
    board.forLiveBlocks(
        [this](const std::shared_ptr<Block>& block)
        {
            pieces_.push_back(block);
            kinds_.push_back(Board::kindOf(*block));
        });
}

void KindShuffle::pass()
{
    // Excludes the previous sound; the initial -1 excludes none of the four.
    const std::vector<int32_t> last{lastSound_};
    lastSound_ = pxl::PxG::random->int_(1, 4, &last);
    Sounds::play("boop_0" + std::to_string(lastSound_), 0.33);
    pxl::PxG::random->shuffle(kinds_);
    // Both lists have the same length, and the shuffle only reorders kinds, so the count of each
    // kind is kept.
    for (size_t i = 0; i < kinds_.size(); ++i)
        Board::setKind(*pieces_[i], kinds_[i]);
}
