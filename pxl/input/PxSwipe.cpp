/*
 * Measures a finished press from its two points and two tick counts, working out distance, angle
 * and duration on each call instead of storing them. Since the start point is shared with the
 * button, distance and angle read after its next press describe something else.
 */
#include "pxl/input/PxSwipe.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

PxSwipe::PxSwipe(int32_t ID, PxPoint* startPosition, PxPoint* endPosition, int32_t startTimeInTicks)
    : ID(ID), startPosition(startPosition), endPosition(endPosition), _startTimeInTicks(startTimeInTicks),
      _endTimeInTicks(PxG::game ? PxG::game->ticks : 0)
{
}

double PxSwipe::get_distance() const
{
    if (!startPosition || !endPosition)
        return 0;
    const double dx = startPosition->get_x() - endPosition->get_x();
    const double dy = startPosition->get_y() - endPosition->get_y();
    return std::sqrt(dx * dx + dy * dy);
}

double PxSwipe::get_angle() const
{
    if (!startPosition || !endPosition)
        return 0;
    return startPosition->angleBetween(endPosition);
}

double PxSwipe::get_duration() const
{
    // Ticks count milliseconds: 1200 to 1450 gives 0.25. A start of -1 gets no special case, so an
    // end of 500 gives 0.501.
    return static_cast<double>(rt::sub32(_endTimeInTicks, _startTimeInTicks)) / 1000;
}

std::string PxSwipe::toString() const
{
    return PxStringUtil::getDebugString(
        {LabelValuePair::weak("ID", ID), LabelValuePair::weak("start", startPosition),
         LabelValuePair::weak("end", endPosition), LabelValuePair::weak("distance", get_distance()),
         LabelValuePair::weak("angle", get_angle()), LabelValuePair::weak("duration", get_duration())});
}

void PxSwipe::destroy()
{
    // Clearing the pointer keeps a second call from giving the same point back twice.
    if (endPosition)
        endPosition->put();
    endPosition = nullptr;
}

void PxSwipe::clearList(std::vector<std::shared_ptr<PxSwipe>>& list)
{
    for (const auto& swipe : list)
        if (swipe)
            swipe->destroy();
    list.clear();
}

} // namespace pxl
