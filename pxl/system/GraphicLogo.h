#pragma once
#include "displaykit/display/BitmapData.h"

#include <cstdint>

namespace pxl
{

// The engine's five-coloured logo as a 100 by 100 picture. The size given to the constructor is not used.
class GraphicLogo : public displaykit::BitmapData
{
public:
    static constexpr const char* CLASS_NAME = "pxl.system.GraphicLogo";
    static constexpr const char* resourceName = "__ASSET__:bitmap_pxl_system_GraphicLogo";

    GraphicLogo(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
