/*
 * Runs an object along joined quadratic curves whose points are added one by one. Adding a point
 * marks the segment tables stale; setMotion rebuilds them, derives duration and speed from the
 * total length and starts the run. Each update looks up the segment whose share of the run
 * contains scale, turns scale into that segment's own parameter and evaluates the curve there. The
 * segment index moves only in the direction of travel, so start has to reset it, and it needs the
 * tables built first.
 */
#include "pxl/tweens/motion/QuadPath.h"

#include "pxl/math/PxPoint.h"
#include "pxl/tweens/motion/QuadMotion.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Error.h"

namespace pxl
{

QuadPath::QuadPath(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : Motion(std::move(options), std::move(manager))
{
}

std::shared_ptr<QuadPath> QuadPath::addPoint(double x, double y)
{
    _updateCurve = true;
    _points.push_back(PxPoint::get(x, y));
    return std::static_pointer_cast<QuadPath>(shared_from_this());
}

PxPoint* QuadPath::getPoint(int32_t index) const
{
    if (_points.empty())
        throw rt::Error("No points have been added to the path yet.");
    // Indices wrap: with 5 points, index 7 gives point 2. The remainder of a negative index stays
    // negative (-1 % 5 is -1).
    return pointAt(_points, index % static_cast<int32_t>(_points.size()));
}

double QuadPath::getCurveLength(const PxPoint* start, const PxPoint* control, const PxPoint* end) const
{
    return QuadMotion::curveLength(start->get_x(), start->get_y(), control->get_x(), control->get_y(),
                                   end->get_x(), end->get_y());
}

void QuadPath::updatePath()
{
    if (_points.size() <= 2 || _points.size() % 2 == 0)
        throw rt::Error(
            "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve)
        return;
    _updateCurve = false;
    _distance = 0;
    // Neighbouring segments share a point: 5 points make (5 - 1) / 2 = 2 segments, from points 0,
    // 1, 2 and 2, 3, 4.
    _numSegs = static_cast<int32_t>((_points.size() - 1) / 2);
    _curveD.assign(_numSegs, 0);
    _curveT.assign(_numSegs, 0);
    for (int32_t i = 0; i < _numSegs; ++i)
    {
        _curveD[i] = getCurveLength(_points[2 * i], _points[2 * i + 1], _points[2 * i + 2]);
        _distance += _curveD[i];
    }
    // Running totals become fractions of the whole: lengths 30 and 10 give 0.75 and 1, and with
    // the leading 0 inserted below the table reads 0, 0.75, 1.
    double sum = 0;
    for (int32_t i = 0; i < _numSegs; ++i)
    {
        sum += _curveD[i];
        _curveT[i] = sum / _distance;
    }
    _curveT[_numSegs - 1] = 1;
    _curveT.insert(_curveT.begin(), 0);
}

std::shared_ptr<QuadPath> QuadPath::setMotion(double durationOrSpeed, bool useDuration)
{
    // Comes first because both branches and start() use the length and segment count it sets.
    updatePath();
    if (useDuration)
    {
        duration = durationOrSpeed;
        _speed = _distance / duration;
    }
    else
    {
        duration = durationForSpeed(_distance, durationOrSpeed);
        _speed = durationOrSpeed;
    }
    start();
    return std::static_pointer_cast<QuadPath>(shared_from_this());
}

std::shared_ptr<PxTween> QuadPath::start()
{
    _index = backward ? _numSegs - 1 : 0;
    return Motion::start();
}

void QuadPath::update(double elapsed)
{
    Motion::update(elapsed);

    double t;
    if (!backward)
    {
        // A loop, since one long step may pass several short segments.
        while (_index < _numSegs - 1 && scale > entry(_curveT, _index + 1))
            ++_index;
        _a = pointAt(_points, 2 * _index);
        _b = pointAt(_points, 2 * _index + 1);
        _c = pointAt(_points, 2 * _index + 2);
        // With the table 0, 0.75, 1, a scale of 0.9 lies in segment 1 at (0.9 - 0.75) / 0.25 =
        // 0.6.
        t = (scale - entry(_curveT, _index)) / (entry(_curveT, _index + 1) - entry(_curveT, _index));
    }
    else
    {
        while (_index > 0 && scale < entry(_curveT, _index))
            --_index;
        // Start and end swap places when running backward, so t still grows from 0 to 1 along the
        // travel: scale 0.9 in the segment from 0.75 to 1 gives t = 0.4, counted from its far end.
        _a = pointAt(_points, 2 * _index + 2);
        _b = pointAt(_points, 2 * _index + 1);
        _c = pointAt(_points, 2 * _index);
        t = (scale - entry(_curveT, _index + 1)) / (entry(_curveT, _index) - entry(_curveT, _index + 1));
    }

    // A destroyed path has no points left: the object stays where it is.
    if (!_a || !_b || !_c)
        return;
    double u = 1 - t;
    x = 2 * _b->get_x() * u * t + _a->get_x() * u * u + _c->get_x() * t * t;
    y = 2 * _b->get_y() * u * t + _a->get_y() * u * u + _c->get_y() * t * t;
    postUpdate();
}

void QuadPath::destroy()
{
    Motion::destroy();
    for (PxPoint* point : _points)
        PxDestroyUtil::put(point);
    // Emptied, so that a destroyed path never reads points the pool has handed out again.
    _points.clear();
    _updateCurve = true;
    _a = PxDestroyUtil::put(_a);
    _b = PxDestroyUtil::put(_b);
    _c = PxDestroyUtil::put(_c);
}

} // namespace pxl
