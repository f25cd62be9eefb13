#pragma once
#include <cstdint>
#include <memory>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class PxPoint;
class PxRect;

// Bitmap helpers for frame sheets: spreading a grid of frames apart and extruding each frame's
// edge pixels into a border around it, so scaled drawing does not bleed neighbouring pixels.
class PxBitmapDataUtil
{
public:
    // A new transparent bitmap holding the grid of frames cut from the region (the whole bitmap
    // when null; one frame of the region's size when frameSize is null), each inset by the border
    // and set apart by the spacing, with its borders filled by copyBorderPixels. The points and the
    // rectangle are only read; the source is left as it was.
    static std::shared_ptr<displaykit::BitmapData>
    addSpacesAndBorders(const std::shared_ptr<displaykit::BitmapData>& bitmap,
                        const PxPoint* frameSize = nullptr, const PxPoint* spacing = nullptr,
                        const PxPoint* border = nullptr, const PxRect* region = nullptr);

    // In place: each frame's first and last pixel columns are copied outwards borderX times over the
    // full height, then its first and last pixel rows borderY times over the full width.
    static std::shared_ptr<displaykit::BitmapData>
    copyBorderPixels(const std::shared_ptr<displaykit::BitmapData>& bitmap, int32_t frameWidth,
                     int32_t frameHeight, int32_t spaceX, int32_t spaceY, int32_t borderX, int32_t borderY,
                     int32_t horizontalFrames, int32_t verticalFrames);
};

} // namespace pxl
