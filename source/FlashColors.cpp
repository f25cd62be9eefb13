#include "source/FlashColors.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"

#include <cmath>

int32_t FlashColors::indexNow()
{
    const double ticks = pxl::PxG::game ? pxl::PxG::game->ticks : 0;
    return static_cast<int32_t>(std::fmod(ticks / 100.0, 7.0));
}
