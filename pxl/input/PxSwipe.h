#pragma once
#include "pxl/math/PxPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pxl
{

// One completed press of a mouse button: where and when it began and ended, in PxG::camera's
// screen space and game ticks. The start point is the button's own press point (it changes at the
// button's next press); the end point is the swipe's own pooled point, given back by destroy.
class PxSwipe
{
public:
    // -1 left, -2 middle, -3 right.
    int32_t ID;
    PxPoint* startPosition;
    PxPoint* endPosition;
    // -1 when the button had never been seen just pressed.
    int32_t _startTimeInTicks;
    int32_t _endTimeInTicks;

    // The end time is PxG::game's ticks now (0 without a game).
    PxSwipe(int32_t ID, PxPoint* startPosition, PxPoint* endPosition, int32_t startTimeInTicks);

    // Game pixels; 0 once destroyed.
    double get_distance() const;
    // Degrees from start to end: 0 up, 90 right, 180 down, -90 left; 0 for one point or once
    // destroyed.
    double get_angle() const;
    // Seconds.
    double get_duration() const;
    std::string toString() const;

    // Gives the end point back to the pool; the start point belongs to the button.
    void destroy();

    // Destroys every swipe of the list and empties it (the end of each update step).
    static void clearList(std::vector<std::shared_ptr<PxSwipe>>& list);
};

} // namespace pxl
