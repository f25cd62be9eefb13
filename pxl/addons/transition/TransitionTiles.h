#pragma once
#include "pxl/addons/transition/PxTransitionSprite.h"
#include "pxl/addons/transition/TransitionEffect.h"

#include <cstdint>
#include <memory>

namespace pxl
{

// Covers or uncovers the data's region with a grid of animated tiles. The tile in column c and row
// r (counted from the start corner, which a negative direction component moves to the right or
// bottom edge) waits r × |direction.y| × step + c × |direction.x| × step seconds after start, with
// step = duration / max(columns, rows), so the cover sweeps along the direction. The effect ends
// once every tile shows the end status.
class TransitionTiles : public TransitionEffect
{
    RT_CLASS(TransitionTiles, TransitionEffect, "pxl.addons.transition.TransitionTiles")

public:
    using TileGroup = PxTypedSpriteGroup<PxSprite>;

    // Every tile, row by row; the effect's only member. Null once destroyed. Members that are not
    // tiles (added by someone else) take no part in start, setStatus or the end test.
    std::shared_ptr<TileGroup> _grpSprites;

    // Data without tile data gets the default record (32 by 32, the built-in strip) written into it.
    // A tile size of 0 or less, or an empty region, makes no tiles.
    explicit TransitionTiles(std::shared_ptr<TransitionData> data);

    void start(int32_t status) override;
    void setStatus(int32_t status) override;
    // Updates the tiles, then (once started) finishes when no tile differs from the end status,
    // tiles in NONE passed over.
    void update(double elapsed) override;
    void destroy() override;
};

} // namespace pxl
