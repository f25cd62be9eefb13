#pragma once
#include "pxl/tweens/motion/Motion.h"

#include <cstdint>
#include <vector>

namespace pxl
{

class PxPoint;

// Moves an object along a chain of quadratic Bezier segments: the points are the start point,
// then the control point and end point of each segment in turn (an odd number, at least 3). Every
// segment owns the share of the run that equals its share of the path's length; inside a segment
// the pace follows the curve's own parameter.
//
// The path keeps pooled points of its own and gives them back to the pool when it is destroyed.
class QuadPath : public Motion
{
public:
    explicit QuadPath(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    std::shared_ptr<QuadPath> addPoint(double x = 0, double y = 0);
    // The point at index modulo the number of points; null for a negative index. Throws rt::Error
    // when there are no points.
    PxPoint* getPoint(int32_t index = 0) const;
    // Rebuilds the segment tables when points were added. Throws rt::Error for fewer than 3 points
    // or an even number.
    void updatePath();
    // Builds the tables, sets the duration (or the speed) and starts the path. Returns the path.
    std::shared_ptr<QuadPath> setMotion(double durationOrSpeed, bool useDuration = true);
    std::shared_ptr<PxTween> start() override;
    void update(double elapsed) override;
    // Gives the points back to the pool and forgets them.
    void destroy() override;

    double getCurveLength(const PxPoint* start, const PxPoint* control, const PxPoint* end) const;

protected:
    std::vector<PxPoint*> _points;
    double _distance = 0;
    double _speed = 0;
    int32_t _index = 0;
    int32_t _numSegs = 0;
    bool _updateCurve = true;
    // _numSegs + 1 fractions: segment i runs from _curveT[i] to _curveT[i + 1].
    std::vector<double> _curveT;
    // Length of each segment.
    std::vector<double> _curveD;
    // Start, control and end point of the current segment in the direction of travel.
    PxPoint* _a = nullptr;
    PxPoint* _b = nullptr;
    PxPoint* _c = nullptr;
};

} // namespace pxl
