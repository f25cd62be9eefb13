#pragma once
#include <cstdint>

namespace pxl
{

class IPxMotionObject;
class PxPoint;

// Angle helpers. 0 points along +x and, with screen y pointing down, positive angles turn
// clockwise. Results are in radians unless degrees are asked for.
class PxAngle
{
public:
    static double get_TO_DEG();
    static double get_TO_RAD();

    // Brings an angle in degrees into -180..180 by whole turns.
    static double wrapAngle(double angle);
    static double asDegrees(double radians);
    static double asRadians(double degrees);
    static double angleBetween(const IPxMotionObject* a, const IPxMotionObject* b, bool asDegrees = false);
    static double angleBetweenPoint(const IPxMotionObject* sprite, PxPoint* target, bool asDegrees = false);
    // From the object's screen position to the mouse's; 0 for a null object.
    static double angleBetweenMouse(IPxMotionObject* object, bool asDegrees = false);
    static double angleFromFacing(int32_t facing, bool asDegrees = false);
    // Fills the given point, or a new pooled one, with (cos, sin) of the angle in degrees times radius.
    static PxPoint* getCartesianCoords(double radius, double angle, PxPoint* point = nullptr);
    // Fills the given point, or a new pooled one, with the length and the angle in degrees.
    static PxPoint* getPolarCoords(double x, double y, PxPoint* point = nullptr);
};

} // namespace pxl
