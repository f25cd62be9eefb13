#pragma once
#include "pxl/PxSprite.h"

#include <cstdint>
#include <string>

// Integration: stand-in for pxl::PxSliceSprite. The picture is cut once into its nine parts: the
// parts outside the slice rectangle keep their size and the middle ones stretch (nearest pixel) to
// the requested size.
class SliceSpriteStandIn : public pxl::PxSprite
{
public:
    SliceSpriteStandIn(const std::string& imageAsset, int32_t sliceX, int32_t sliceY, int32_t sliceWidth,
                       int32_t sliceHeight, int32_t width, int32_t height);
};
