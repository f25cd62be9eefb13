#pragma once
#include "pxl/text/PxBitmapText.h"

#include <array>
#include <cstdint>
#include <memory>

namespace pxl
{
class PxBitmapFont;
}

// A bitmap text whose whole text steps through seven colours, each shown for `speed`
// milliseconds. The colour follows the game clock (PxG::game->ticks), so every rainbow text of one
// speed shows the same colour in the same frame, whenever it was made. The colour is only chosen
// while the text is drawn and shown: a hidden text keeps the colour it last had.
class RainbowText : public pxl::PxBitmapText
{
    RT_CLASS(RainbowText, pxl::PxBitmapText, "RainbowText")

public:
    static constexpr int32_t DEFAULT_SPEED = 100;

    // Milliseconds per colour. Zero or below stops the cycle on its first colour.
    int32_t speed = DEFAULT_SPEED;
    // Red, yellow, a dark green, cyan, blue, magenta, white.
    std::array<uint32_t, 7> colors{0xFFFF0000, 0xFFFFFF00, 0xFF008000, 0xFF00FFFF,
                                   0xFF0000FF, 0xFFFF00FF, 0xFFFFFFFF};

    explicit RainbowText(std::shared_ptr<pxl::PxBitmapFont> font = nullptr, int32_t speed = DEFAULT_SPEED);

    // The colour for a clock reading (milliseconds since the game started); 0 past the table.
    uint32_t colorAt(double ticks) const;
    void draw() override;
};
