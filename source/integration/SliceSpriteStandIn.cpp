/*
 * Builds a stretched nine-slice image once, in the constructor, by looking up a source pixel for
 * each destination pixel. sourceAt() treats each axis alone: both ends keep their size and the
 * middle is scaled.
 */
#include "source/integration/SliceSpriteStandIn.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"

#include <algorithm>

namespace
{
// The source coordinate for a destination one along one axis of a nine-slice.
int32_t sourceAt(int32_t d, int32_t destSize, int32_t srcSize, int32_t sliceStart, int32_t sliceSize)
{
    const int32_t tail = srcSize - (sliceStart + sliceSize);
    if (d < sliceStart)
        return d;
    if (d >= destSize - tail)
        return srcSize - (destSize - d);
    // With source 10, slice start 3 and size 4, and destination 20, the tail is 3 and the middle
    // 14, so d = 10 maps to 3 + 7 * 4 / 14 = 5.
    const int32_t middle = std::max(1, destSize - sliceStart - tail);
    return sliceStart + std::min(sliceSize - 1, (d - sliceStart) * sliceSize / middle);
}
} // namespace

SliceSpriteStandIn::SliceSpriteStandIn(const std::string& imageAsset, int32_t sliceX, int32_t sliceY,
                                       int32_t sliceWidth, int32_t sliceHeight, int32_t width, int32_t height)
{
    makeGraphic(width, height, 0x00000000, true, "slice:" + imageAsset);
    auto source = displaykit::Assets::getBitmapData(imageAsset);
    auto pixels = get_pixels();
    if (!source || !pixels)
        return;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const int32_t sx = sourceAt(x, width, source->width(), sliceX, sliceWidth);
            const int32_t sy = sourceAt(y, height, source->height(), sliceY, sliceHeight);
            // A slice that does not fit the image can map outside it; such pixels stay
            // transparent.
            if (sx >= 0 && sy >= 0 && sx < source->width() && sy < source->height())
                pixels->setPixel32(x, y, source->getPixel32(sx, sy));
        }
    dirty = true;
}
