#pragma once
#include "pxl/PxSprite.h"
#include "runtime/Make.h"

// The white flash on one board cell while the area change turns the board into skulls. Dead
// between flashes; it kills itself once its animation has run.
class Transformer : public pxl::PxSprite
{
public:
    Transformer(rt::MakeToken, double X, double Y);
    void init() override;

    void start();
    void update(double elapsed) override;
};
