#pragma once
#include "pxl/PxSprite.h"
#include "runtime/Make.h"

// The blast where a meteor lands: nine frames of a Sparrow atlas shared by every explosion,
// played once at 8 frames per second. Dead between uses.
class Explosion : public pxl::PxSprite
{
public:
    Explosion(rt::MakeToken);
    void init() override;

    // Plays the blast centred on the 10 by 10 cell whose top-left corner is (X, Y).
    void start(double X, double Y);
};
