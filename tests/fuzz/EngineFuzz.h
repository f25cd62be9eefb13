#pragma once
// For harnesses over engine readers.
#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Trace.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzsupport
{

// Boots the engine once, with the trace output silenced (readers report refused input there).
inline void bootQuietly()
{
    static const bool booted = []
    {
        rt::setTraceFunction([](const rt::Dynamic&, const rt::PosInfos*) {});
        pxl::PxG::boot();
        return true;
    }();
    (void)booted;
}

// Every pooled point and rectangle a reader takes must be back in its pool once what it made is
// destroyed, or a long fuzzing run (and a long game) grows without bound.

class PooledObjectsBack
{
public:
    PooledObjectsBack()
        : points_(pxl::PxPoint::get_pool().outstanding()), rects_(pxl::PxRect::get_pool().outstanding())
    {
    }
    // Aborts, as a finding, when objects are still out.
    void check() const
    {
        const int64_t points = pxl::PxPoint::get_pool().outstanding() - points_;
        const int64_t rects = pxl::PxRect::get_pool().outstanding() - rects_;
        if (points == 0 && rects == 0)
            return;
        std::fprintf(stderr, "%lld points and %lld rectangles taken and not given back\n",
                     static_cast<long long>(points), static_cast<long long>(rects));
        std::abort();
    }

private:
    int64_t points_;
    int64_t rects_;
};

} // namespace fuzzsupport
