#pragma once
#include <cstdint>

namespace pxl
{

// The type of a frame: one with pixels, or one for which nothing is drawn.
enum class PxFrameType : int32_t
{
    REGULAR = 0,
    EMPTY = 2
};

} // namespace pxl
