#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <cstdint>

namespace pxl
{

// Raw ids of a single right Joy-Con held sideways. Its one stick is read as the left stick.
struct SwitchJoyconRightID
{
    static constexpr int32_t ZR = 5;
    static constexpr int32_t A = 6;
    static constexpr int32_t X = 7;
    static constexpr int32_t B = 8;
    static constexpr int32_t Y = 9;
    static constexpr int32_t R = 10;
    static constexpr int32_t HOME = 11;
    static constexpr int32_t PLUS = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t SL = 15;
    static constexpr int32_t SR = 16;
    static constexpr PxGamepadAnalogStick LEFT_ANALOG_STICK{
        0, 1, {.up = 22, .down = 23, .left = 24, .right = 25}};
};

} // namespace pxl
