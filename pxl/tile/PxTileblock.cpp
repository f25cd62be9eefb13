/*
 * Paints a grid of tiles into a sprite's own bitmap, using a second sprite as the brush. loadTiles
 * cuts an image into frames and hands them to loadFrames, which gives them to the brush, rounds
 * the block up to whole tiles, empties the bitmap and stamps the random layout. setTile later
 * stamps single cells with that same brush, so it depends on an earlier load.
 */
#include "pxl/tile/PxTileblock.h"

#include "pxl/PxG.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRandom.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxSpriteUtil.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

PxTileblock::PxTileblock(int32_t x, int32_t y, int32_t width, int32_t height) : PxSprite(x, y)
{
    makeGraphic(std::max(width, 1), std::max(height, 1), 0, true);
    // The bitmap needs at least one pixel a side, so the zero size is set only after it has been
    // made.
    if (width < 1)
        set_width(0);
    if (height < 1)
        set_height(0);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

PxTileblock* PxTileblock::loadTiles(const GraphicSource& tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                    int32_t empties)
{
    if (tileGraphic.isNull() || !PxG::bitmap)
        return this;
    auto graph = PxG::bitmap->add(tileGraphic);
    if (!graph)
        return this;
    // The width is settled first because the default height depends on it. A 64x16 sheet with both
    // sizes 0 gives 16x16 tiles; with a width of 32 it gives 32x16.
    if (tileWidth == 0)
        tileWidth = std::min(graph->width, graph->height);
    if (tileHeight == 0)
        tileHeight = std::min(tileWidth, graph->height);
    auto tileFrames = PxTileFrames::fromGraphic(graph, PxPoint::get(tileWidth, tileHeight));
    return loadFrames(tileFrames, empties);
}

PxTileblock* PxTileblock::loadFrames(const std::shared_ptr<PxTileFrames>& tileFrames, int32_t empties)
{
    if (!tileFrames)
        return this;
    // The brush is made once; a later load only swaps its frames.
    if (!tileSprite)
        tileSprite = rt::make<PxSprite>();
    tileSprite->set_frames(tileFrames);

    const double tileW = tileSprite->get_width(), tileH = tileSprite->get_height();
    const int32_t tw = rt::toInt(tileW), th = rt::toInt(tileH);
    const int32_t frameCount = int32_t(tileFrames->frames.size());
    // Tiles under one pixel have no cell to fill.
    if (tw < 1 || th < 1 || frameCount < 1 || !tileSprite->animation)
        return this;
    // Summed as double, so a huge empties cannot overflow an int32_t.
    const double total = double(empties) + frameCount;

    bool resized = false;
    // An exact multiple must skip this step, or the +1 would add a spare column. With 16-pixel
    // tiles a width of 100 gives 7.25, cut to 7 columns or 112 pixels, while 96 stays as it is.
    if (std::fmod(get_width(), tileW) != 0)
    {
        set_width(tw * double(rt::toInt(get_width() / tw + 1)));
        resized = true;
    }
    if (std::fmod(get_height(), tileH) != 0)
    {
        set_height(th * double(rt::toInt(get_height() / th + 1)));
        resized = true;
    }
    // Either branch leaves an empty bitmap, so no tile of an earlier layout shows through a cell
    // left empty.
    if (resized)
        makeGraphic(std::max(rt::toInt(get_width()), 1), std::max(rt::toInt(get_height()), 1), 0, true);
    else
        PxSpriteUtil::fill(std::static_pointer_cast<PxSprite>(shared_from_this()), 0);

    const int32_t columns = rt::toInt(get_width() / tw), rows = rt::toInt(get_height() / th);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
        {
            // With 3 frames and empties 1, total is 4 and a cell is stamped when the scaled draw
            // exceeds 1: three cells in four for an even draw over 0..1.
            if (PxG::random->float_() * total > empties)
            {
                // Stops any animation of the brush and draws the frame from the shared generator.
                tileSprite->animation->randomFrame();
                tileSprite->drawFrame();
                stamp(*tileSprite, c * tw, r * th);
            }
        }
    dirty = true;
    return this;
}

void PxTileblock::setTile(int32_t x, int32_t y, int32_t index)
{
    // A cell off the block (a negative column, say) is stamped all the same: the stamp is clipped to
    // the bitmap, so only what lies inside it shows.
    if (!tileSprite || !tileSprite->animation)
        return;
    const auto& frames = tileSprite->get_frames();
    if (!frames || frames->frames.empty())
        return;
    // With 4 frames, index -1 becomes (-1 + 4) % 4 = 3 and index 5 becomes (1 + 4) % 4 = 1.
    const int32_t count = int32_t(frames->frames.size());
    // The controller keeps a negative index negative, which names no frame: wrapped here first.
    tileSprite->animation->set_frameIndex(((index % count) + count) % count);
    stamp(*tileSprite, rt::mul32(x, rt::toInt(tileSprite->get_width())),
          rt::mul32(y, rt::toInt(tileSprite->get_height())));
    dirty = true;
}

void PxTileblock::destroy()
{
    tileSprite = PxDestroyUtil::destroy(tileSprite);
    PxSprite::destroy();
}

} // namespace pxl
