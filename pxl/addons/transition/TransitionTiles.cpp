/*
 * Lays a grid of tiles over the region in the constructor and gives each its own start delay;
 * start and setStatus pass the status on to the tiles. From then on the tiles run by themselves,
 * and update polls their statuses after advancing them, until it can hand over to the timed report
 * of the base class.
 */
#include "pxl/addons/transition/TransitionTiles.h"

#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pxl
{

TransitionTiles::TransitionTiles(std::shared_ptr<TransitionData> data) : TransitionEffect(std::move(data))
{
    _grpSprites = rt::make<TileGroup>();
    if (!_data->tileData)
    {
        _data->tileData = std::make_shared<TransitionTileData>();
        _data->tileData->width = 32;
        _data->tileData->height = 32;
    }
    const TransitionTileData& tileData = *_data->tileData;
    const PxRect& region = *_data->region;
    int32_t tileW = rt::toInt(tileData.width);
    int32_t tileH = rt::toInt(tileData.height);
    // A missing or empty tile size would make an endless grid.
    int32_t cols = 0;
    int32_t rows = 0;
    if (tileW > 0 && tileH > 0)
    {
        // Rounded up, so the last tiles may reach past the far edge: a width of 650 with tiles of
        // 32 gives 21 columns, 672 wide.
        cols = std::max(0, rt::toInt(std::ceil(region.width / tileW)));
        rows = std::max(0, rt::toInt(std::ceil(region.height / tileH)));
    }
    // With 20 by 15 tiles and a duration of 1, step is 0.05 s. For direction (1, 1) the tile in
    // column 3 of row 2 waits 0.25 s and the last one 1.65 s, so duration is not the total length.
    // An empty grid divides by zero here, but then no loop runs to use the result.
    const double step = _data->duration / std::max(cols, rows);
    const double xStep = std::fabs(_data->direction->get_x()) * step;
    const double yStep = std::fabs(_data->direction->get_y()) * step;
    int32_t x0 = rt::toInt(region.x);
    int32_t y0 = rt::toInt(region.y);
    if (_data->direction->get_x() < 0)
    {
        // A leftward sweep starts at the right edge and steps back: a region at 0, 640 wide, puts
        // its tiles at 608, 576, 544 and so on.
        x0 += rt::toInt(region.width - tileW);
        tileW = -tileW;
    }
    if (_data->direction->get_y() < 0)
    {
        y0 += rt::toInt(region.height - tileH);
        tileH = -tileH;
    }
    const int32_t frameRate = tileData.frameRate ? rt::toInt(*tileData.frameRate) : 40;
    int32_t y = y0;
    for (int32_t r = 0; r < rows; ++r)
    {
        double delay = r * yStep;
        int32_t x = x0;
        for (int32_t c = 0; c < cols; ++c)
        {
            // The size is read from the record again because tileW and tileH may be negative by
            // now.
            auto tile = rt::make<PxTransitionSprite>(x, y, delay, tileData.asset, rt::toInt(tileData.width),
                                                     rt::toInt(tileData.height), frameRate);
            tile->set_color(_data->color);
            tile->scrollFactor->set(0, 0);
            _grpSprites->add(tile);
            delay += xStep;
            x += tileW;
        }
        y += tileH;
    }
    add(_grpSprites);
}

void TransitionTiles::start(int32_t status)
{
    TransitionEffect::start(status);
    if (_grpSprites)
        _grpSprites->forEach(
            [status](const std::shared_ptr<PxSprite>& sprite)
            {
                if (auto tile = std::dynamic_pointer_cast<PxTransitionSprite>(sprite))
                    tile->start(status);
            });
}

void TransitionTiles::setStatus(int32_t status)
{
    TransitionEffect::setStatus(status);
    if (_grpSprites)
        _grpSprites->forEach(
            [status](const std::shared_ptr<PxSprite>& sprite)
            {
                if (auto tile = std::dynamic_pointer_cast<PxTransitionSprite>(sprite))
                    tile->setStatus(status);
            });
}

void TransitionTiles::update(double elapsed)
{
    TransitionEffect::update(elapsed);
    if (!_started || !_grpSprites || !_grpSprites->get_members())
        return;
    const auto& members = *_grpSprites->get_members();
    const size_t length = static_cast<size_t>(std::max(0, _grpSprites->get_length()));
    for (size_t i = 0; i < length && i < members.size(); ++i)
    {
        const auto* tile = dynamic_cast<const PxTransitionSprite*>(members[i].get());
        if (!tile || tile->status == TransitionStatus::NONE)
            continue;
        // One tile still on its way is enough to wait for another update. Without tiles the loop
        // falls through and the first update after start ends the effect.
        if (tile->status != _endStatus)
            return;
    }
    // Cleared because the host updates the effect twice per step: the second pass returns early
    // instead of starting another finish timer.
    _started = false;
    delayThenFinish();
}

void TransitionTiles::destroy()
{
    TransitionEffect::destroy();
    _grpSprites = nullptr;
}

} // namespace pxl
