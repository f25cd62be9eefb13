/*
 * Lends rectangles from one shared pool and does edge, union, overlap and rounding arithmetic on
 * their four doubles. get and weak take a rectangle out, and put returns it, with _inPool and
 * _weak recording where it stands. Operations that compare or combine read what they need from an
 * argument before calling putWeak on it, because afterwards a weak argument belongs to the pool
 * and may be handed out again. Methods that change the rectangle return it, so calls can be
 * chained.
 */
#include "pxl/math/PxRect.h"

#include "pxl/math/PxMath.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

namespace
{
// The smaller and the larger of two numbers, NaN when either is NaN.
double minOf(double a, double b)
{
    // A plain comparison with NaN is false, so without this test the result would depend on which
    // argument held the NaN.
    return std::isnan(a) || std::isnan(b) ? NAN : (a < b ? a : b);
}
double maxOf(double a, double b)
{
    return std::isnan(a) || std::isnan(b) ? NAN : (a > b ? a : b);
}
} // namespace

PxRect::PxRect(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

PxPool<PxRect>& PxRect::get_pool()
{
    // Never destroyed: free rectangles must stay valid until the very end of the run.
    static PxPool<PxRect>* pool = new PxPool<PxRect>();
    return *pool;
}

PxRect* PxRect::get(double x, double y, double width, double height)
{
    PxRect* rect = get_pool().get();
    rect->set(x, y, width, height);
    // Marks the rectangle as in use; while the flag is set, put() ignores it.
    rect->_inPool = false;
    return rect;
}

PxRect* PxRect::weak(double x, double y, double width, double height)
{
    PxRect* rect = get(x, y, width, height);
    rect->_weak = true;
    return rect;
}

double PxRect::set_left(double value)
{
    // The width must be corrected before x changes, as it needs the old edge. With x 10 and width
    // 20, a left edge of 15 gives width 15, and the right edge stays at 30.
    width -= value - x;
    x = value;
    return value;
}

double PxRect::set_right(double value)
{
    // A value left of x gives a negative width.
    width = value - x;
    return value;
}

double PxRect::set_top(double value)
{
    // As in set_left, the height is corrected while y still holds the old top.
    height -= value - y;
    y = value;
    return value;
}

double PxRect::set_bottom(double value)
{
    height = value - y;
    return value;
}

// A second put() finds _inPool set and does nothing, so the pool does not receive the same
// rectangle twice in a row. Clearing _weak keeps the next user from getting a rectangle that
// vanishes after one use.
void PxRect::put()
{
    if (_inPool)
        return;
    _weak = false;
    _inPool = true;
    get_pool().putUnsafe(this);
}

void PxRect::putWeak()
{
    if (_weak)
        put();
}

PxRect* PxRect::set(double newX, double newY, double newWidth, double newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    return this;
}

PxRect* PxRect::setSize(double newWidth, double newHeight)
{
    width = newWidth;
    height = newHeight;
    return this;
}

PxRect* PxRect::setPosition(double newX, double newY)
{
    x = newX;
    y = newY;
    return this;
}

PxRect* PxRect::offset(double dx, double dy)
{
    x += dx;
    y += dy;
    return this;
}

PxRect* PxRect::copyFrom(PxRect* rect)
{
    set(rect->x, rect->y, rect->width, rect->height);
    rect->putWeak();
    return this;
}

PxRect* PxRect::copyTo(PxRect* rect) const
{
    rect->set(x, y, width, height);
    rect->putWeak();
    return rect;
}

bool PxRect::overlaps(PxRect* rect) const
{
    bool result = rect->x + rect->width > x && x + width > rect->x && rect->y + rect->height > y &&
                  y + height > rect->y;
    rect->putWeak();
    return result;
}

bool PxRect::containsPoint(PxPoint* point) const
{
    // The coordinates are passed as plain numbers, and the point is given back only after the
    // test.
    bool result = PxMath::pointInPxRect(point->get_x(), point->get_y(), this);
    point->putWeak();
    return result;
}

// Works out the outer edges first, since set() overwrites the fields they come from. Spans 0 to 10
// and 5 to 25 give x 0 and width 25. A NaN edge carries through to the result.
PxRect* PxRect::union_(PxRect* rect)
{
    double minX = minOf(x, rect->x);
    double minY = minOf(y, rect->y);
    double maxX = maxOf(get_right(), rect->get_right());
    double maxY = maxOf(get_bottom(), rect->get_bottom());
    rect->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

// Treats the point as a rectangle of no size: one that already lies inside changes nothing beyond
// rounding.
PxRect* PxRect::unionWithPoint(PxPoint* point)
{
    double minX = minOf(x, point->get_x());
    double minY = minOf(y, point->get_y());
    double maxX = maxOf(get_right(), point->get_x());
    double maxY = maxOf(get_bottom(), point->get_y());
    point->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

// The previous contents are ignored, and the points may be any two opposite corners, in either
// order.
PxRect* PxRect::fromTwoPoints(PxPoint* point1, PxPoint* point2)
{
    double minX = minOf(point1->get_x(), point2->get_x());
    double minY = minOf(point1->get_y(), point2->get_y());
    double maxX = maxOf(point1->get_x(), point2->get_x());
    double maxY = maxOf(point1->get_y(), point2->get_y());
    point1->putWeak();
    point2->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

PxRect* PxRect::intersection(PxRect* rect, PxRect* result) const
{
    // Taken while rect is still in use, so the pool cannot hand out a weak rect as the result. It
    // starts as all zeros, which is what the caller gets when nothing overlaps.
    if (result == nullptr)
        result = get();
    // The overlap runs from the larger left edge to the smaller right edge: 0 to 10 against 6 to
    // 20 gives 6 to 10. Every exit below must give rect back.
    double x0 = rect->x > x ? rect->x : x;
    double x1 = rect->get_right() < get_right() ? rect->get_right() : get_right();
    if (x0 >= x1)
    {
        rect->putWeak();
        return result;
    }
    double y0 = rect->y > y ? rect->y : y;
    double y1 = rect->get_bottom() < get_bottom() ? rect->get_bottom() : get_bottom();
    if (y0 >= y1)
    {
        rect->putWeak();
        return result;
    }
    rect->putWeak();
    result->set(x0, y0, x1 - x0, y1 - y0);
    return result;
}

PxRect* PxRect::floor()
{
    return set(rt::floorInt(x), rt::floorInt(y), rt::floorInt(width), rt::floorInt(height));
}

PxRect* PxRect::ceil()
{
    return set(rt::ceilInt(x), rt::ceilInt(y), rt::ceilInt(width), rt::ceilInt(height));
}

PxRect* PxRect::round()
{
    return set(rt::roundInt(x), rt::roundInt(y), rt::roundInt(width), rt::roundInt(height));
}

// Each field may differ by up to EPSILON. A NaN field makes the result false, even against itself.
bool PxRect::equals(PxRect* rect) const
{
    bool result = std::fabs(x - rect->x) <= PxMath::EPSILON && std::fabs(y - rect->y) <= PxMath::EPSILON &&
                  std::fabs(width - rect->width) <= PxMath::EPSILON &&
                  std::fabs(height - rect->height) <= PxMath::EPSILON;
    rect->putWeak();
    return result;
}

// The fields are plain values, so there is nothing to release; this does not put the rectangle
// into the pool.
void PxRect::destroy() {}

std::string PxRect::toString() const
{
    return PxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                         LabelValuePair::weak("w", width),
                                         LabelValuePair::weak("h", height)});
}

} // namespace pxl
