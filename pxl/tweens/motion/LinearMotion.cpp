/*
 * Moves x and y along a line in proportion to the scale; a given speed is first turned into a
 * duration through the line's length.
 */
#include "pxl/tweens/motion/LinearMotion.h"

#include <cmath>

namespace pxl
{

LinearMotion::LinearMotion(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : Motion(std::move(options), std::move(manager))
{
}

std::shared_ptr<LinearMotion> LinearMotion::setMotion(double fromX, double fromY, double toX, double toY,
                                                      double durationOrSpeed, bool useDuration)
{
    // Forgets the length of an earlier line, which get_distance() would otherwise return for a
    // reused motion.
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _moveX = toX - fromX;
    _moveY = toY - fromY;
    // get_distance() reads _moveX and _moveY, so they are set before this. From (0, 0) to (30, 40)
    // at 25 units per second: 50 / 25 = 2 seconds.
    duration = useDuration ? durationOrSpeed : durationForSpeed(get_distance(), durationOrSpeed);
    start();
    return std::static_pointer_cast<LinearMotion>(shared_from_this());
}

void LinearMotion::update(double elapsed)
{
    Motion::update(elapsed);
    x = _moveX * scale + _fromX;
    y = scale * _moveY + _fromY;
    // A line without length is at its end as soon as its time is up, delay or not.
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration)
        finished = true;
    if (finished)
        postUpdate();
}

double LinearMotion::get_distance()
{
    if (_distance >= 0)
        return _distance;
    _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
    return _distance;
}

} // namespace pxl
