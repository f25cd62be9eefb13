#include "source/FlashColors.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"

#include <cmath>

int32_t FlashColors::indexNow()
{
    const double ticks = pxl::PxG::game ? pxl::PxG::game->ticks : 0;
    // The game clock wraps to negative after 2^31 ms; an index outside the table shows the first colour.
    const double index = std::floor(std::fmod(ticks / 100.0, static_cast<double>(COLORS.size())));
    if (!(index >= 0) || index >= static_cast<double>(COLORS.size()))
        return 0;
    return static_cast<int32_t>(index);
}
