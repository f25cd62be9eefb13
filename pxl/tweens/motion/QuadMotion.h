#pragma once
#include "pxl/tweens/motion/Motion.h"

namespace pxl
{

// Moves an object along a quadratic Bezier curve.
class QuadMotion : public Motion
{
public:
    explicit QuadMotion(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // Sets the curve and the duration (or, with useDuration false, the speed in units per second)
    // and starts the motion. Returns the motion.
    std::shared_ptr<QuadMotion> setMotion(double fromX, double fromY, double controlX, double controlY,
                                          double toX, double toY, double durationOrSpeed,
                                          bool useDuration = true);
    void update(double elapsed) override;
    // The length of the curve from the current position through the control point to the end,
    // computed afresh at every read.
    double get_distance() const;

    // The arc length of a quadratic curve, in closed form. A curve whose control point lies on the
    // line between its ends where the closed form has no value (halfway, on an end, or behind the
    // start) measures as the straight distance between its ends.
    static double curveLength(double startX, double startY, double controlX, double controlY, double endX,
                              double endY);

protected:
    // -1: not known; the length is then computed at every read.
    double _distance = -1;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;
};

} // namespace pxl
