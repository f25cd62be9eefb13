#pragma once
#include "pxl/PxSprite.h"

#include <cstdint>
#include <memory>

namespace pxl
{

class PxTileFrames;

// A solid, static sprite whose picture is a grid of tiles stamped once, at random, into its own
// bitmap; each cell gets a random tile or stays empty, `empties` empty tiles competing with the real
// ones. Inactive, immovable and not moving, so it serves as scenery or a wall.
class PxTileblock : public PxSprite
{
    RT_CLASS(PxTileblock, PxSprite, "pxl.tile.PxTileblock")

public:
    // The brush holding the tile frames; null until tiles are loaded.
    std::shared_ptr<PxSprite> tileSprite;

    // A transparent bitmap of that size made for this block alone. A side below 1 gets a bitmap side
    // of 1 and a hitbox side of 0, so such a block never overlaps anything.
    PxTileblock(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);

    // Tiles cut from anything the graphics cache accepts; a zero tile width is the sheet's smaller
    // side, a zero tile height the smaller of the tile width and the sheet's height. A source that
    // cannot be resolved changes nothing.
    PxTileblock* loadTiles(const GraphicSource& tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                           int32_t empties = 0);
    // Grows the block to whole tiles (a new bitmap) or clears it, then stamps a fresh random layout
    // drawn from PxG::random. Null frames change nothing.
    PxTileblock* loadFrames(const std::shared_ptr<PxTileFrames>& tileFrames, int32_t empties = 0);
    // Stamps tile index (modulo the tile count) over the cell at column x, row y. Nothing before
    // tiles are loaded, nor for a negative cell.
    void setTile(int32_t x, int32_t y, int32_t index);
    void destroy() override;
};

} // namespace pxl
