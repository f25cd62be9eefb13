#pragma once
#include "pxl/tweens/motion/Motion.h"

namespace pxl
{

// Moves an object along a straight line.
class LinearMotion : public Motion
{
public:
    explicit LinearMotion(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // Sets the line and the duration (or, with useDuration false, the speed in units per second)
    // and starts the motion. Returns the motion.
    std::shared_ptr<LinearMotion> setMotion(double fromX, double fromY, double toX, double toY,
                                            double durationOrSpeed, bool useDuration = true);
    void update(double elapsed) override;
    // The length of the line, computed once.
    double get_distance();

protected:
    double _fromX = 0;
    double _fromY = 0;
    double _moveX = 0;
    double _moveY = 0;
    // -1 until computed.
    double _distance = -1;
};

} // namespace pxl
