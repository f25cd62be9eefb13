#pragma once
#include "displaykit/display/BitmapData.h"

#include <cstdint>

namespace pxl
{

// A tile strip compiled into the program: 17 frames of 32 by 32, an empty frame, a white square growing from
// the centre, a full frame. The size given to the constructor is not used.
class GraphicTransTileSquare : public displaykit::BitmapData
{
public:
    static constexpr const char* CLASS_NAME = "pxl.addons.transition.GraphicTransTileSquare";
    static constexpr const char* resourceName =
        "__ASSET__:bitmap_pxl_addons_transition_GraphicTransTileSquare";

    GraphicTransTileSquare(int32_t width, int32_t height, bool transparent = true,
                           uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
