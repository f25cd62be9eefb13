#pragma once

namespace pxl
{

// An object that can release what it holds. Releasing never frees the object itself: its owner
// (or its pool) decides what happens to it afterwards.
class IPxDestroyable
{
public:
    virtual ~IPxDestroyable() = default;
    virtual void destroy() = 0;
};

} // namespace pxl
