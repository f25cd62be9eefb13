#pragma once
#include "pxl/util/IPxDestroyable.h"

#include <memory>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class PxPoint;

// One link of an effect sprite's chain. apply takes over the bitmap it is given (it may dispose
// it) and returns the bitmap the next link gets; it must not keep using a bitmap it has returned.
// offset (may be null) is where the output wants to be drawn relative to the sprite, read after
// apply.
class IPxEffect : public IPxDestroyable
{
public:
    bool active = true;
    PxPoint* offset = nullptr;

    virtual void update(double elapsed) = 0;
    virtual std::shared_ptr<displaykit::BitmapData>
    apply(std::shared_ptr<displaykit::BitmapData> bitmapData) = 0;
};

} // namespace pxl
