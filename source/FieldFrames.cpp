#include "source/FieldFrames.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "pxl/addons/display/PxSliceSprite.h"
#include "pxl/math/PxRect.h"
#include "runtime/Make.h"

#include <string>

namespace
{
constexpr const char* PICTURE = "assets/images/GameFieldBottom.png";

// Nine-slice panels keep their slice rectangle by reference, so it lives for the whole run.
pxl::PxRect* frameSlice()
{
    static pxl::PxRect slice(2, 2, 2, 2);
    return &slice;
}

// A copy of the picture turned by 180 degrees; null for no picture.
std::shared_ptr<displaykit::BitmapData> turnedHalfway(const std::shared_ptr<displaykit::BitmapData>& picture)
{
    if (!picture)
        return nullptr;
    const int32_t w = picture->width(), h = picture->height();
    auto turned = displaykit::BitmapData::create(w, h, true, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            turned->setPixel32(w - 1 - x, h - 1 - y, picture->getPixel32(x, y));
    return turned;
}
} // namespace

FieldFrames::FieldFrames() : turned_(turnedHalfway(displaykit::Assets::getBitmapData(PICTURE))) {}

std::shared_ptr<pxl::PxSliceSprite> FieldFrames::make(double X, double Y, int32_t w, int32_t h,
                                                      double angle) const
{
    // A nine-slice panel is drawn without its angle, so a turned frame is cut from the turned
    // copy; the slice rectangle is symmetric and fits both.
    const bool turned = angle == 180 && turned_;
    auto panel = rt::make<pxl::PxSliceSprite>(
        turned ? pxl::GraphicSource(turned_) : pxl::GraphicSource(std::string(PICTURE)), frameSlice(), w, h);
    panel->set_x(X);
    panel->set_y(Y);
    return panel;
}
