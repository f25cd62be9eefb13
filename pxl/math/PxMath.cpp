/*
 * Supplies stateless arithmetic and geometry to the rest of the engine. Integer helpers go through
 * the runtime's 32-bit operations, and the fast sine and cosine share one folding step and one
 * polynomial. The distance queries come in two kinds: one returns a whole number, the other
 * compares squared lengths against a limit without rounding. Queries that take a target point read
 * it fully before offering it back to the pool.
 */
#include "pxl/math/PxMath.h"

#include "pxl/math/IPxMotionObject.h"
#include "pxl/math/PxMousePosition.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

namespace
{
bool within(double dx, double dy, double distance, bool includeEqual)
{
    // Comparing squares gives the same answer as comparing lengths and spares a square root.
    double d2 = dx * dx + dy * dy;
    double limit = distance * distance;
    return includeEqual ? limit >= d2 : limit > d2;
}

// Brings an angle in half-turns into -1..1 by whole turns.
double foldHalfTurns(double n)
{
    // Rounding up and clearing the lowest bit gives an even count of half-turns, so only whole
    // turns are removed: 1.5 rounds to 2 and becomes -0.5, while 2.5 rounds to 3, is cut to 2 and
    // becomes 0.5.
    if (n > 1)
        n -= static_cast<double>(rt::ceilInt(n) & ~1);
    else if (n < -1)
        n += static_cast<double>(rt::ceilInt(-n) & ~1);
    return n;
}

double sinPolynomial(double n)
{
    // The input is in half-turns and must already lie in -1..1, as the curve fits the sine only
    // there. At 0.5 it gives 0.5 * (3.1 - 1.1) = 1, and at 1 it gives 0. The other branch mirrors
    // it for negative input, so -0.5 gives -1.
    if (n > 0)
        return n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6)));
    return n * (3.1 - n * (0.5 + n * (7.2 + n * 3.6)));
}
} // namespace

double PxMath::roundDecimal(double value, int32_t precision)
{
    return rt::roundDecimal(value, precision);
}

double PxMath::bound(double value, std::optional<double> min, std::optional<double> max)
{
    // The upper limit is applied last and wins when the limits cross: 5 with min 10 and max 8
    // gives 8. A limit that is absent is skipped.
    double lower = (min && value < *min) ? *min : value;
    return (max && lower > *max) ? *max : lower;
}

bool PxMath::inBounds(double value, std::optional<double> min, std::optional<double> max)
{
    return (!min || value >= *min) && (!max || value <= *max);
}

int32_t PxMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min)
{
    int32_t s = rt::add32(value, amount);
    if (s > max)
        return max;
    if (s < min)
        return min;
    return s;
}

int32_t PxMath::wrap(int32_t value, int32_t min, int32_t max)
{
    // Both ends belong to the range, hence the 1: 0..9 holds 10 values. The size becomes 0 when
    // max is one less than min.
    int32_t range = rt::add32(rt::sub32(max, min), 1);
    if (range == 0)
        throw rt::Error("Mod by 0 Error.");
    if (value < min)
    {
        // A value below min is first lifted by enough whole ranges to reach min or more, so the
        // remainder below is not taken of a negative number. For -11 in 0..9, q is 2.1, two ranges
        // are added, and the result is 9.
        double q = static_cast<double>(rt::sub32(min, value)) / range + 1;
        value = rt::add32(value, rt::mul32(range, rt::toInt(q)));
    }
    return rt::add32(min, rt::mod32(rt::sub32(value, min), range));
}

double PxMath::lerp(double a, double b, double ratio)
{
    return a + (b - a) * ratio;
}

double PxMath::remapToRange(double value, double start1, double stop1, double start2, double stop2)
{
    // Nothing is clamped, so a value outside the first range lands outside the second in
    // proportion: 15 from 0..10 to 0..100 gives 150. The first range must not be empty, since its
    // length is the divisor.
    return ((stop2 - start2) / (stop1 - start1)) * (value - start1) + start2;
}

bool PxMath::equal(double a, double b, double diff)
{
    return std::fabs(a - b) <= diff;
}

int32_t PxMath::getDecimals(double n)
{
    std::string text = rt::toString(n);
    size_t dot = text.find('.');
    if (dot == std::string::npos)
        return 0;
    // The count runs from just after the point to the end of the text: 1.25 has its point at index
    // 1 and length 4, which leaves 2.
    size_t end = text.find('.', dot + 1);
    return static_cast<int32_t>((end == std::string::npos ? text.size() : end) - dot - 1);
}

