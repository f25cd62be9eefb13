#pragma once
#include "displaykit/display/BitmapData.h"

#include <cstdint>

namespace pxl
{

// The loading screen's vignette: 64 by 64 black, transparent in the centre and darkest in the
// corners. The size given to the constructor is not used.
class GraphicLogoCorners : public displaykit::BitmapData
{
public:
    static constexpr const char* CLASS_NAME = "pxl.system._PxPreloader.GraphicLogoCorners";
    static constexpr const char* resourceName = "__ASSET__:bitmap_pxl_system__PxPreloader_GraphicLogoCorners";

    GraphicLogoCorners(int32_t width, int32_t height, bool transparent = true,
                       uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
