#pragma once
#include <cstdint>

namespace pxl
{

class IPxMotionObject;
class PxPoint;

// Motion helpers: the one-axis velocity step of object motion, and aiming an object's velocity or
// acceleration at another object, a point or the mouse.
class PxVelocity
{
public:
    // Acceleration wins over drag; drag pulls toward 0 without crossing it; a max of 0 is no limit.
    static double computeVelocity(double velocity, double acceleration, double drag, double max,
                                  double elapsed);

    // With maxTime (milliseconds) above 0 the speed is chosen to cover the distance in that time.
    static void moveTowardsObject(IPxMotionObject* source, const IPxMotionObject* dest, double speed = 60,
                                  int32_t maxTime = 0);
    static void moveTowardsPoint(IPxMotionObject* source, PxPoint* target, double speed = 60,
                                 int32_t maxTime = 0);
    static void moveTowardsMouse(IPxMotionObject* source, double speed = 60, int32_t maxTime = 0);
    static void accelerateTowardsObject(IPxMotionObject* source, const IPxMotionObject* dest,
                                        double acceleration, double maxSpeed);
    static void accelerateTowardsPoint(IPxMotionObject* source, PxPoint* target, double acceleration,
                                       double maxSpeed);
    static void accelerateTowardsMouse(IPxMotionObject* source, double acceleration, double maxSpeed);
    static void accelerateFromAngle(IPxMotionObject* source, double radians, double acceleration,
                                    double maxSpeed, bool resetVelocity = true);
    // New pooled points; the caller gives them back.
    static PxPoint* velocityFromAngle(double angle, double speed);
    static PxPoint* velocityFromFacing(const IPxMotionObject* object, double speed);
};

} // namespace pxl
