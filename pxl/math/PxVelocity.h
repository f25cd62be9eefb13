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
    // Inline: every moving object's update runs it three times.
    static double computeVelocity(double velocity, double acceleration, double drag, double max,
                                  double elapsed)
    {
        if (acceleration != 0)
            velocity += acceleration * elapsed;
        else if (drag != 0)
        {
            double k = drag * elapsed;
            if (velocity - k > 0)
                velocity -= k;
            else if (velocity + k < 0)
                velocity += k;
            else
                return 0;
        }
        if (velocity != 0 && max != 0)
        {
            if (velocity > max)
                velocity = max;
            else if (velocity < -max)
                velocity = -max;
        }
        return velocity;
    }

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
