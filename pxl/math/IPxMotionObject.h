#pragma once
#include <cstdint>

namespace pxl
{

class PxPoint;

// What the angle, distance and velocity helpers read and write of a moving object. The engine's
// object and sprite types implement it; the helpers need nothing else of them.
class IPxMotionObject
{
public:
    virtual ~IPxMotionObject() = default;

    // The origin point: position plus origin offset, in world coordinates (x + origin.x).
    virtual double getOriginPointX() const = 0;
    virtual double getOriginPointY() const = 0;
    virtual PxPoint* get_velocity() = 0;
    virtual PxPoint* get_acceleration() = 0;
    virtual PxPoint* get_maxVelocity() = 0;
    // Side flags of the facing direction (LEFT 0x0001, RIGHT 0x0010, UP 0x0100, DOWN 0x1000).
    virtual int32_t get_facing() const = 0;
    // The object's position as the main camera shows it, in a new pooled point that the caller
    // gives back.
    virtual PxPoint* getScreenPosition() = 0;
};

} // namespace pxl
