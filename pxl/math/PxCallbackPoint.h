#pragma once
#include "pxl/math/PxPoint.h"

#include <functional>

namespace pxl
{

// A point that tells its owner of every change: the x listener after x is written, the y listener
// after y is written, and the xy listener after a whole `set`. Never pooled.
class PxCallbackPoint : public PxPoint
{
    RT_CLASS(PxCallbackPoint, PxPoint, "pxl.math.PxCallbackPoint")

public:
    using Listener = std::function<void(PxPoint*)>;

    // With only the x listener given, it also serves for y and for whole sets.
    explicit PxCallbackPoint(Listener setXCallback = nullptr, Listener setYCallback = nullptr,
                             Listener setXYCallback = nullptr);

    double set_x(double value) override;
    double set_y(double value) override;
    PxPoint* set(double x = 0, double y = 0) override;
    void destroy() override;
    // Does nothing: a callback point is owned by whoever made it, never by the pool.
    void put() override;

    Listener _setXCallback;
    Listener _setYCallback;
    Listener _setXYCallback;
};

} // namespace pxl
