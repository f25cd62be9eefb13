/*
 * Compile-time table that gives each OUYA control its own number: axes 0 to 5, the triggers being
 * 4 and 5, then buttons, then the digital directions of the sticks from 23 on.
 */
#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <cstdint>

namespace pxl
{

// Raw ids of an OUYA controller.
struct OUYAID
{
    static constexpr int32_t O = 6;
    static constexpr int32_t U = 8;
    static constexpr int32_t Y = 9;
    static constexpr int32_t A = 7;
    static constexpr int32_t LB = 15;
    static constexpr int32_t RB = 16;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t RIGHT_STICK_CLICK = 14;
    // Lies far outside the small numbers of the other controls, so an array indexed by raw id
    // cannot be sized from this table's largest value.
    static constexpr int32_t HOME = 0x1000012;
    static constexpr int32_t LEFT_TRIGGER = 4;
    static constexpr int32_t RIGHT_TRIGGER = 5;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_UP = 17;
    // x axis, y axis, then one button id per direction; PS4ID starts these directions at 22, so
    // stick descriptors are not interchangeable between models.
    static constexpr PxGamepadAnalogStick LEFT_ANALOG_STICK{
        0, 1, {.up = 23, .down = 24, .left = 25, .right = 26}};
    static constexpr PxGamepadAnalogStick RIGHT_ANALOG_STICK{
        2, 3, {.up = 27, .down = 28, .left = 29, .right = 30}};
};

} // namespace pxl
