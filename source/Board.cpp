/*
 * Runs the grid of pieces: fills it, finds lines of equal kinds, clears them and lets the rest
 * fall and close up. The cells point only at pieces standing exactly on a cell, while the group
 * also holds those on the move or dead. Positions change only between leave and land, which keeps
 * the two in agreement. Falls and slides are marked first, which records their start, then stepped
 * by an offset from it, then unmarked. Row 0 is the bottom row.
 */
#include "source/Board.h"

#include "source/Sounds.h"

#include "pxl/PxG.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRandom.h"
#include "runtime/Make.h"

#include <algorithm>

namespace
{
void setFrame(Block& block, int32_t frame)
{
    block.animation->set_frameIndex(frame);
}
} // namespace

Board::Board() : blocks(rt::make<pxl::PxTypedGroup<Block>>()) {}

int32_t Board::kindOf(const Block& block)
{
    return block.get_isPotion() ? POTION_KIND : block.animation->get_frameIndex();
}

void Board::setKind(Block& block, int32_t kind)
{
    // Both flags go first: set_skull leaves the potion flag standing, and a piece still flagged as
    // a potion would have its frame overwritten at the next draw.
    if (block.get_isPotion())
        block.set_isPotion(false);
    if (block.get_skull())
        block.set_skull(false);
    if (kind == Block::SKULL_FRAME)
        block.set_skull(true);
    else if (kind == POTION_KIND)
        block.set_isPotion(true);
    else
        setFrame(block, kind);
}

// ---------------------------------------------------------------- finding pieces

int32_t Board::columnAt(double X)
{
    // The comparison is exact, so a piece between two columns gets -1, which at() turns into null.
    for (int32_t c = 0; c < SIZE; ++c)
        if (cellX(c) == X)
            return c;
    return -1;
}

int32_t Board::rowAt(double Y)
{
    for (int32_t r = 0; r < SIZE; ++r)
        if (cellY(r) == Y)
            return r;
    return -1;
}

std::shared_ptr<Block> Board::at(int32_t column, int32_t row) const
{
    if (column < 0 || column >= SIZE || row < 0 || row >= SIZE)
        return nullptr;
    return cells_[static_cast<size_t>(row * SIZE + column)];
}

std::shared_ptr<Block> Board::findBlock(double X, double Y) const
{
    return at(columnAt(X), rowAt(Y));
}

std::shared_ptr<Block> Board::blockWithID(int32_t id) const
{
    for (const auto& block : *blocks->members)
        if (block && block->alive && block->ID == id)
            return block;
    return nullptr;
}

int32_t Board::countNeighbors(int32_t column, int32_t row) const
{
    // The centre cell counts too: 9 in a full interior, 4 in a full corner.
    int32_t count = 0;
    for (int32_t i = column - 1; i <= column + 1; ++i)
        for (int32_t j = row - 1; j <= row + 1; ++j)
            if (i >= 0 && i <= 7 && j >= 0 && j <= 7 && at(i, j))
                ++count;
    return count;
}

bool Board::hasNeighborBelow(double X, double Y) const
{
    const auto below = findBlock(X, Y + 10);
    return below && !below->get_falling();
}

// ---------------------------------------------------------------- moving pieces

void Board::leave(const Block& block)
{
    // The search is by identity, so it does not depend on where the piece now stands; one between
    // cells is simply not found.
    for (auto& cell : cells_)
        if (cell.get() == &block)
        {
            cell.reset();
            return;
        }
}

void Board::land(const std::shared_ptr<Block>& block)
{
    if (!block->alive)
        return;
    const int32_t c = columnAt(block->get_x()), r = rowAt(block->get_y());
    if (c < 0 || r < 0)
        return;
    auto& cell = cells_[static_cast<size_t>(r * SIZE + c)];
    // The first to land keeps the cell; a second piece on the same spot stays out of the grid
    // until it is moved again.
    if (!cell)
        cell = block;
}

