#pragma once
#include "displaykit/display/BitmapData.h"

#include <cstdint>

namespace pxl
{

// The fade's diagonal ramp compiled into the program: 128 by 128 grey pixels, white towards the top-left,
// black towards the bottom-right, grey 128 on the anti-diagonal. Only its red channel is read. The size given
// to the constructor is not used.
class GraphicDiagonalGradient : public displaykit::BitmapData
{
public:
    static constexpr const char* CLASS_NAME = "pxl.addons.transition._TransitionFade.GraphicDiagonalGradient";
    static constexpr const char* resourceName =
        "__ASSET__:bitmap_pxl_addons_transition__TransitionFade_GraphicDiagonalGradient";

    GraphicDiagonalGradient(int32_t width, int32_t height, bool transparent = true,
                            uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
