#pragma once
#include <cstdint>
#include <memory>

namespace displaykit
{
class BitmapData;
}
namespace pxl
{
class PxSliceSprite;
}

// The frames around the board and the battle panel: nine-slice panels of the game field's frame
// picture, straight or turned by 180 degrees (light edges at the bottom and right).
class FieldFrames
{
public:
    // Reads the picture and turns a copy of it once, for every frame made from it.
    FieldFrames();

    // A frame of w by h game pixels at (X, Y), turned when the angle is 180.
    std::shared_ptr<pxl::PxSliceSprite> make(double X, double Y, int32_t w, int32_t h, double angle) const;

private:
    std::shared_ptr<displaykit::BitmapData> turned_;
};