template <typename Pick, typename Place> void Board::moveEach(Pick pick, Place place)
{
    // All movers leave before the first one lands. In a falling column the upper piece enters the
    // cell the lower one had, and land would refuse it if that were still filled. Picking is also
    // over before place runs, so place may clear the flag that pick reads, as landNew does.
    std::vector<std::shared_ptr<Block>> movers;
    for (const auto& block : *blocks->members)
        if (block && pick(*block))
        {
            leave(*block);
            movers.push_back(block);
        }
    for (const auto& block : movers)
    {
        place(*block);
        land(block);
    }
}

void Board::moveTo(const std::shared_ptr<Block>& block, double X, double Y)
{
    leave(*block);
    block->set_x(X);
    block->set_y(Y);
    land(block);
}

void Board::remove(const std::shared_ptr<Block>& block)
{
    // at() does not test alive, so a dead piece left in its cell would still block falls and
    // fills.
    leave(*block);
    block->kill();
}

void Board::stepSwap(const std::shared_ptr<Block>& first, const std::shared_ptr<Block>& second, double firstX,
                     double firstY, double secondX, double secondY, double progress)
{
    leave(*first);
    leave(*second);
    // Worked out from the two fixed starts, so steps do not add up: 0 leaves both at home, 1 has
    // exchanged them.
    first->set_x((secondX - firstX) * progress + firstX);
    first->set_y(progress * (secondY - firstY) + firstY);
    second->set_x((firstX - secondX) * progress + secondX);
    second->set_y(progress * (firstY - secondY) + secondY);
    land(first);
    land(second);
}

// ---------------------------------------------------------------- new pieces

std::optional<int32_t> Board::getFromArrayWithExclusions(const std::vector<int32_t>& array,
                                                         const std::vector<int32_t>* exclusions)
{
    if (array.empty())
        return std::nullopt;
    // The 21st excluded draw gives up with no value; drawing from {5} with 5 excluded would
    // otherwise go on for ever.
    int32_t excluded = 0;
    for (;;)
    {
        const auto pick = pxl::PxG::random->getObject(array);
        if (exclusions && !exclusions->empty() &&
            std::find(exclusions->begin(), exclusions->end(), *pick) != exclusions->end())
        {
            if (++excluded >= 21)
                return std::nullopt;
            continue;
        }
        return pick;
    }
}

void Board::buildGrid(const std::vector<int32_t>& kinds)
{
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
        {
            auto block = rt::make<Block>();
            block->baseY = cellY(r);
            moveTo(block, cellX(c), cellY(r));
            setFrame(*block, getFromArrayWithExclusions(kinds, nullptr).value_or(0));
            block->ID = 8 * r + c;
            block->isNew = true;
            blocks->add(block);
        }
    // The check reads the cells, so it must run while the pieces stand at home, before liftNew
    // raises them by the screen height.
    fixPreMatches(kinds);
    liftNew();
}

void Board::fixPreMatches(const std::vector<int32_t>& kinds)
{
    // One line of cells: the third and every further new piece of a line of equal kinds is rerolled.
    auto line = [&](auto cellOf)
    {
        bool changed = false;
        int32_t lastKind = -1;
        int32_t run = 0;
        for (int32_t i = 0; i < 8; ++i)
        {
            auto block = cellOf(i);
            if (!block)
            {
                lastKind = -1;
                run = 0;
                continue;
            }
            const int32_t kind = block->animation->get_frameIndex();
            if (kind != lastKind)
            {
                lastKind = kind;
                run = 0;
                continue;
            }
            // run counts the pieces after the first: in 5 5 5 it goes 0, 1, 2 and the third is
            // rerolled. A piece that is not new keeps its kind.
            if (++run >= 2 && block->isNew)
            {
                const std::vector<int32_t> exclude{lastKind};
                const int32_t other = getFromArrayWithExclusions(kinds, &exclude).value_or(0);
                if (other == lastKind)
                    continue; // no other kind to roll: rerolling could never end the run
                setFrame(*block, other);
                changed = true;
                lastKind = block->animation->get_frameIndex();
                run = 0;
            }
        }
        return changed;
    };
    bool changed = true;
    // A reroll can complete a line in the other direction, so passes repeat until one changes
    // nothing. The call to line stands before || so that it runs even when changed is already
    // true.
    while (changed)
    {
        changed = false;
        for (int32_t r = 0; r < 8; ++r)
            changed = line([&](int32_t c) { return at(c, r); }) || changed;
        for (int32_t c = 0; c < 8; ++c)
            changed = line([&](int32_t r) { return at(c, r); }) || changed;
    }
}

