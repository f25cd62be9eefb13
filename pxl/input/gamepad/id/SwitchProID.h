/*
 * Compile-time table of distinct numbers for a two-stick pad, with axes 0 to 5, buttons 6 to 21
 * and digital stick directions 22 to 29.
 */
#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <cstdint>

namespace pxl
{

// Raw ids of a Switch Pro controller (or a pair of Joy-Cons read as one).
struct SwitchProID
{
    static constexpr int32_t ZL = 4;
    static constexpr int32_t ZR = 5;
    // The letters are swapped in pairs against XInputID: 6 is B here and A there, 7 is A here and
    // B there, and likewise 8 and 9 for Y and X. Copying a row by letter would therefore pick the
    // wrong button.
    static constexpr int32_t B = 6;
    static constexpr int32_t A = 7;
    static constexpr int32_t Y = 8;
    static constexpr int32_t X = 9;
    static constexpr int32_t MINUS = 10;
    static constexpr int32_t HOME = 11;
    static constexpr int32_t PLUS = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t RIGHT_STICK_CLICK = 14;
    static constexpr int32_t L = 15;
    static constexpr int32_t R = 16;
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;
    // Takes 21, the number at which XInputID starts its stick directions, so the directions here
    // begin at 22.
    static constexpr int32_t CAPTURE = 21;
    static constexpr PxGamepadAnalogStick LEFT_ANALOG_STICK{
        0, 1, {.up = 22, .down = 23, .left = 24, .right = 25}};
    static constexpr PxGamepadAnalogStick RIGHT_ANALOG_STICK{
        2, 3, {.up = 26, .down = 27, .left = 28, .right = 29}};
};

} // namespace pxl
