#pragma once
#include "pxl/PxSprite.h"
#include "runtime/Make.h"

#include <string>

// A drop in a monster's colour that arcs from a run to its tube in 0.33 s, then kills itself.
class Juice : public pxl::PxSprite
{
    RT_CLASS(Juice, pxl::PxSprite, "Juice")

public:
    Juice(rt::MakeToken);
    void init() override;
    // color: six hexadecimal digits without "#"; a text that does not parse tints the drop black.
    void start(double X, double Y, const std::string& color, double toX, double toY);
};
