/*
 * Converts between directions and angles for moving objects, points and the mouse. The queries
 * between two positions subtract them, feed the difference to atan2 and convert to degrees only on
 * request, while the coordinate helpers at the end work in degrees throughout. A point passed as a
 * target is read first and then offered back to the pool.
 */
#include "pxl/math/PxAngle.h"

#include "pxl/math/IPxMotionObject.h"
#include "pxl/math/PxMousePosition.h"
#include "pxl/math/PxPoint.h"

#include <cmath>

namespace pxl
{

namespace
{
constexpr double PI = 3.141592653589793;

double radiansOrDegrees(double radians, bool asDegrees)
{
    return asDegrees ? PxAngle::asDegrees(radians) : radians;
}
} // namespace

double PxAngle::get_TO_DEG()
{
    return 180 / PI;
}
double PxAngle::get_TO_RAD()
{
    return PI / 180;
}

double PxAngle::wrapAngle(double angle)
{
    // Subtracting 360 from an infinity leaves it unchanged, so the loop below would never end.
    if (!std::isfinite(angle))
        return angle;
    // Far beyond a few turns the stepwise rule would take too long (or never end once 360 no
    // longer changes the value); a remainder gets there at once.
    if (std::fabs(angle) > 360 * 64)
        angle = std::fmod(angle, 360.0);
    // Both ends of the range are kept: 540 becomes 180, -540 becomes -180, and 190 becomes -170.
    while (true)
    {
        while (angle > 180)
            angle -= 360;
        if (angle < -180)
            angle += 360;
        else
            return angle;
    }
}

double PxAngle::asDegrees(double radians)
{
    return (180 / PI) * radians;
}
double PxAngle::asRadians(double degrees)
{
    return (PI / 180) * degrees;
}

double PxAngle::angleBetween(const IPxMotionObject* a, const IPxMotionObject* b, bool asDegrees)
{
    double dx = b->getOriginPointX() - a->getOriginPointX();
    double dy = b->getOriginPointY() - a->getOriginPointY();
    return radiansOrDegrees(std::atan2(dy, dx), asDegrees);
}

double PxAngle::angleBetweenPoint(const IPxMotionObject* sprite, PxPoint* target, bool asDegrees)
{
    double dx = target->get_x() - sprite->getOriginPointX();
    double dy = target->get_y() - sprite->getOriginPointY();
    // A weak target may return to the pool only after both coordinates are read, because another
    // user could then overwrite it.
    target->putWeak();
    return radiansOrDegrees(std::atan2(dy, dx), asDegrees);
}

double PxAngle::angleBetweenMouse(IPxMotionObject* object, bool asDegrees)
{
    if (object == nullptr)
        return 0;
    PxPoint* p = object->getScreenPosition();
    PxMousePosition mouse = PxMousePosition::read();
    // Both positions are taken in the main camera's view, so scrolling does not skew the angle.
    double dx = mouse.screenX - p->get_x();
    double dy = mouse.screenY - p->get_y();
    p->put();
    return radiansOrDegrees(std::atan2(dy, dx), asDegrees);
}

double PxAngle::angleFromFacing(int32_t facing, bool asDegrees)
{
    double degrees = 0;
    switch (facing)
    {
    case 0x0001:
        degrees = 180;
        break;
    case 0x0010:
        degrees = 0;
        break;
    case 0x0100:
        degrees = -90;
        break;
    case 0x1000:
        degrees = 90;
        break;
    case 0x0101:
        degrees = -135;
        break;
    case 0x0110:
        degrees = -45;
        break;
    case 0x1001:
        degrees = 135;
        break;
    case 0x1010:
        degrees = 45;
        break;
    // Combinations not listed, such as 0x0011 for left and right together, keep 0, the same answer
    // as right alone.
    default:
        break;
    }
    return asDegrees ? degrees : degrees * (PI / 180);
}

PxPoint* PxAngle::getCartesianCoords(double radius, double angle, PxPoint* point)
{
    PxPoint* p = point != nullptr ? point : PxPoint::get();
    double radians = (PI / 180) * angle;
    p->set_x(std::cos(radians) * radius);
    p->set_y(std::sin(radians) * radius);
    return p;
}

PxPoint* PxAngle::getPolarCoords(double x, double y, PxPoint* point)
{
    // Since x and y arrive by value, the point they were read from can also be the one filled: (3,
    // 4) becomes a length of 5 and about 53.13 degrees.
    PxPoint* p = point != nullptr ? point : PxPoint::get();
    p->set_x(std::sqrt(x * x + y * y));
    p->set_y((180 / PI) * std::atan2(y, x));
    return p;
}

} // namespace pxl
