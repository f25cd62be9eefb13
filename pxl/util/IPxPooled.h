#pragma once
#include "pxl/util/IPxDestroyable.h"

namespace pxl
{

// An object that belongs to a pool and can give itself back to it. `_inPool` is true while the
// object lies among the pool's free objects; the implementing class keeps it up to date.
class IPxPooled : public IPxDestroyable
{
public:
    virtual void put() = 0;
    bool _inPool = false;
};

// What the pools and PxDestroyUtil ask of a type: IPxDestroyable's destroy, and for pooling
// IPxPooled's put and pool flag. A class may have them as its own members instead of through the
// interfaces: PxPoint does, as a second polymorphic base would cost every point a pointer, and
// objects hold many points.
template <typename T>
concept Destroyable = requires(T& t)
{
    t.destroy();
};
template <typename T>
concept Pooled = Destroyable<T> && requires(T& t)
{
    t.put();
    t._inPool;
};

} // namespace pxl
