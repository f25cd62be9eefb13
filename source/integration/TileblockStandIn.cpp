/*
 * Fills a sprite's own bitmap with randomly picked tiles. The constructor makes a clear graphic of
 * the requested size; loadTiles replaces it with one sized in whole tiles and fills it cell by
 * cell.
 */
#include "source/integration/TileblockStandIn.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"
#include "displaykit/utils/Assets.h"
#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"

TileblockStandIn::TileblockStandIn(double X, double Y, int32_t width, int32_t height)
    : pxl::PxSprite(X, Y), blockWidth_(width), blockHeight_(height)
{
    makeGraphic(width, height, 0x00000000, true);
    active = false;
    set_immovable(true);
}

TileblockStandIn* TileblockStandIn::loadTiles(const std::string& imageAsset, int32_t tileWidth,
                                              int32_t tileHeight, int32_t empties)
{
    auto source = displaykit::Assets::getBitmapData(imageAsset);
    // Leaving here keeps the current graphic and avoids dividing by zero below.
    if (!source || tileWidth <= 0 || tileHeight <= 0)
        return this;
    const int32_t across = source->width() / tileWidth;
    const int32_t tiles = across * (source->height() / tileHeight);
    if (tiles <= 0)
        return this;
    // Rounds up so the block is covered: 100 wide with 16-pixel tiles gives (100 + 15) / 16 = 7
    // columns, 112 pixels.
    const int32_t cols = (blockWidth_ + tileWidth - 1) / tileWidth;
    const int32_t rows = (blockHeight_ + tileHeight - 1) / tileHeight;
    makeGraphic(cols * tileWidth, rows * tileHeight, 0x00000000, true);
    auto pixels = get_pixels();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
        {
            // With 8 tiles and 2 empties this draws 0 to 9, and 8 or 9 leaves the cell clear.
            const int32_t pick = pxl::PxG::random->int_(0, tiles + empties - 1);
            if (pick >= tiles)
                continue;
            // Tiles count row by row: with 4 across, pick 5 is column 1, row 1.
            displaykit::Rectangle from((pick % across) * tileWidth, (pick / across) * tileHeight, tileWidth,
                                       tileHeight);
            pixels->copyPixels(*source, from, displaykit::Point(c * tileWidth, r * tileHeight));
        }
    dirty = true;
    return this;
}
