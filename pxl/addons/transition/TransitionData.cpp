/*
 * Fills in the optional parts of a transition record and lets go of them again on destroy.
 */
#include "pxl/addons/transition/TransitionData.h"

#include "pxl/PxG.h"

#include <utility>

namespace pxl
{

TransitionData::TransitionData(std::string type_, int32_t color_, double duration_,
                               std::shared_ptr<PxPoint> direction_,
                               std::shared_ptr<TransitionTileData> tileData_, std::shared_ptr<PxRect> region_)
    : type(std::move(type_)), tileData(std::move(tileData_)), color(color_), duration(duration_),
      direction(direction_ ? std::move(direction_) : std::make_shared<PxPoint>(0, 0)),
      tweenOptions(std::make_shared<TweenOptions>()),
      region(region_ ? std::move(region_) : std::make_shared<PxRect>(0, 0, PxG::width, PxG::height))
{
}

// Only this record's references go; a point, rectangle or tile data object also held elsewhere
// lives on. Direction, region and tween options then stay null until a new TransitionEffect on the
// record writes defaults back.
void TransitionData::destroy()
{
    tileData = nullptr;
    direction = nullptr;
    if (tweenOptions)
    {
        tweenOptions->onComplete = nullptr;
        tweenOptions->ease = nullptr;
    }
    tweenOptions = nullptr;
    region = nullptr;
}

} // namespace pxl
