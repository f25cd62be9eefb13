/*
 * Moves x and y along a quadratic Bezier curve, with the scale as the curve parameter. When given
 * a speed, setMotion() divides the curve's length by it to get the duration. That length comes
 * from a closed formula, or from the straight distance where the formula gives no finite number.
 */
#include "pxl/tweens/motion/QuadMotion.h"

#include <cmath>

namespace pxl
{

QuadMotion::QuadMotion(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : Motion(std::move(options), std::move(manager))
{
}

std::shared_ptr<QuadMotion> QuadMotion::setMotion(double fromX, double fromY, double controlX,
                                                  double controlY, double toX, double toY,
                                                  double durationOrSpeed, bool useDuration)
{
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    // x and y must hold the start point by now, because get_distance() measures from them.
    duration = useDuration ? durationOrSpeed : durationForSpeed(get_distance(), durationOrSpeed);
    start();
    return std::static_pointer_cast<QuadMotion>(shared_from_this());
}

void QuadMotion::update(double elapsed)
{
    Motion::update(elapsed);
    double t = scale;
    double u = 1 - t;
    x = 2 * _controlX * u * t + _fromX * u * u + _toX * t * t;
    y = 2 * _controlY * u * t + _fromY * u * u + _toY * t * t;
    if (finished)
        postUpdate();
}

double QuadMotion::get_distance() const
{
    if (_distance >= 0)
        return _distance;
    return curveLength(x, y, _controlX, _controlY, _toX, _toY);
}

double QuadMotion::curveLength(double startX, double startY, double controlX, double controlY, double endX,
                               double endY)
{
    double ax = startX - 2 * controlX + endX;
    double ay = startY - 2 * controlY + endY;
    double bx = 2 * controlX - 2 * startX;
    double by = 2 * controlY - 2 * startY;

    // With a = (ax, ay) and b = (bx, by) the curve's derivative is 2at + b, so its squared speed
    // is A t^2 + B t + C. The length is the integral of the square root of that from 0 to 1,
    // solved below.
    double A = (ax * ax + ay * ay) * 4;
    double B = (ax * bx + ay * by) * 4;
    double C = bx * bx + by * by;

    double S = 2 * std::sqrt(A + B + C);
    double A2 = std::sqrt(A);
    double A32 = 2 * A * A2;
    double C2 = 2 * std::sqrt(C);
    double BA = B / A2;

    double length =
        (A2 * B * (S - C2) + S * A32 + (4 * C * A - B * B) * std::log((2 * A2 + BA + S) / (BA + C2))) /
        (4 * A32);
    // A control point midway between the ends makes A 0 and the divisions give NaN. The curve is
    // then the straight line itself: (0, 0), (5, 0), (10, 0) gives 10.
    if (std::isfinite(length))
        return length;
    double dx = endX - startX;
    double dy = endY - startY;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace pxl
