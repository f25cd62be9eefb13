#include "pxl/tweens/motion/CircularMotion.h"

#include <cmath>

namespace pxl
{

namespace
{
constexpr double PI = 3.141592653589793;
}

CircularMotion::CircularMotion(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : Motion(std::move(options), std::move(manager))
{
}

std::shared_ptr<CircularMotion> CircularMotion::setMotion(double centerX, double centerY, double radius,
                                                          double angle, bool clockwise,
                                                          double durationOrSpeed, bool useDuration)
{
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // Degrees to radians with the sign turned, so that positive angles lie above the centre.
    this->angle = _angleStart = angle * PI / -180;
    _angleFinish = clockwise ? PI + PI : -(PI + PI);
    duration = useDuration ? durationOrSpeed : durationForSpeed((PI + PI) * radius, durationOrSpeed);
    // The first update places the object here, not at the origin.
    x = std::cos(this->angle) * _radius + _centerX;
    y = _radius * std::sin(this->angle) + _centerY;
    start();
    return std::static_pointer_cast<CircularMotion>(shared_from_this());
}

void CircularMotion::update(double elapsed)
{
    Motion::update(elapsed);
    angle = _angleFinish * scale + _angleStart;
    x = std::cos(angle) * _radius + _centerX;
    y = _radius * std::sin(angle) + _centerY;
    if (finished)
        postUpdate();
}

double CircularMotion::get_circumference() const
{
    return (PI + PI) * _radius;
}

} // namespace pxl