void Board::fillHoles(const std::vector<int32_t>& kinds)
{
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
        {
            if (at(c, r))
                continue;
            auto block = blocks->recycle(nullptr, [] { return rt::make<Block>(); });
            // Must come before moveTo, since land ignores a dead piece, and before baseY is set,
            // since it resets that to -1.
            block->revive();
            moveTo(block, cellX(c), cellY(r));
            block->isMatched = block->matchedX = block->matchedY = false;
            block->baseY = block->get_y();
            block->set_isPotion(false);
            setFrame(*block, getFromArrayWithExclusions(kinds, nullptr).value_or(0));
            // A piece removed after a match may still be shrunk, and revive does not restore its
            // scale.
            block->scale->set(1, 1);
            block->set_alpha(1);
            block->isNew = true;
            blocks->add(block);
        }
    fixPreMatches(kinds);
}

namespace
{
bool liveAndNew(const Block& block)
{
    return block.alive && block.isNew;
}
} // namespace

void Board::liftNew()
{
    moveEach(liveAndNew, [](Block& block) { block.set_y(block.baseY - pxl::PxG::height); });
}

void Board::dropNew(double progress)
{
    // Here baseY is the landing height, not the start: progress 0 is the lifted position, 1 the
    // home cell.
    moveEach(liveAndNew, [progress](Block& block)
             { block.set_y((block.baseY - pxl::PxG::height) + progress * pxl::PxG::height); });
}

void Board::landNew()
{
    moveEach(liveAndNew,
             [](Block& block)
             {
                 block.set_y(block.baseY);
                 block.isNew = false;
             });
}

std::vector<std::shared_ptr<Block>> Board::newColumn(const std::vector<int32_t>& kinds)
{
    std::vector<std::shared_ptr<Block>> column;
    for (int32_t r = 0; r < 8; ++r)
    {
        auto block = blocks->recycle(nullptr, [] { return rt::make<Block>(); });
        block->revive();
        moveTo(block, SPAWNX, cellY(r));
        block->isMatched = block->matchedX = block->matchedY = false;
        block->set_isPotion(false);
        setFrame(*block, getFromArrayWithExclusions(kinds, nullptr).value_or(0));
        // The column starts tiny and transparent and is returned bottom piece first, for the
        // caller to bring into view.
        block->scale->set(0.001, 0.001);
        block->set_alpha(0);
        blocks->add(block);
        column.push_back(block);
    }
    return column;
}

// ---------------------------------------------------------------- matching

int32_t Board::countMatches(double X, double Y, int32_t kind, int32_t dirX, int32_t dirY, int32_t count)
{
    const double nextX = X + 10 * dirX;
    const double nextY = Y - 10 * dirY;
    auto next = findBlock(nextX, nextY);
    if (!next)
        return count;
    // Only a mark of the same direction stops the walk, so a row and a column can share a piece.
    if ((next->matchedX && dirX == 1) || (next->matchedY && dirY == 1))
        return count;
    if (next->get_isPotion() ? kind != POTION_KIND : next->animation->get_frameIndex() != kind)
        return count;
    // The length is known only at the end of the walk, so marks are set on the way back. Equal
    // pieces in rows 0, 1 and 2 give 2 when started from row 0: rows 1 and 2 are marked here, and
    // search marks the start and records 3.
    const int32_t result = countMatches(nextX, nextY, kindOf(*next), dirX, dirY, count + 1);
    if (result >= 2)
    {
        next->isMatched = true;
        if (dirX == 1)
            next->matchedX = true;
        else
            next->matchedY = true;
    }
    return result;
}

