#include "pxl/graphics/atlas/PxNode.h"

#include "pxl/math/PxRect.h"
#include "runtime/Number.h"

namespace pxl
{

PxNode::PxNode(PxRect* rect, PxAtlas* atlas, bool filled, const char* key, bool rotated)
    : rect(rect), key(key ? key : ""), filled(filled), atlas(atlas), rotated(rotated)
{
}

bool PxNode::canPlace(int32_t width, int32_t height) const
{
    return rect->width >= width && rect->height >= height;
}

int32_t PxNode::get_x() const
{
    return rt::toInt(rect->x);
}
int32_t PxNode::get_y() const
{
    return rt::toInt(rect->y);
}
int32_t PxNode::get_width() const
{
    return rt::toInt(rect->width);
}
int32_t PxNode::get_height() const
{
    return rt::toInt(rect->height);
}

int32_t PxNode::set_width(int32_t value)
{
    rect->width = value;
    return value;
}

int32_t PxNode::set_height(int32_t value)
{
    rect->height = value;
    return value;
}

void PxNode::destroy()
{
    key.clear();
    left.reset();
    right.reset();
    rect = nullptr;
    atlas = nullptr;
}

} // namespace pxl
