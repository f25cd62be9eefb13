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

} // namespace pxl
