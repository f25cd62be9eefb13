/*
 * Walks x and y through a point list so that equal shares of the scale cover equal lengths of the
 * path. addPoint() collects points and running lengths, which setMotion() has updatePath() turn
 * into fractions before the start. update() then finds the segment for the current scale and
 * interpolates between its ends.
 */
#include "pxl/tweens/motion/LinearPath.h"

#include "pxl/math/PxPoint.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Error.h"

#include <cmath>

namespace pxl
{

LinearPath::LinearPath(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : Motion(std::move(options), std::move(manager))
{
}

std::shared_ptr<LinearPath> LinearPath::addPoint(double x, double y)
{
    if (_last)
    {
        distance += std::sqrt((x - _last->get_x()) * (x - _last->get_x()) +
                              (y - _last->get_y()) * (y - _last->get_y()));
        // The new point is not in the list yet, so points.size() is its index. Points (0, 0), (30,
        // 0) and (30, 10) give the lengths 0, 30, 40.
        _pointD.resize(points.size() + 1, 0);
        _pointD[points.size()] = distance;
    }
    _last = PxPoint::get(x, y);
    points.push_back(_last);
    return std::static_pointer_cast<LinearPath>(shared_from_this());
}

PxPoint* LinearPath::getPoint(int32_t index) const
{
    if (points.empty())
        throw rt::Error("No points have been added to the path yet.");
    return pointAt(points, index % static_cast<int32_t>(points.size()));
}

void LinearPath::updatePath()
{
    if (points.size() < 2)
        throw rt::Error("A LinearPath must have at least 2 points to operate.");
    // addPoint() grows only _pointD, so equal sizes mean that no point came since the last call.
    // Otherwise every fraction is recomputed, as each depends on the total length.
    if (_pointD.size() == _pointT.size())
        return;
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (_pointT.size() <= i)
            _pointT.resize(i + 1, 0);
        _pointT[i] = entry(_pointD, static_cast<int64_t>(i)) / distance;
    }
}

std::shared_ptr<LinearPath> LinearPath::setMotion(double durationOrSpeed, bool useDuration)
{
    updatePath();
    if (useDuration)
    {
        duration = durationOrSpeed;
        _speed = distance / duration;
    }
    else
    {
        duration = durationForSpeed(distance, durationOrSpeed);
        _speed = durationOrSpeed;
    }
    start();
    return std::static_pointer_cast<LinearPath>(shared_from_this());
}

std::shared_ptr<PxTween> LinearPath::start()
{
    _index = backward ? static_cast<int32_t>(points.size()) - 1 : 0;
    return Motion::start();
}

void LinearPath::update(double elapsed)
{
    Motion::update(elapsed);

    double t;
    if (!backward)
    {
        // The signed cast keeps size() - 2 from wrapping when a callback has destroyed the path
        // and emptied the list. The bound keeps _index + 1 on the list, so a scale above 1 runs on
        // along the last segment.
        while (_index < static_cast<int32_t>(points.size()) - 2 && scale > entry(_pointT, _index + 1))
            ++_index;
        _prevPoint = pointAt(points, _index);
        _nextPoint = pointAt(points, _index + 1);
        // With fractions 0, 0.75, 1 and scale 0.9 the index is 1 and t = 0.15 / 0.25 = 0.6: on the
        // path (0, 0), (30, 0), (30, 10) that is (30, 6).
        t = (scale - entry(_pointT, _index)) / (entry(_pointT, _index + 1) - entry(_pointT, _index));
    }
    else
    {
        while (_index > 1 && entry(_pointT, _index - 1) > scale)
            --_index;
        _prevPoint = pointAt(points, _index);
        _nextPoint = pointAt(points, _index - 1);
        // Both differences are negative here: scale 0.9 at index 2 gives -0.1 / -0.25 = 0.4, the
        // same point as forward.
        t = (scale - entry(_pointT, _index)) / (entry(_pointT, _index - 1) - entry(_pointT, _index));
    }

    // Points taken off the public list after the path was set: the object stays where it is.
    if (!_prevPoint || !_nextPoint)
        return;
    x = (_nextPoint->get_x() - _prevPoint->get_x()) * t + _prevPoint->get_x();
    y = t * (_nextPoint->get_y() - _prevPoint->get_y()) + _prevPoint->get_y();
    // Done on every step that has both points, not just the last, so the object does not trail one
    // step behind.
    postUpdate();
}

void LinearPath::destroy()
{
    Motion::destroy();
    for (PxPoint* point : points)
        PxDestroyUtil::put(point);
    // Emptied, so that a destroyed path never reads points the pool has handed out again.
    points.clear();
    _last = PxDestroyUtil::put(_last);
    _prevPoint = PxDestroyUtil::put(_prevPoint);
    _nextPoint = PxDestroyUtil::put(_nextPoint);
}

} // namespace pxl
