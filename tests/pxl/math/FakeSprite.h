#pragma once
#include "pxl/math/IPxMotionObject.h"
#include "pxl/math/PxPoint.h"

// A moving object for the helper tests: a position, an origin offset and its own motion points.
struct FakeSprite : pxl::IPxMotionObject
{
    double x = 0, y = 0, originX = 0, originY = 0;
    int32_t facing = 0x0010;
    pxl::PxPoint velocity, acceleration, maxVelocity{10000, 10000};

    FakeSprite(double x = 0, double y = 0) : x(x), y(y) {}

    double getOriginPointX() const override { return x + originX; }
    double getOriginPointY() const override { return y + originY; }
    pxl::PxPoint* get_velocity() override { return &velocity; }
    pxl::PxPoint* get_acceleration() override { return &acceleration; }
    pxl::PxPoint* get_maxVelocity() override { return &maxVelocity; }
    int32_t get_facing() const override { return facing; }
    pxl::PxPoint* getScreenPosition() override { return pxl::PxPoint::get(x, y); }
};
