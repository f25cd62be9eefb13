#include "pxl/system/scaleModes/RatioScaleMode.h"

#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"

#include <cmath>

namespace pxl
{

RatioScaleMode::RatioScaleMode(bool fillScreen_) : fillScreen(fillScreen_) {}

void RatioScaleMode::updateGameSize(int32_t width, int32_t height)
{
    const double ratio = double(PxG::width) / PxG::height;
    const double realRatio = double(width) / height;
    // Strict: equal ratios take the height branch when fitting, the width branch when filling.
    bool scaleY = realRatio < ratio;
    if (fillScreen)
        scaleY = !scaleY;
    if (scaleY)
    {
        gameSize->set_x(width);
        gameSize->set_y(std::floor(gameSize->get_x() / ratio));
    }
    else
    {
        gameSize->set_y(height);
        gameSize->set_x(std::floor(gameSize->get_y() * ratio));
    }
}

} // namespace pxl
