#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/DisplayObjectContainer.h"

namespace pxl
{

std::shared_ptr<displaykit::BitmapData>
PxDestroyUtil::dispose(const std::shared_ptr<displaykit::BitmapData>& bitmap)
{
    if (bitmap != nullptr)
        bitmap->dispose();
    return nullptr;
}

std::shared_ptr<displaykit::BitmapData>
PxDestroyUtil::disposeIfNotEqual(const std::shared_ptr<displaykit::BitmapData>& bitmap, double width,
                                 double height)
{
    if (bitmap != nullptr && static_cast<double>(bitmap->width()) == width &&
        static_cast<double>(bitmap->height()) == height)
        return bitmap;
    return dispose(bitmap);
}

std::shared_ptr<displaykit::DisplayObject>
PxDestroyUtil::removeChild(displaykit::DisplayObjectContainer* parent,
                           const std::shared_ptr<displaykit::DisplayObject>& child)
{
    // `contains` also answers true for deeper descendants and for the container itself, which the
    // container's own removeChild would refuse with an error.
    if (parent != nullptr && child != nullptr && parent->contains(child) && child->get_parent() == parent)
        parent->removeChild(child);
    return nullptr;
}

} // namespace pxl
