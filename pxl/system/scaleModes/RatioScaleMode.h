#pragma once
#include "pxl/system/scaleModes/BaseScaleMode.h"

namespace pxl
{

// Keeps the game's aspect ratio: the picture fits inside the window with bars on one axis, or
// with fillScreen covers it and overflows on one axis.
class RatioScaleMode : public BaseScaleMode
{
public:
    bool fillScreen = false;

    explicit RatioScaleMode(bool fillScreen = false);

    void updateGameSize(int32_t width, int32_t height) override;
};

} // namespace pxl
