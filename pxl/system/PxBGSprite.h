#pragma once
#include "pxl/PxSprite.h"

namespace pxl
{

// A sprite that fills the whole view of each of its cameras with one colour: the single pixel of
// its own unique 1 by 1 graphic, stretched. Its position, scale, angle and scroll play no part.
// Substates draw their background with it under tile rendering.
class PxBGSprite : public PxSprite
{
    RT_CLASS(PxBGSprite, PxSprite, "pxl.system.PxBGSprite")

public:
    PxBGSprite();

    void draw() override;
};

} // namespace pxl
