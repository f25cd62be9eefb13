/*
 * Holds a shared BitmapData and presents it through the DisplayObject overrides; bounds, pixels
 * and hit tests read it afresh on each call, and this class caches nothing from it.
 */
#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/DisplayObject.h"
#include "displaykit/display/GraphicsTypes.h"

#include <string>

namespace displaykit
{

// Shows a bitmap at its own size in local space.
class Bitmap : public DisplayObject
{
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr,
                    std::string pixelSnapping = PixelSnapping::AUTO, bool smoothing = false)
        : bitmapData(std::move(data)), pixelSnapping(std::move(pixelSnapping)), smoothing(smoothing)
    {
    }
    static std::shared_ptr<Bitmap> create(std::shared_ptr<BitmapData> data = nullptr)
    {
        return std::make_shared<Bitmap>(std::move(data));
    }

    // May be null, and several Bitmaps may hold the same data; disposing it leaves them all
    // without content.
    std::shared_ptr<BitmapData> bitmapData;
    std::string pixelSnapping;
    bool smoothing;

    Rectangle contentBounds() const override;
    std::shared_ptr<BitmapData> bitmapContent() const override
    {
        // Disposed data is reported as null, the same answer as having no data.
        return bitmapData && !bitmapData->disposed() ? bitmapData : nullptr;
    }
    bool bitmapSmoothing() const override { return smoothing; }
    bool hitTestContent(double localX, double localY, bool shapeFlag) const override;
};

} // namespace displaykit