bool PxMath::isOdd(double n)
{
    return (rt::toInt(n) & 1) != 0;
}
bool PxMath::isEven(double n)
{
    return (rt::toInt(n) & 1) == 0;
}

int32_t PxMath::numericComparison(double a, double b)
{
    if (a < b)
        return -1;
    if (b < a)
        return 1;
    // Reached for equal values and also when either one is NaN, since both comparisons are then
    // false.
    return 0;
}

int32_t PxMath::signOf(double n)
{
    // Zero counts as positive, so sameSign accepts 0 with 5 but not 0 with -5.
    return n < 0 ? -1 : 1;
}
bool PxMath::sameSign(double a, double b)
{
    return signOf(a) == signOf(b);
}
int32_t PxMath::absInt(int32_t n)
{
    return n < 0 ? rt::neg32(n) : n;
}

double PxMath::fastSin(double n)
{
    return sinPolynomial(foldHalfTurns(n * 0.3183098862));
}
double PxMath::fastCos(double n)
{
    // The cosine is the sine a quarter turn further on, so the shift is added in radians before
    // the scaling to half-turns.
    return sinPolynomial(foldHalfTurns((n + 1.570796327) * 0.3183098862));
}
double PxMath::sinh(double n)
{
    return 0.5 * (std::exp(n) - std::exp(-n));
}

double PxMath::vectorLength(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

int32_t PxMath::distanceBetween(const IPxMotionObject* a, const IPxMotionObject* b)
{
    double dx = a->getOriginPointX() - b->getOriginPointX();
    double dy = a->getOriginPointY() - b->getOriginPointY();
    // The fraction is lost here, so this result can disagree with isDistanceWithin: objects 10.5
    // apart report 10 yet are not within 10.
    return rt::toInt(vectorLength(dx, dy));
}

bool PxMath::isDistanceWithin(const IPxMotionObject* a, const IPxMotionObject* b, double distance,
                              bool includeEqual)
{
    double dx = a->getOriginPointX() - b->getOriginPointX();
    double dy = a->getOriginPointY() - b->getOriginPointY();
    return within(dx, dy, distance, includeEqual);
}

int32_t PxMath::distanceToPoint(const IPxMotionObject* sprite, PxPoint* target)
{
    double dx = sprite->getOriginPointX() - target->get_x();
    double dy = sprite->getOriginPointY() - target->get_y();
    target->putWeak();
    return rt::toInt(vectorLength(dx, dy));
}

bool PxMath::isDistanceToPointWithin(const IPxMotionObject* sprite, PxPoint* target, double distance,
                                     bool includeEqual)
{
    double dx = sprite->getOriginPointX() - target->get_x();
    double dy = sprite->getOriginPointY() - target->get_y();
    // The coordinates are already copied into dx and dy, so the point is no longer needed if this
    // recycles it.
    target->putWeak();
    return within(dx, dy, distance, includeEqual);
}

int32_t PxMath::distanceToMouse(const IPxMotionObject* sprite)
{
    PxMousePosition mouse = PxMousePosition::read();
    double dx = sprite->getOriginPointX() - mouse.screenX;
    double dy = sprite->getOriginPointY() - mouse.screenY;
    return rt::toInt(vectorLength(dx, dy));
}

bool PxMath::isDistanceToMouseWithin(const IPxMotionObject* sprite, double distance, bool includeEqual)
{
    PxMousePosition mouse = PxMousePosition::read();
    double dx = sprite->getOriginPointX() - mouse.screenX;
    double dy = sprite->getOriginPointY() - mouse.screenY;
    return within(dx, dy, distance, includeEqual);
}

bool PxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                double rectHeight)
{
    // A negative width or height can contain no point, because the far edge then lies before the
    // near one.
    return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
}

bool PxMath::pointInPxRect(double pointX, double pointY, const PxRect* rect)
{
    return pointInCoordinates(pointX, pointY, rect->x, rect->y, rect->width, rect->height);
}

bool PxMath::mouseInPxRect(bool useWorldCoords, const PxRect* rect)
{
    if (rect == nullptr)
        return true;
    PxMousePosition mouse = PxMousePosition::read();
    // The rectangle must be given in the same space, world or screen, that the flag selects.
    if (useWorldCoords)
        return pointInPxRect(mouse.x, mouse.y, rect);
    return pointInPxRect(mouse.screenX, mouse.screenY, rect);
}

} // namespace pxl
