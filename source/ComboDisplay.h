#pragma once
#include "pxl/text/PxBitmapText.h"

#include <array>
#include <cstdint>
#include <memory>

namespace pxl
{
class PxTween;
}

// The combo multiplier over the cauldron: pops up centred on baseX, flashes, and fades out.
class ComboDisplay : public pxl::PxBitmapText
{
    RT_CLASS(ComboDisplay, pxl::PxBitmapText, "ComboDisplay")

public:
    std::shared_ptr<pxl::PxTween> tween;
    std::array<uint32_t, 7> colors;
    double baseY;
    double baseX;

    ComboDisplay(double X, double Y);
    // Shows "*<combo>": rises 4 pixels into place in 0.2 s, stays 1 s, rises and vanishes in 0.2 s.
    // An earlier pop-up's tweens are left running.
    void show(int32_t combo);
    void draw() override;
};
