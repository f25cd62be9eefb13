#pragma once
#include "pxl/PxSprite.h"

#include <cstdint>
#include <string>

// Integration: stand-in for pxl::PxTileblock: a sprite of its own transparent graphic whose cells
// each show a tile of the image picked with PxG.random (an empty cell with the chance
// empties / (tiles + empties)).
class TileblockStandIn : public pxl::PxSprite
{
public:
    TileblockStandIn(double X, double Y, int32_t width, int32_t height);
    TileblockStandIn* loadTiles(const std::string& imageAsset, int32_t tileWidth, int32_t tileHeight,
                                int32_t empties = 0);

private:
    int32_t blockWidth_;
    int32_t blockHeight_;
};
