/*
 * Toggles an object's visibility on a repeating timer. A single map, keyed by the object's address
 * and shared by all the functions, holds the timers, and replacing or stopping a flicker goes
 * through it.
 */
#include "source/integration/FlickerStandIn.h"

#include "pxl/PxBasic.h"
#include "pxl/util/PxTimer.h"

#include <cmath>
#include <map>

namespace
{
std::map<const pxl::PxBasic*, std::shared_ptr<pxl::PxTimer>>& running()
{
    static std::map<const pxl::PxBasic*, std::shared_ptr<pxl::PxTimer>> flickers;
    return flickers;
}
} // namespace

void FlickerStandIn::flicker(const std::shared_ptr<pxl::PxBasic>& object, double duration, double interval,
                             bool endVisibility, bool forceRestart)
{
    if (!object || interval <= 0)
        return;
    if (isFlickering(object))
    {
        if (!forceRestart)
            return;
        stopFlickering(object);
    }
    // Rounded up, so the flicker is not cut short: 1 second at an interval of 0.3 gives 4 loops.
    const int32_t loops = duration > 0 ? static_cast<int32_t>(std::ceil(duration / interval)) : 0;
    // Held weakly so that a flicker does not keep its object alive; the raw address serves only as
    // the map key.
    std::weak_ptr<pxl::PxBasic> weak = object;
    const pxl::PxBasic* key = object.get();
    auto timer = std::make_shared<pxl::PxTimer>();
    running()[key] = timer;
    timer->start(
        interval,
        [weak, key, endVisibility](pxl::PxTimer* t)
        {
            auto target = weak.lock();
            if (!target)
                return;
            target->set_visible(!target->visible);
            if (t->finished)
            {
                // Overrides the last toggle, so the final state does not depend on whether the
                // number of loops was odd or even.
                target->set_visible(endVisibility);
                running().erase(key);
            }
        },
        loops);
}

void FlickerStandIn::stopFlickering(const std::shared_ptr<pxl::PxBasic>& object)
{
    auto found = running().find(object.get());
    if (found == running().end())
        return;
    found->second->cancel();
    running().erase(found);
    // An early stop leaves the object visible, whatever endVisibility was.
    object->set_visible(true);
}

bool FlickerStandIn::isFlickering(const std::shared_ptr<pxl::PxBasic>& object)
{
    auto found = running().find(object.get());
    return found != running().end() && !found->second->finished;
}

void FlickerStandIn::clear()
{
    running().clear();
}
