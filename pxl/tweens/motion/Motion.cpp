#include "pxl/tweens/motion/Motion.h"

#include "pxl/PxObject.h"

namespace pxl
{

Motion::Motion(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : PxTween(std::move(options), std::move(manager))
{
}

std::shared_ptr<Motion> Motion::setObject(const std::shared_ptr<PxObject>& object)
{
    _object = object;
    if (object)
    {
        _wasObjectImmovable = object->get_immovable();
        object->set_immovable(true);
    }
    return std::static_pointer_cast<Motion>(shared_from_this());
}

void Motion::update(double elapsed)
{
    PxTween::update(elapsed);
    // Read after the update: a callback that destroyed the motion has let go of the object.
    if (std::shared_ptr<PxObject> object = _object.lock())
        object->setPosition(x, y);
}

void Motion::postUpdate()
{
    if (std::shared_ptr<PxObject> object = _object.lock())
        object->setPosition(x, y);
}

void Motion::onEnd()
{
    if (std::shared_ptr<PxObject> object = _object.lock())
        object->set_immovable(_wasObjectImmovable);
    PxTween::onEnd();
}

void Motion::destroy()
{
    PxTween::destroy();
    _object.reset();
}

double Motion::entry(const std::vector<double>& table, int64_t index)
{
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[index] : 0;
}

PxPoint* Motion::pointAt(const std::vector<PxPoint*>& points, int64_t index)
{
    return index >= 0 && static_cast<size_t>(index) < points.size() ? points[index] : nullptr;
}

double Motion::durationForSpeed(double length, double speed)
{
    // A speed that would never arrive (0, below 0 or NaN) finishes the motion at once instead.
    if (!(speed > 0))
        return 0;
    return length / speed;
}

} // namespace pxl
