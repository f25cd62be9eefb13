#pragma once
#include "displaykit/display/BitmapData.h"

#include <cstdint>

namespace pxl
{

// The on-screen pad picture compiled into the program (399 by 183 pixels with alpha); the size
// given to the constructor is not used.
class GraphicVirtualInput : public displaykit::BitmapData
{
public:
    static constexpr const char* CLASS_NAME = "pxl.system._PxAssets.GraphicVirtualInput";
    static constexpr const char* resourceName = "__ASSET__:bitmap_pxl_system__PxAssets_GraphicVirtualInput";

    GraphicVirtualInput(int32_t width, int32_t height, bool transparent = true,
                        uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
