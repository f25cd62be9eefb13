/*
 * Picks the colour from the game clock at each draw, so no timer of its own is needed.
 */
#include "source/integration/RainbowTextStandIn.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"

#include <cmath>

RainbowTextStandIn::RainbowTextStandIn(std::shared_ptr<pxl::PxBitmapFont> font, int32_t speed_)
    : pxl::PxBitmapText(std::move(font)), speed(speed_)
{
}

void RainbowTextStandIn::draw()
{
    if (get_alpha() > 0 && visible && exists && alive && speed > 0 && pxl::PxG::game)
    {
        // At speed 100, 850 ticks give 8.5; fmod leaves 1.5, so index 1.
        const auto index =
            static_cast<size_t>(std::fmod(pxl::PxG::game->ticks / static_cast<double>(speed), 7.0));
        set_color(static_cast<int32_t>(index < colors.size() ? colors[index] : 0));
    }
    pxl::PxBitmapText::draw();
}
