/*
 * Turns a direction and a magnitude into x and y components, written either into a motion object's
 * own vectors or into a new pooled point. The functions that aim at something first measure the
 * angle, and when a time limit is given also the distance, and only then write to the source.
 * Moving sets the velocity once, while accelerating sets an acceleration together with a limit for
 * each axis.
 */
#include "pxl/math/PxVelocity.h"

#include "pxl/math/IPxMotionObject.h"
#include "pxl/math/PxAngle.h"
#include "pxl/math/PxMath.h"
#include "pxl/math/PxPoint.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

namespace
{
// The angle is in radians; the object's velocity vector is changed in place, so both old
// components are lost.
void aimVelocity(IPxMotionObject* source, double angle, double speed)
{
    PxPoint* velocity = source->get_velocity();
    velocity->set_x(std::cos(angle) * speed);
    velocity->set_y(std::sin(angle) * speed);
}

// Gives units per second from a distance and milliseconds: 300 in 1500 ms is 300 / 1.5 = 200.
// Dividing by 1000.0 keeps short times alive, as 500 ms would be 0 in integer division. Callers
// make sure maxTime is above 0.
double speedFor(int32_t distance, int32_t maxTime)
{
    return rt::toInt(distance / (maxTime / 1000.0));
}

void accelerate(IPxMotionObject* source, double angle, double acceleration, double maxSpeed,
                bool resetVelocity)
{
    double c = std::cos(angle), s = std::sin(angle);
    if (resetVelocity)
        source->get_velocity()->set(0, 0);
    source->get_acceleration()->set(c * acceleration, s * acceleration);
    // Limits are magnitudes, since computeVelocity clamps between -max and max, so the sign of the
    // direction is dropped. With cos = -0.6, sin = 0.8 and maxSpeed 100 the limits are 60 and 80,
    // which keeps the diagonal speed at 100.
    source->get_maxVelocity()->set(std::fabs(c * maxSpeed), std::fabs(s * maxSpeed));
}
} // namespace

void PxVelocity::moveTowardsObject(IPxMotionObject* source, const IPxMotionObject* dest, double speed,
                                   int32_t maxTime)
{
    double a = PxAngle::angleBetween(source, dest);
    if (maxTime > 0)
        speed = speedFor(PxMath::distanceBetween(source, dest), maxTime);
    aimVelocity(source, a, speed);
}

void PxVelocity::moveTowardsPoint(IPxMotionObject* source, PxPoint* target, double speed, int32_t maxTime)
{
    // Both reads happen before a weak target goes back, and it goes back once.
    bool wasWeak = target->_weak;
    // While the flag is down, passing the target to the angle and distance calls cannot release
    // it, so the second call still reads the same point.
    target->_weak = false;
    double a = PxAngle::angleBetweenPoint(source, target);
    if (maxTime > 0)
        speed = speedFor(PxMath::distanceToPoint(source, target), maxTime);
    target->_weak = wasWeak;
    target->putWeak();
    aimVelocity(source, a, speed);
}

void PxVelocity::moveTowardsMouse(IPxMotionObject* source, double speed, int32_t maxTime)
{
    double a = PxAngle::angleBetweenMouse(source);
    if (maxTime > 0)
        speed = speedFor(PxMath::distanceToMouse(source), maxTime);
    aimVelocity(source, a, speed);
}

void PxVelocity::accelerateTowardsObject(IPxMotionObject* source, const IPxMotionObject* dest,
                                         double acceleration, double maxSpeed)
{
    accelerate(source, PxAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
}

void PxVelocity::accelerateTowardsPoint(IPxMotionObject* source, PxPoint* target, double acceleration,
                                        double maxSpeed)
{
    // The target is handed on only once here, so its weak flag needs no care as in
    // moveTowardsPoint.
    accelerate(source, PxAngle::angleBetweenPoint(source, target), acceleration, maxSpeed, true);
}

void PxVelocity::accelerateTowardsMouse(IPxMotionObject* source, double acceleration, double maxSpeed)
{
    accelerate(source, PxAngle::angleBetweenMouse(source), acceleration, maxSpeed, true);
}

void PxVelocity::accelerateFromAngle(IPxMotionObject* source, double radians, double acceleration,
                                     double maxSpeed, bool resetVelocity)
{
    accelerate(source, radians, acceleration, maxSpeed, resetVelocity);
}

// Takes degrees, unlike accelerateFromAngle, which takes radians: 90 with speed 50 gives about (0,
// 50).
PxPoint* PxVelocity::velocityFromAngle(double angle, double speed)
{
    double a = (3.141592653589793 / 180) * angle;
    return PxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

PxPoint* PxVelocity::velocityFromFacing(const IPxMotionObject* object, double speed)
{
    double a = PxAngle::angleFromFacing(object->get_facing());
    return PxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

} // namespace pxl
