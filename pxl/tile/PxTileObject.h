#pragma once
#include "pxl/PxObject.h"
#include "runtime/Class.h"

#include <functional>
#include <memory>

namespace pxl
{

// What the tilemap base knows of a concrete tilemap's tile objects beyond PxObject (allowCollisions):
// the overlap callback and the class filter that setTileProperties writes. The concrete tilemap's
// tile type derives from it and decides what they do.
class PxTileObject : public PxObject
{
    RT_CLASS(PxTileObject, PxObject, "pxl.tile.PxTileObject")

public:
    using Callback = std::function<void(const std::shared_ptr<PxObject>&, const std::shared_ptr<PxObject>&)>;

    Callback callbackFunction;
    rt::Class filter = nullptr;

    explicit PxTileObject(double x = 0, double y = 0, double width = 0, double height = 0)
        : PxObject(x, y, width, height)
    {
    }
};

} // namespace pxl
