/*
 * Compile-time table of distinct numbers for the controls of one pad model, in which the sticks
 * and triggers are axes 0 to 5 and everything from 6 up is a button or a digital stick direction.
 */
#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <cstdint>

namespace pxl
{

// Raw ids of a PS4 controller.
struct PS4ID
{
    // The letter is no guide across models: 6 is what XInputID calls A, while XInputID::X is 8.
    static constexpr int32_t X = 6;
    static constexpr int32_t CIRCLE = 7;
    static constexpr int32_t SQUARE = 8;
    static constexpr int32_t TRIANGLE = 9;
    static constexpr int32_t PS = 11;
    static constexpr int32_t OPTIONS = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t RIGHT_STICK_CLICK = 14;
    static constexpr int32_t L1 = 15;
    static constexpr int32_t R1 = 16;
    static constexpr int32_t SHARE = 10;
    // The directions run from 22 to 25 and the right stick's go on from 26 to 29, ending just
    // below TOUCHPAD_CLICK at 30.
    static constexpr PxGamepadAnalogStick LEFT_ANALOG_STICK{
        0, 1, {.up = 22, .down = 23, .left = 24, .right = 25}};
    static constexpr PxGamepadAnalogStick RIGHT_ANALOG_STICK{
        2, 3, {.up = 26, .down = 27, .left = 28, .right = 29}};
    // Declared, but mapped to no logical input.
    static constexpr int32_t TOUCHPAD_CLICK = 30;
    static constexpr int32_t L2 = 4;
    static constexpr int32_t R2 = 5;
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;
};

} // namespace pxl
