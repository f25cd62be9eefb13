#pragma once
#include <cstdint>

namespace pxl
{

// What a transition shows or plays towards; hosts, effects and tile sprites compare them as numbers.
struct TransitionStatus
{
    // Playing towards a covered screen.
    static constexpr int32_t IN = 0;
    // Playing towards an uncovered screen.
    static constexpr int32_t OUT = 1;
    static constexpr int32_t EMPTY = 2;
    static constexpr int32_t FULL = 3;
    // No status; a tile in it counts as done.
    static constexpr int32_t NONE = -1;
};

} // namespace pxl
