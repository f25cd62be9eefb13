#include "pxl/util/PxBitmapDataUtil.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Number.h"

namespace pxl
{

std::shared_ptr<displaykit::BitmapData>
PxBitmapDataUtil::addSpacesAndBorders(const std::shared_ptr<displaykit::BitmapData>& bitmap,
                                      const PxPoint* frameSize, const PxPoint* spacing, const PxPoint* border,
                                      const PxRect* region)
{
    if (!bitmap)
        return nullptr;
    const double rx = region ? region->x : 0, ry = region ? region->y : 0;
    const double rw = region ? region->width : bitmap->width(),
                 rh = region ? region->height : bitmap->height();
    const double fw = frameSize ? frameSize->get_x() : rw, fh = frameSize ? frameSize->get_y() : rh;
    const double sx = spacing ? spacing->get_x() : 0, sy = spacing ? spacing->get_y() : 0;
    const double bx = border ? border->get_x() : 0, by = border ? border->get_y() : 0;

    const int32_t columns = rt::toInt(rw / fw);
    const int32_t rows = rt::toInt(rh / fh);
    const int32_t width = rt::toInt(rw + sx * (columns - 1) + 2 * bx * columns);
    const int32_t height = rt::toInt(rh + sy * (rows - 1) + 2 * by * rows);
    auto result = displaykit::BitmapData::create(width, height, true, 0);

    displaykit::Rectangle source;
    displaykit::Point dest;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
        {
            source.setTo(rx + column * fw, ry + row * fh, fw, fh);
            dest.setTo(bx + column * (fw + sx + 2 * bx), by + row * (fh + sy + 2 * by));
            result->copyPixels(*bitmap, source, dest);
        }
    return copyBorderPixels(result, rt::toInt(fw), rt::toInt(fh), rt::toInt(sx), rt::toInt(sy), rt::toInt(bx),
                            rt::toInt(by), columns, rows);
}

std::shared_ptr<displaykit::BitmapData>
PxBitmapDataUtil::copyBorderPixels(const std::shared_ptr<displaykit::BitmapData>& bitmap, int32_t frameWidth,
                                   int32_t frameHeight, int32_t spaceX, int32_t spaceY, int32_t borderX,
                                   int32_t borderY, int32_t horizontalFrames, int32_t verticalFrames)
{
    if (!bitmap)
        return bitmap;
    // 64-bit positions: huge frame counts or sizes just land outside the bitmap and are dropped.
    const int64_t stepX = int64_t(frameWidth) + spaceX + 2 * int64_t(borderX);
    const int64_t stepY = int64_t(frameHeight) + spaceY + 2 * int64_t(borderY);
    const int64_t w = bitmap->width(), h = bitmap->height();
    displaykit::Rectangle strip;
    displaykit::Point dest;
    if (borderX > 0)
        for (int64_t i = 0; i < horizontalFrames && i * stepX < w; ++i)
        {
            const int64_t first = i * stepX + borderX;
            const int64_t last = first + frameWidth - 1;
            for (int64_t j = 0; j < borderX && j < w; ++j)
            {
                strip.setTo(double(first), 0, 1, double(h));
                dest.setTo(double(first - j - 1), 0);
                bitmap->copyPixels(*bitmap, strip, dest);
                strip.setTo(double(last), 0, 1, double(h));
                dest.setTo(double(last + j + 1), 0);
                bitmap->copyPixels(*bitmap, strip, dest);
            }
        }
    if (borderY > 0)
        for (int64_t i = 0; i < verticalFrames && i * stepY < h; ++i)
        {
            const int64_t first = i * stepY + borderY;
            const int64_t last = first + frameHeight - 1;
            for (int64_t j = 0; j < borderY && j < h; ++j)
            {
                strip.setTo(0, double(first), double(w), 1);
                dest.setTo(0, double(first - j - 1));
                bitmap->copyPixels(*bitmap, strip, dest);
                strip.setTo(0, double(last), double(w), 1);
                dest.setTo(0, double(last + j + 1));
                bitmap->copyPixels(*bitmap, strip, dest);
            }
        }
    return bitmap;
}

} // namespace pxl
