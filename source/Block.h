#pragma once
#include "pxl/PxSprite.h"

// One board piece: an 8 by 8 sprite whose frame is its kind: 0 to 37 a monster (its id), 40 to 46
// a potion (the colour cycling with the game clock), 47 a skull. The board keeps 64 of them for
// the whole game and reuses removed ones by killing and reviving them.
class Block : public pxl::PxSprite
{
    RT_CLASS(Block, pxl::PxSprite, "Block")

public:
    static constexpr int32_t POTION_FRAME = 40;
    static constexpr int32_t POTION_COLOURS = 7;
    static constexpr int32_t SKULL_FRAME = 47;

    bool isMatched = false;
    bool matchedX = false;
    bool matchedY = false;
    double baseY = -1;
    double baseX = -1;
    bool isNew = false;

    Block();

    bool get_falling() const { return falling_; }
    // True also records the y the fall starts from.
    bool set_falling(bool value);
    bool get_shifting() const { return shifting_; }
    // True also records the x the slide starts from.
    bool set_shifting(bool value);
    bool get_isPotion() const { return isPotion_; }
    // A potion is never a skull; a new potion shows the first potion frame.
    bool set_isPotion(bool value);
    bool get_skull() const { return skull_; }
    bool set_skull(bool value);

    // The flags back to a plain piece; kind, position, scale, alpha and isNew stay.
    void revive() override;
    void draw() override;

protected:
    bool falling_ = false;
    bool shifting_ = false;
    bool isPotion_ = false;
    bool skull_ = false;
};
