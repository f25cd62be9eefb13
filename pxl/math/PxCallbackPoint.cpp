/*
 * Passes each write to PxPoint first and then calls the matching listener, so a listener reads the
 * new value.
 */
#include "pxl/math/PxCallbackPoint.h"

namespace pxl
{

PxCallbackPoint::PxCallbackPoint(Listener setXCallback, Listener setYCallback, Listener setXYCallback)
    : _setXCallback(std::move(setXCallback)), _setYCallback(std::move(setYCallback)),
      _setXYCallback(std::move(setXYCallback))
{
    if (_setXCallback)
    {
        // The sharing starts from x alone; a listener given only for y or xy stands in for nothing
        // else.
        if (!_setYCallback)
            _setYCallback = _setXCallback;
        if (!_setXYCallback)
            _setXYCallback = _setXCallback;
    }
}

double PxCallbackPoint::set_x(double value)
{
    PxPoint::set_x(value);
    if (_setXCallback)
        _setXCallback(this);
    return value;
}

double PxCallbackPoint::set_y(double value)
{
    PxPoint::set_y(value);
    if (_setYCallback)
        _setYCallback(this);
    return value;
}

PxPoint* PxCallbackPoint::set(double x, double y)
{
    PxPoint::set(x, y);
    if (_setXYCallback)
        _setXYCallback(this);
    return this;
}

void PxCallbackPoint::destroy()
{
    PxPoint::destroy();
    // Dropping the listeners frees what they captured, and later writes to the point go
    // unreported.
    _setXCallback = nullptr;
    _setYCallback = nullptr;
    _setXYCallback = nullptr;
}

void PxCallbackPoint::put() {}

} // namespace pxl
