#pragma once
#include "pxl/tweens/motion/Motion.h"

namespace pxl
{

// Moves an object once around a circle, from a start angle back to it.
class CircularMotion : public Motion
{
public:
    // The current angle in radians (y down: a growing angle turns clockwise on screen).
    double angle = 0;

    explicit CircularMotion(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // `angle` is the start angle in degrees, counter-clockwise from the right of the centre (90 is
    // straight above it). With useDuration false, durationOrSpeed is a speed in units per second
    // along the circle. Places the motion at its start point and starts it. Returns the motion.
    std::shared_ptr<CircularMotion> setMotion(double centerX, double centerY, double radius, double angle,
                                              bool clockwise, double durationOrSpeed,
                                              bool useDuration = true);
    void update(double elapsed) override;
    double get_circumference() const;

protected:
    double _centerX = 0;
    double _centerY = 0;
    double _radius = 0;
    double _angleStart = 0;
    // The signed sweep of one run: a full turn, clockwise or not.
    double _angleFinish = 0;
};

} // namespace pxl
