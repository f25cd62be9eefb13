#include "source/RainbowText.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/graphics/frames/PxBitmapFont.h"

#include <cmath>

RainbowText::RainbowText(std::shared_ptr<pxl::PxBitmapFont> font, int32_t speed)
    : pxl::PxBitmapText(std::move(font)), speed(speed)
{
}

uint32_t RainbowText::colorAt(double ticks) const
{
    // A speed of zero or below would divide the clock into infinity or run the cycle backwards.
    if (speed <= 0)
        return colors[0];
    const double index = std::floor(std::fmod(ticks / speed, 7.0));
    if (!(index >= 0) || index >= static_cast<double>(colors.size()))
        return 0;
    return colors[static_cast<size_t>(index)];
}

void RainbowText::draw()
{
    if (get_alpha() > 0 && visible && exists && alive && pxl::PxG::game)
        set_color(static_cast<int32_t>(colorAt(pxl::PxG::game->ticks)));
    pxl::PxBitmapText::draw();
}
