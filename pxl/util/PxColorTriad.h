#pragma once
#include <cstdint>

namespace pxl
{

// Three colours a third of the colour wheel apart.
struct PxColorTriad
{
    int32_t color1 = 0;
    int32_t color2 = 0;
    int32_t color3 = 0;
};

} // namespace pxl
