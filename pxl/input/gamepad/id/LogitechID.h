#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <cstdint>

namespace pxl
{

// Raw ids of a Logitech pad, whose buttons are numbered. Raw ids 0 to 3 are both the buttons ONE
// to FOUR and the sticks' axes.
struct LogitechID
{
    static constexpr int32_t ONE = 0;
    static constexpr int32_t TWO = 1;
    static constexpr int32_t THREE = 2;
    static constexpr int32_t FOUR = 3;
    static constexpr int32_t FIVE = 4;
    static constexpr int32_t SIX = 5;
    static constexpr int32_t SEVEN = 6;
    static constexpr int32_t EIGHT = 7;
    static constexpr int32_t NINE = 8;
    static constexpr int32_t TEN = 9;
    static constexpr int32_t LEFT_STICK_CLICK = 10;
    static constexpr int32_t RIGHT_STICK_CLICK = 11;
    static constexpr int32_t DPAD_UP = 16;
    static constexpr int32_t DPAD_DOWN = 17;
    static constexpr int32_t DPAD_LEFT = 18;
    static constexpr int32_t DPAD_RIGHT = 19;
    static constexpr int32_t LOGITECH = -5;
    static constexpr PxGamepadAnalogStick LEFT_ANALOG_STICK{
        0, 1, {.up = 24, .down = 25, .left = 26, .right = 27}};
    static constexpr PxGamepadAnalogStick RIGHT_ANALOG_STICK{
        2, 3, {.up = 28, .down = 29, .left = 30, .right = 31}};
};

} // namespace pxl
