#pragma once
#include "pxl/tweens/motion/Motion.h"

#include <cstdint>
#include <vector>

namespace pxl
{

class PxPoint;

// Moves an object along straight segments through a list of points. Every segment owns the share
// of the run that equals its share of the path's length.
//
// The path keeps pooled points of its own, made from the coordinates it is given, and gives them
// back to the pool when it is destroyed.
class LinearPath : public Motion
{
public:
    // Length of the polyline through the points added so far.
    double distance = 0;
    std::vector<PxPoint*> points;

    explicit LinearPath(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    std::shared_ptr<LinearPath> addPoint(double x = 0, double y = 0);
    // The point at index modulo the number of points; null for a negative index. Throws rt::Error
    // when there are no points.
    PxPoint* getPoint(int32_t index = 0) const;
    // Brings the table of fractions up to date. Throws rt::Error with fewer than 2 points.
    void updatePath();
    // Builds the tables, sets the duration (or the speed) and starts the path. Returns the path.
    std::shared_ptr<LinearPath> setMotion(double durationOrSpeed, bool useDuration = true);
    // Puts the run on the first segment of its direction.
    std::shared_ptr<PxTween> start() override;
    void update(double elapsed) override;
    // Gives the points back to the pool and forgets them.
    void destroy() override;

protected:
    // Path length from the first point to point i; the first entry (0) belongs to the first point.
    std::vector<double> _pointD{0};
    // _pointD[i] / distance.
    std::vector<double> _pointT{0};
    double _speed = 0;
    // Forward the segment runs from point _index to _index + 1, backward to _index - 1.
    int32_t _index = 0;
    PxPoint* _last = nullptr;
    PxPoint* _prevPoint = nullptr;
    PxPoint* _nextPoint = nullptr;
};

} // namespace pxl
