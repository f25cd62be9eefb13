#pragma once
#include "pxl/tweens/PxTween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pxl
{

class PxObject;
class PxPoint;

// Base of the tweens that move one object: the subclass turns `scale` into a position (x, y) and
// the object is placed there through its setPosition. While a motion holds an object the object
// is immovable; the motion's end gives the saved flag back (a loop, or removal without an end,
// leaves it set).
//
// The object is held weakly: once it is gone the motion runs on and moves nothing.
class Motion : public PxTween
{
public:
    // The position computed last (or the start point set by the setup call).
    double x = 0;
    double y = 0;

    explicit Motion(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // Attaches the object and makes it immovable, saving its flag. Returns the motion.
    std::shared_ptr<Motion> setObject(const std::shared_ptr<PxObject>& object);
    // Advances the clock, then places the object at the previous position; the subclass computes
    // the new one and places the object there itself in the step that completes the run.
    void update(double elapsed) override;
    // Places the object at (x, y).
    void postUpdate();
    // Gives the object its saved immovable flag back, then ends as every tween does.
    void onEnd() override;
    // Lets go of the object; its immovable flag stays as it is.
    void destroy() override;

protected:
    std::weak_ptr<PxObject> _object;
    bool _wasObjectImmovable = false;

    // The duration of a run of `length` units at `speed` units per second; 0 (done at the next step)
    // for a speed that is not above 0, which would never arrive.
    static double durationForSpeed(double length, double speed);

    // Lookups into the path tweens' per-segment tables and point lists: an index outside the list
    // reads 0 or null instead of past the end.
    static double entry(const std::vector<double>& table, int64_t index);
    static PxPoint* pointAt(const std::vector<PxPoint*>& points, int64_t index);
};

} // namespace pxl
