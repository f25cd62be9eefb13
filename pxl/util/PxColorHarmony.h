#pragma once
#include <cstdint>

namespace pxl
{

// A colour with a warmer and a colder neighbour on the colour wheel.
struct PxColorHarmony
{
    int32_t original = 0;
    int32_t warmer = 0;
    int32_t colder = 0;
};

} // namespace pxl
