/*
 * Evaluates a cubic Bezier curve at the scale the base tween computes; setMotion() stores the
 * points and update() moves along them.
 */
#include "pxl/tweens/motion/CubicMotion.h"

namespace pxl
{

CubicMotion::CubicMotion(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : Motion(std::move(options), std::move(manager))
{
}

std::shared_ptr<CubicMotion> CubicMotion::setMotion(double fromX, double fromY, double aX, double aY,
                                                    double bX, double bY, double toX, double toY,
                                                    double duration)
{
    x = _fromX = fromX;
    y = _fromY = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    this->duration = duration;
    start();
    return std::static_pointer_cast<CubicMotion>(shared_from_this());
}

void CubicMotion::update(double elapsed)
{
    Motion::update(elapsed);
    double t = scale;
    // The Bezier sum rearranged by powers of t. With start 0, control points 0 and 10 and end 10,
    // t = 0.5 gives -2.5 + 7.5 + 0 + 0 = 5.
    x = t * t * t * (3 * (_aX - _bX) + _toX - _fromX) + 3 * t * t * (_fromX - 2 * _aX + _bX) +
        3 * t * (_aX - _fromX) + _fromX;
    y = t * t * t * (3 * (_aY - _bY) + _toY - _fromY) + 3 * t * t * (_fromY - 2 * _aY + _bY) +
        3 * t * (_aY - _fromY) + _fromY;
    // Motion::update used the previous x and y; without this second placement the object would be
    // left where the step before had put it.
    if (finished)
        postUpdate();
}

} // namespace pxl
