/*
 * Implements a 2D point that is recycled through one shared pool. A point leaves the pool through
 * get or weak and returns through put; most operations change it in place and return it for
 * chaining. Operations that take another point offer it back once read, except those named with
 * Weak, which leave it with the caller. In-place changes go through the virtual setters, so a
 * derived point notices them.
 */
#include "pxl/math/PxPoint.h"

#include "pxl/math/PxMath.h"
#include "pxl/math/PxRect.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Number.h"

#include <cmath>
#include <numbers>

namespace pxl
{

// Virtual calls made while the base is being constructed stay in PxPoint, so a derived class's set
// does not run here.
PxPoint::PxPoint(double x, double y)
{
    set(x, y);
}

PxPool<PxPoint>& PxPoint::get_pool()
{
    // Never destroyed: free points must stay valid until the very end of the run.
    static PxPool<PxPoint>* pool = new PxPool<PxPoint>();
    return *pool;
}

PxPoint* PxPoint::get(double x, double y)
{
    PxPoint* point = get_pool().get();
    point->set(x, y);
    // Clearing the flag is what lets a later put accept this point again.
    point->_inPool = false;
    return point;
}

PxPoint* PxPoint::weak(double x, double y)
{
    PxPoint* point = get(x, y);
    point->_weak = true;
    return point;
}

void PxPoint::put()
{
    // A point already in the pool must not enter twice, or two callers could be handed the same
    // one.
    if (_inPool || held_)
        return;
    // Without this reset the next user of the point would receive it still marked weak.
    _weak = false;
    _inPool = true;
    get_pool().putUnsafe(this);
}

void PxPoint::destroy() {}

PxPoint* PxPoint::add(double x, double y)
{
    set_x(x_ + x);
    set_y(y_ + y);
    return this;
}

PxPoint* PxPoint::addPoint(PxPoint* point)
{
    addPointWeak(point);
    point->putWeak();
    return this;
}

PxPoint* PxPoint::addPointWeak(PxPoint* point)
{
    set_x(x_ + point->x_);
    set_y(y_ + point->y_);
    return this;
}

PxPoint* PxPoint::subtract(double x, double y)
{
    set_x(x_ - x);
    set_y(y_ - y);
    return this;
}

PxPoint* PxPoint::subtractPoint(PxPoint* point)
{
    subtractPointWeak(point);
    point->putWeak();
    return this;
}

PxPoint* PxPoint::subtractPointWeak(PxPoint* point)
{
    set_x(x_ - point->x_);
    set_y(y_ - point->y_);
    return this;
}

PxPoint* PxPoint::scale(double k)
{
    set_x(k * x_);
    set_y(k * y_);
    return this;
}

PxPoint* PxPoint::copyFrom(PxPoint* point)
{
    // Two setter calls rather than one set mean that a callback point reports x and y separately.
    set_x(point->x_);
    set_y(point->y_);
    point->putWeak();
    return this;
}

PxPoint* PxPoint::copyTo(PxPoint* point) const
{
    if (point == nullptr)
        point = get();
    point->set_x(x_);
    point->set_y(y_);
    return point;
}

bool PxPoint::inCoords(double left, double top, double width, double height) const
{
    return PxMath::pointInCoordinates(x_, y_, left, top, width, height);
}

bool PxPoint::inRect(const PxRect* rect) const
{
    return PxMath::pointInPxRect(x_, y_, rect);
}

double PxPoint::distanceTo(PxPoint* point) const
{
    double dx = x_ - point->x_;
    double dy = y_ - point->y_;
    point->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

PxPoint* PxPoint::floor()
{
    set_x(rt::floorInt(x_));
    set_y(rt::floorInt(y_));
    return this;
}

PxPoint* PxPoint::ceil()
{
    set_x(rt::ceilInt(x_));
    set_y(rt::ceilInt(y_));
    return this;
}

PxPoint* PxPoint::round()
{
    set_x(rt::roundInt(x_));
    set_y(rt::roundInt(y_));
    return this;
}

PxPoint* PxPoint::rotate(PxPoint* pivot, double degrees)
{
    double radians = (std::numbers::pi / 180.0) * degrees;
    double s = PxMath::fastSin(radians);
    double c = PxMath::fastCos(radians);
    // Both offsets are taken before set_x changes x_, since the new y depends on the old x as
    // well.
    double dx = x_ - pivot->x_;
    double dy = y_ - pivot->y_;
    set_x(c * dx - s * dy + pivot->x_);
    set_y(s * dx + c * dy + pivot->y_);
    pivot->putWeak();
    return this;
}

double PxPoint::angleBetween(PxPoint* point) const
{
    double dx = point->x_ - x_;
    double dy = point->y_ - y_;
    point->putWeak();
    // Coinciding points would make the divisor below zero, so they are answered here.
    if (dx == 0 && dy == 0)
        return 0;
    const double c1 = 0.25 * std::numbers::pi;
    const double c2 = 3 * c1;
    double a = std::fabs(dy);
    double t;
    // This approximates atan2 with a straight line in r for each half-plane, exact at multiples of
    // 45 degrees. For dx 2 and dy 1, r is 1/3 and t is 30 degrees, where the true angle is about
    // 26.6.
    if (dx >= 0)
    {
        double r = (dx - a) / (a + dx);
        t = c1 - c1 * r;
    }
    else
    {
        double r = (a + dx) / (a - dx);
        t = c2 - c1 * r;
    }
    if (dy < 0)
        t = -t;
    double d = t * (180.0 / std::numbers::pi);
    // Shifts the zero direction from +x to straight up on screen: right gives 90, down 180 and
    // left -90. Results stay above -180 and reach 180, unlike PxAngle, which measures from +x.
    return d > 90 ? d - 270 : d + 90;
}

PxPoint* PxPoint::toVector() const
{
    return get(x_, y_);
}

bool PxPoint::equals(PxPoint* point) const
{
    // Each axis is compared on its own, so both differences may reach the tolerance at once.
    bool result =
        std::fabs(x_ - point->x_) <= PxMath::EPSILON && std::fabs(y_ - point->y_) <= PxMath::EPSILON;
    point->putWeak();
    return result;
}

std::string PxPoint::toString() const
{
    return PxStringUtil::getDebugString({LabelValuePair::weak("x", x_), LabelValuePair::weak("y", y_)});
}

void PxPoint::defineProperties(rt::PropertyTable<PxPoint>& table)
{
    // Pointers to virtual members still dispatch to the object's own class, so writes made through
    // them reach a derived point's setters.
    table.number("x", &PxPoint::get_x, &PxPoint::set_x);
    table.number("y", &PxPoint::get_y, &PxPoint::set_y);
    table.method("set", &PxPoint::set);
}

} // namespace pxl
