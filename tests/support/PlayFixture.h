#pragma once
#include "support/BoardRows.h"
#include "support/CellIndexCheck.h"
#include "support/GameFixture.h"

#include "source/AttackAnim.h"
#include "source/Barrier.h"
#include "source/Battle.h"
#include "source/Block.h"
#include "source/Environment.h"
#include "source/Explosion.h"
#include "source/Meteor.h"
#include "source/PlayState.h"
#include "source/SpellCard.h"
#include "source/SpellChoice.h"
#include "source/Transformer.h"

#include "displaykit/display/Stage.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "hostkit/Event.h"
#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/math/PxRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gametest
{

// A game started on the play state with the embedded assets, a private save folder and a fixed
// seed, advanced one update step (1/60 s) at a time on a fake clock.
class PlayFixture : public GameFixture
{
protected:
    // Starts the game with the seed and runs until the opening drop-in has landed.
    void startPlay(int32_t seed = 1234)
    {
        start();
        pxl::PxG::random->set_initialSeed(seed);
        Globals::initGame(); // the title screen runs the start-up in the game
        pxl::PxG::switchState(rt::make<PlayState>());
        step();
        play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
        ASSERT_TRUE(play);
        seconds(1.0 + 0.66 + 0.1);
        ASSERT_TRUE(play->ready);
        ASSERT_FALSE(play->changingEnv);
    }

    // Steps until the board is idle again (the move's chain has ended), at most 30 seconds. A
    // spell choice that opens on the way is answered with the first card.
    void settle()
    {
        for (int32_t i = 0; i < 1800 && (play->swapping || play->castingSpell || play->subState); ++i)
        {
            if (std::dynamic_pointer_cast<SpellChoice>(play->subState))
                chooseSpell(0);
            step();
            ASSERT_EQ(testsupport::cellIndexFault(*play->board), "") << "step " << i;
        }
        ASSERT_FALSE(play->swapping);
    }

    // Waits for the open spell choice's cards to arrive, then clicks the card; returns once the
    // choice has closed. At most 5 seconds.
    void chooseSpell(int32_t card)
    {
        auto choice = std::dynamic_pointer_cast<SpellChoice>(play->subState);
        ASSERT_TRUE(choice);
        for (int32_t i = 0; i < 300 && !choice->ready; ++i)
            step();
        ASSERT_TRUE(choice->ready);
        const auto& target = choice->cards.at(static_cast<size_t>(card));
        clickAt(target->get_x() + 20, target->get_y() + 20);
        for (int32_t i = 0; i < 300 && play->subState == choice; ++i)
            step();
        ASSERT_NE(play->subState, choice);
    }

    // Lays the board by hand, top row first, by the letters of BoardRows.h. Piece IDs keep the
    // cell they are laid in.
    void lay(const std::vector<std::string>& rows)
    {
        ASSERT_EQ(rows.size(), 8u);
        layBoard(*play->board, rows);
    }

    // The board as letters, top row first (the inverse of lay; '?' for an unknown frame).
    std::vector<std::string> board() const { return readBoard(*play->board); }

    std::shared_ptr<Block> at(int32_t c, int32_t r) const
    {
        return play->board->findBlock(PlayState::cellX(c), PlayState::cellY(r));
    }

    std::shared_ptr<PlayState> play;
};

} // namespace gametest
