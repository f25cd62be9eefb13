#pragma once
#include "displaykit/display/BitmapData.h"

#include <cstdint>

namespace pxl
{

// The loading screen's light: a 64 by 64 glow of 0x006EA1, opaque in the centre and fading to
// transparent towards the edges. The size given to the constructor is not used.
class GraphicLogoLight : public displaykit::BitmapData
{
public:
    static constexpr const char* CLASS_NAME = "pxl.system._PxPreloader.GraphicLogoLight";
    static constexpr const char* resourceName = "__ASSET__:bitmap_pxl_system__PxPreloader_GraphicLogoLight";

    GraphicLogoLight(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
