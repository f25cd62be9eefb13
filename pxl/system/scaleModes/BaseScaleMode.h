#pragma once
#include "pxl/util/PxHorizontalAlign.h"
#include "pxl/util/PxVerticalAlign.h"

#include <cstdint>

namespace pxl
{

class PxPoint;

// Fits the game's picture (PxG::width by PxG::height game pixels) into the window: the size it
// takes in window pixels (gameSize), window pixels per game pixel (scale) and where its top-left
// corner lies (offset), where the game object is then placed. The base stretches the picture
// over the whole window, each axis by its own factor.
class BaseScaleMode
{
public:
    // Window size as last measured, in device pixels.
    PxPoint* deviceSize = nullptr;
    PxPoint* gameSize = nullptr;
    PxPoint* scale = nullptr;
    PxPoint* offset = nullptr;

    BaseScaleMode();
    virtual ~BaseScaleMode() = default;
    BaseScaleMode(const BaseScaleMode&) = delete;
    BaseScaleMode& operator=(const BaseScaleMode&) = delete;

    // Every measure starts again from the game size given at start-up.
    void onMeasure(int32_t width, int32_t height);
    virtual void updateGameSize(int32_t width, int32_t height);
    void updateDeviceSize(int32_t width, int32_t height);
    void updateScaleOffset();
    void updateOffsetX();
    void updateOffsetY();
    void updateGamePosition();

    PxHorizontalAlign get_horizontalAlign() const { return _horizontalAlign; }
    // Moves the game at once; sizes and scale are not measured again.
    PxHorizontalAlign set_horizontalAlign(PxHorizontalAlign value);
    PxVerticalAlign get_verticalAlign() const { return _verticalAlign; }
    PxVerticalAlign set_verticalAlign(PxVerticalAlign value);

protected:
    PxHorizontalAlign _horizontalAlign = PxHorizontalAlign::CENTER;
    PxVerticalAlign _verticalAlign = PxVerticalAlign::CENTER;
};

} // namespace pxl
