#pragma once
#include "displaykit/display/BitmapData.h"

#include <cstdint>

namespace pxl
{

// The engine's default cursor compiled into the program: a 24 by 32 arrow with alpha whose
// top-left pixel is the hot spot. The size given to the constructor is not used.
class GraphicCursor : public displaykit::BitmapData
{
public:
    static constexpr const char* CLASS_NAME = "pxl.input.mouse._PxMouse.GraphicCursor";
    static constexpr const char* resourceName = "__ASSET__:bitmap_pxl_input_mouse__PxMouse_GraphicCursor";

    GraphicCursor(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
