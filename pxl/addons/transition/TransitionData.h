#pragma once
#include "pxl/addons/transition/TransitionTileData.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/tweens/TweenOptions.h"
#include "pxl/util/IPxDestroyable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pxl
{

// The settings of one transition: which effect, its colour, length, sweep direction, the area the
// tiles fill, the tile strip and the options of the tween that drives a fade.
//
// Records are shared by reference between states, hosts and effects, and the effects write back
// into them: the tile effect stores its default tile data, the fade its completion callback. The
// direction, region and tile data objects are shared too: the same point given to two records is
// one point. Nothing is clamped or normalised.
class TransitionData : public IPxDestroyable
{
public:
    // "fade", "tiles" or "none" (compared exactly); anything else plays no effect.
    std::string type;
    std::shared_ptr<TransitionTileData> tileData;
    int32_t color;
    double duration;
    // Only the sign of each component matters to a fade; the magnitude scales a tile sweep.
    std::shared_ptr<PxPoint> direction;
    std::shared_ptr<TweenOptions> tweenOptions;
    // Taken from the game size when the record is made; later size changes do not move it.
    std::shared_ptr<PxRect> region;

    // An empty direction is (0, 0); an empty region covers the game as sized now.
    explicit TransitionData(std::string type = "fade", int32_t color = static_cast<int32_t>(0xFFFFFFFF),
                            double duration = 1.0, std::shared_ptr<PxPoint> direction = nullptr,
                            std::shared_ptr<TransitionTileData> tileData = nullptr,
                            std::shared_ptr<PxRect> region = nullptr);

    // Drops the tile data, direction, tween options (clearing their callback and ease first) and
    // region; type, colour and duration stay readable. A second call only drops what is left.
    void destroy() override;
};

} // namespace pxl
