#pragma once
#include "pxl/text/PxBitmapText.h"

#include <array>
#include <cstdint>
#include <memory>

// Integration: stand-in for RainbowText (built on the title branch): a bitmap text whose colour
// steps through seven colours with the game clock, `speed` milliseconds each. The high-score
// table's own row uses it; replace it with RainbowText when the branches meet.
class RainbowTextStandIn : public pxl::PxBitmapText
{
public:
    int32_t speed = 100;
    std::array<uint32_t, 7> colors{0xFFFF0000, 0xFFFFFF00, 0xFF008000, 0xFF00FFFF,
                                   0xFF0000FF, 0xFFFF00FF, 0xFFFFFFFF};

    explicit RainbowTextStandIn(std::shared_ptr<pxl::PxBitmapFont> font, int32_t speed = 100);
    void draw() override;
};
