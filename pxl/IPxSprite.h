#pragma once
#include "pxl/IPxBasic.h"

#include <cstdint>

namespace pxl
{

class PxPoint;

// The members of a sprite-like object, for code that holds it by interface (particles implement
// it). PxSprite has all of them but does not implement it, as PxBasic does not implement
// IPxBasic: a class that derives from a sprite and implements it overrides each operation once.
class IPxSprite : public IPxBasic
{
public:
    virtual double set_x(double value) = 0;
    virtual double set_y(double value) = 0;
    virtual double set_alpha(double value) = 0;
    virtual double set_angle(double value) = 0;
    virtual int32_t set_facing(int32_t value) = 0;
    virtual bool set_moves(bool value) = 0;
    virtual bool set_immovable(bool value) = 0;
    virtual void reset(double X, double Y) = 0;
    virtual void setPosition(double X = 0, double Y = 0) = 0;

    // The properties and points, which an interface cannot hold itself.
    virtual double get_x() const = 0;
    virtual double get_y() const = 0;
    virtual double get_alpha() const = 0;
    virtual double get_angle() const = 0;
    virtual int32_t get_facing() const = 0;
    virtual bool get_moves() const = 0;
    virtual bool get_immovable() const = 0;
    virtual PxPoint* get_offset() const = 0;
    virtual PxPoint* get_origin() const = 0;
    virtual PxPoint* get_scale() const = 0;
    virtual PxPoint* get_velocity() const = 0;
    virtual PxPoint* get_maxVelocity() const = 0;
    virtual PxPoint* get_acceleration() const = 0;
    virtual PxPoint* get_drag() const = 0;
    virtual PxPoint* get_scrollFactor() const = 0;
};

} // namespace pxl
