#pragma once
#include "source/integration/AnimSprite.h"

#include <functional>
#include <string>

// Integration: stand-in for a label-less pxl::PxSpriteButton whose image holds three frames
// stacked (normal, highlight, pressed); the click runs when the left button is released over it,
// and only while it is visible.
class SpriteButtonStandIn : public AnimSprite
{
public:
    SpriteButtonStandIn(double X, double Y, std::function<void()> onClick);

    std::function<void()> onUp;

    void update(double elapsed) override;
};