std::vector<Board::MatchRecord> Board::search()
{
    std::vector<MatchRecord> records;
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
        {
            auto block = at(c, r);
            // Skipping marked pieces keeps a line of four to one record of 4, without another of 3
            // from its second piece.
            if (!block || block->matchedX)
                continue;
            const int32_t n = countMatches(block->get_x(), block->get_y(), kindOf(*block), 1, 0);
            if (n > 1)
            {
                block->isMatched = block->matchedX = true;
                records.push_back(recordOf(*block, n + 1));
            }
        }
    for (int32_t c = 0; c < 8; ++c)
        for (int32_t r = 0; r < 8; ++r)
        {
            auto block = at(c, r);
            if (!block || block->matchedY)
                continue;
            const int32_t n = countMatches(block->get_x(), block->get_y(), kindOf(*block), 0, 1, 0);
            if (n > 1)
            {
                block->isMatched = block->matchedY = true;
                records.push_back(recordOf(*block, n + 1));
            }
        }
    return records;
}

Board::MatchRecord Board::recordOf(const Block& first, int32_t count)
{
    return {first.get_isPotion(), first.animation->get_frameIndex(), first.get_x(), first.get_y(), count,
            first.get_skull()};
}

Board::MatchRecord Board::strike(Block& block)
{
    // matchedX and matchedY stay as they are, so a struck piece that is in no line is removed, not
    // made a potion.
    block.isMatched = true;
    return recordOf(block, 1);
}

void Board::shrinkMatches(double value)
{
    for (const auto& block : *blocks->members)
        if (block && block->isMatched)
            block->scale->set(value, value);
}

void Board::removeMatches()
{
    forLiveBlocks(
        [this](const std::shared_ptr<Block>& block)
        {
            if (!block->isMatched)
                return;
            // Only a plain monster where a row and a column cross becomes a potion. It stays on
            // the board, so its match flags and the scale set by shrinkMatches are undone.
            if (block->matchedX && block->matchedY && !block->get_skull() && !block->get_isPotion())
            {
                Sounds::play("potion", 0.66);
                block->isMatched = block->matchedX = block->matchedY = false;
                block->set_isPotion(true);
                block->scale->set(1, 1);
                block->set_alpha(1);
            }
            else
                remove(block);
        });
}

// ---------------------------------------------------------------- gravity and closing columns

bool Board::markFalling()
{
    bool anyFalling = false;
    // Goes upwards because each piece depends on the one below. With a hole in row 2, the piece in
    // row 3 falls, and so does the one in row 4 resting on it.
    for (int32_t r = 1; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
            if (auto block = at(c, r); block && !hasNeighborBelow(cellX(c), cellY(r)))
            {
                // Marked, not moved: the pieces above see it still in its cell, falling, and fall too.
                block->set_falling(true);
                anyFalling = true;
            }
    return anyFalling;
}

void Board::stepFalling(double offset)
{
    // Cells are 10 apart, so an offset of 10 is one cell down; a deeper hole needs another round
    // of marking.
    moveEach([](const Block& block) { return block.get_falling(); },
             [offset](Block& block) { block.set_y(block.baseY + offset); });
}

void Board::landFalling()
{
    // Only the flag goes, so the last stepFalling must already have put the piece exactly on a
    // cell.
    for (const auto& block : *blocks->members)
        if (block && block->get_falling())
            block->set_falling(false);
}

int32_t Board::emptyColumn() const
{
    // The bottom cell speaks for the column only once all falls are over. The rightmost gap is
    // found first.
    for (int32_t c = 7; c >= 0; --c)
        if (!at(c, 0))
            return c;
    return -1;
}

void Board::markShifting(double gapX)
{
    forLiveBlocks(
        [gapX](const std::shared_ptr<Block>& block)
        {
            // Everything left of the gap slides together, so other gaps there stay open for a
            // later round.
            if (block->get_x() < gapX)
                block->set_shifting(true);
        });
}

void Board::stepShifting(double offset)
{
    // Counted from baseX, so an offset of 10 moves each piece one column right, into the cell its
    // neighbour has just left.
    moveEach([](const Block& block) { return block.get_shifting(); },
             [offset](Block& block) { block.set_x(block.baseX + offset); });
}

void Board::landShifting()
{
    // As with falls, nothing is moved here: the last step must have ended on a column.
    for (const auto& block : *blocks->members)
        if (block && block->get_shifting())
            block->set_shifting(false);
}
