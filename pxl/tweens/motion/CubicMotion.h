#pragma once
#include "pxl/tweens/motion/Motion.h"

namespace pxl
{

// Moves an object along a cubic Bezier curve, set by duration only.
class CubicMotion : public Motion
{
public:
    explicit CubicMotion(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // Sets the curve (start, first control point, second control point, end) and the duration and
    // starts the motion. Returns the motion.
    std::shared_ptr<CubicMotion> setMotion(double fromX, double fromY, double aX, double aY, double bX,
                                           double bY, double toX, double toY, double duration);
    void update(double elapsed) override;

protected:
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _aX = 0;
    double _aY = 0;
    double _bX = 0;
    double _bY = 0;
};

} // namespace pxl
