#pragma once
#include "displaykit/display/BitmapData.h"

#include <cstdint>

namespace pxl
{

// A tile strip compiled into the program: 17 frames of 32 by 32, an empty frame, a white disc growing from
// the centre, a full frame. The size given to the constructor is not used.
class GraphicTransTileCircle : public displaykit::BitmapData
{
public:
    static constexpr const char* CLASS_NAME = "pxl.addons.transition.GraphicTransTileCircle";
    static constexpr const char* resourceName =
        "__ASSET__:bitmap_pxl_addons_transition_GraphicTransTileCircle";

    GraphicTransTileCircle(int32_t width, int32_t height, bool transparent = true,
                           uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
