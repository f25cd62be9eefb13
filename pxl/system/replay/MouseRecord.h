#pragma once
#include <cstdint>

namespace pxl
{

// The mouse's state for replays: global screen position (game pixels), the left button's state
// and the wheel.
struct MouseRecord
{
    int32_t x;
    int32_t y;
    int32_t button;
    int32_t wheel;

    MouseRecord(int32_t x, int32_t y, int32_t button, int32_t wheel)
        : x(x), y(y), button(button), wheel(wheel)
    {
    }
};

} // namespace pxl
