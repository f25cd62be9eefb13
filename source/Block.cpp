/*
 * Keeps the shown frame of a piece in step with its potion and skull flags, and records where a
 * fall or slide starts so that the board can place the piece by an offset from there. A potion
 * picks its frame anew at each draw.
 */
#include "source/Block.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/animation/PxAnimationController.h"

#include <cmath>

Block::Block()
{
    loadGraphic(std::string("assets/images/monsters.png"), true, 8, 8);
}

bool Block::set_falling(bool value)
{
    if (value)
        baseY = y_;
    falling_ = value;
    return value;
}

bool Block::set_shifting(bool value)
{
    if (value)
        baseX = x_;
    shifting_ = value;
    return value;
}

bool Block::set_isPotion(bool value)
{
    isPotion_ = value;
    if (value)
    {
        skull_ = false;
        animation->set_frameIndex(POTION_FRAME);
    }
    return isPotion_;
}

bool Block::set_skull(bool value)
{
    if (skull_ == value)
        return value;
    skull_ = value;
    if (value)
        animation->set_frameIndex(SKULL_FRAME);
    return skull_;
}

void Block::revive()
{
    pxl::PxSprite::revive();
    isMatched = matchedX = matchedY = false;
    set_falling(false);
    set_shifting(false);
    set_skull(false);
    set_isPotion(false);
    baseX = -1;
    baseY = -1;
}

void Block::draw()
{
    if (isPotion_)
    {
        const double ticks = pxl::PxG::game ? pxl::PxG::game->ticks : 0;
        // The remainder wraps the colours: 1600 ticks give 6.4 and so frame 46, while 1750 give 0
        // and frame 40 again.
        animation->set_frameIndex(POTION_FRAME +
                                  static_cast<int32_t>(std::fmod(ticks / 250.0, POTION_COLOURS)));
    }
    pxl::PxSprite::draw();
}
