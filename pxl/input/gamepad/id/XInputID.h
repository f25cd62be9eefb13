/*
 * Compile-time table of an XInput pad's numbers: axes 0 to 5, buttons from 6 to 20, and digital
 * stick directions from 21 to 28.
 */
#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <cstdint>

namespace pxl
{

// Raw ids of an XInput pad: the platform's standard control order.
struct XInputID
{
    static constexpr int32_t A = 6;
    static constexpr int32_t B = 7;
    static constexpr int32_t X = 8;
    static constexpr int32_t Y = 9;
    static constexpr int32_t BACK = 10;
    // The guide button is not read.
    static constexpr int32_t GUIDE = -1;
    // 11 is skipped between BACK and START; PS4ID and SwitchProID use that number for PS and HOME,
    // the button that has no raw id here.
    static constexpr int32_t START = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t RIGHT_STICK_CLICK = 14;
    static constexpr int32_t LB = 15;
    static constexpr int32_t RB = 16;
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;
    // Starts at 21, one lower than in PS4ID or SwitchProID, so a direction id such as 22 means
    // down here and up there.
    static constexpr PxGamepadAnalogStick LEFT_ANALOG_STICK{
        0, 1, {.up = 21, .down = 22, .left = 23, .right = 24}};
    static constexpr PxGamepadAnalogStick RIGHT_ANALOG_STICK{
        2, 3, {.up = 25, .down = 26, .left = 27, .right = 28}};
    // Triggers are numbered as axes, directly after the four stick axes 0 to 3.
    static constexpr int32_t LEFT_TRIGGER = 4;
    static constexpr int32_t RIGHT_TRIGGER = 5;
};

} // namespace pxl
