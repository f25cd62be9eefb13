#pragma once
#include "pxl/PxSprite.h"
#include "runtime/Make.h"

#include <functional>

// A meteor of the meteor spell: after its delay it falls head first onto a board cell, shrinking
// from four times its size, then dies and calls back. Dead between uses.
class Meteor : public pxl::PxSprite
{
public:
    // Where the meteor comes down: the left edge of the target cell, and the top edge on which
    // the meteor's bottom edge comes to rest.
    double targetX = 0;
    double targetY = 0;
    std::function<void()> callback;

    Meteor(rt::MakeToken);
    void init() override;

    // The callback may be empty. The meteor lands 1 second after the delay has run out.
    void start(double X, double Y, double delay, std::function<void()> callback);

private:
    void fall(double value);
    void land();
};
