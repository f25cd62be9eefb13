/*
 * Turns a window size into the size, scale and offset of the game's picture, then moves the game
 * object to that offset. onMeasure runs the steps in a fixed order, because later steps read what
 * earlier ones wrote; a subclass replaces only the picture size step. A changed alignment
 * recomputes one axis of the offset and places the game again.
 */
#include "pxl/system/scaleModes/BaseScaleMode.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/math/PxPoint.h"

#include <cmath>

namespace pxl
{

BaseScaleMode::BaseScaleMode()
{
    // Kept for the mode's whole life: a scale mode is never destroyed.
    deviceSize = PxPoint::get();
    gameSize = PxPoint::get();
    scale = PxPoint::get();
    offset = PxPoint::get();
}

void BaseScaleMode::onMeasure(int32_t width, int32_t height)
{
    // Reset before updateGameSize, whose overrides may read these two, as RatioScaleMode does for
    // its ratio.
    PxG::width = PxG::initialWidth;
    PxG::height = PxG::initialHeight;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height)
{
    gameSize->set(width, height);
}

void BaseScaleMode::updateDeviceSize(int32_t width, int32_t height)
{
    deviceSize->set(width, height);
}

void BaseScaleMode::updateScaleOffset()
{
    // A picture 1280 wide for a game 320 wide at zoom 2 gives 1280 / 640 = 2.
    scale->set_x(gameSize->get_x() / (PxG::width * PxG::initialZoom));
    scale->set_y(gameSize->get_y() / (PxG::height * PxG::initialZoom));
    updateOffsetX();
    updateOffsetY();
}

void BaseScaleMode::updateOffsetX()
{
    switch (_horizontalAlign)
    {
    case PxHorizontalAlign::LEFT:
        offset->set_x(0);
        break;
    case PxHorizontalAlign::CENTER:
        // Rounded up to a whole pixel: a window of 1281 around a picture of 1280 gives 0.5, so 1.
        // A picture wider than the window gives a negative offset.
        offset->set_x(std::ceil((deviceSize->get_x() - gameSize->get_x()) * 0.5));
        break;
    case PxHorizontalAlign::RIGHT:
        offset->set_x(deviceSize->get_x() - gameSize->get_x());
        break;
    }
}

void BaseScaleMode::updateOffsetY()
{
    switch (_verticalAlign)
    {
    case PxVerticalAlign::TOP:
        offset->set_y(0);
        break;
    case PxVerticalAlign::CENTER:
        offset->set_y(std::ceil((deviceSize->get_y() - gameSize->get_y()) * 0.5));
        break;
    case PxVerticalAlign::BOTTOM:
        offset->set_y(deviceSize->get_y() - gameSize->get_y());
        break;
    }
}

void BaseScaleMode::updateGamePosition()
{
    if (!PxG::game)
        return;
    PxG::game->x = offset->get_x();
    PxG::game->y = offset->get_y();
}

PxHorizontalAlign BaseScaleMode::set_horizontalAlign(PxHorizontalAlign value)
{
    _horizontalAlign = value;
    if (offset)
    {
        updateOffsetX();
        updateGamePosition();
    }
    return value;
}

PxVerticalAlign BaseScaleMode::set_verticalAlign(PxVerticalAlign value)
{
    _verticalAlign = value;
    if (offset)
    {
        updateOffsetY();
        updateGamePosition();
    }
    return value;
}

} // namespace pxl
