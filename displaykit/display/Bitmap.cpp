/*
 * Answers size and hit queries from the bitmap's current pixel data.
 */
#include "displaykit/display/Bitmap.h"

#include <cmath>

namespace displaykit
{

Rectangle Bitmap::contentBounds() const
{
    if (!bitmapData || bitmapData->disposed())
        return {};
    return bitmapData->rect();
}

bool Bitmap::hitTestContent(double localX, double localY, bool shapeFlag) const
{
    // Tested before bitmapData is dereferenced, since it may be null; missing or disposed data
    // gives empty bounds.
    if (!contentBounds().contains(localX, localY))
        return false;
    // Drawn pixels are those not fully transparent.
    return !shapeFlag ||
           (bitmapData->getPixel32(int32_t(std::floor(localX)), int32_t(std::floor(localY))) >> 24) != 0;
}

} // namespace displaykit
