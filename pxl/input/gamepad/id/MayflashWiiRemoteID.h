/*
 * Holds compile-time numbers only: the buttons, pointer axes and stick descriptors, grouped by
 * what is plugged into the remote. The groups overlap on purpose, so a raw id has a meaning only
 * together with the current attachment: 8 is the remote's ONE, with or without the nunchuk, but Y
 * on the classic controller.
 */
#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <cstdint>

namespace pxl
{

// Raw ids of a Wii remote read through the Mayflash PC adapter. As with WiiRemoteID, one number
// names a different button per attachment. The classic controller's 1 and 2 buttons reach no
// control through the adapter.
struct MayflashWiiRemoteID
{
    static constexpr int32_t REMOTE_ONE = 8;
    static constexpr int32_t REMOTE_TWO = 9;
    static constexpr int32_t REMOTE_A = 10;
    static constexpr int32_t REMOTE_B = 11;
    static constexpr int32_t REMOTE_MINUS = 12;
    static constexpr int32_t REMOTE_PLUS = 13;
    static constexpr int32_t REMOTE_HOME = 19;

    // The remote's own buttons keep their numbers with a nunchuk attached, from ONE at 8 to HOME
    // at 19. Z, C and the direction pad's 4 to 7 are added.
    static constexpr int32_t NUNCHUK_Z = 14;
    static constexpr int32_t NUNCHUK_C = 15;
    static constexpr int32_t NUNCHUK_DPAD_UP = 4;
    static constexpr int32_t NUNCHUK_DPAD_DOWN = 5;
    static constexpr int32_t NUNCHUK_DPAD_LEFT = 6;
    static constexpr int32_t NUNCHUK_DPAD_RIGHT = 7;
    static constexpr int32_t NUNCHUK_MINUS = 12;
    static constexpr int32_t NUNCHUK_PLUS = 13;
    static constexpr int32_t NUNCHUK_HOME = 19;
    static constexpr int32_t NUNCHUK_A = 10;
    static constexpr int32_t NUNCHUK_B = 11;
    static constexpr int32_t NUNCHUK_ONE = 8;
    static constexpr int32_t NUNCHUK_TWO = 9;

    // Numbers 8 to 15 change meaning here: 12 is L, where the other two groups have MINUS. HOME is
    // 19 in all three groups.
    static constexpr int32_t CLASSIC_Y = 8;
    static constexpr int32_t CLASSIC_X = 9;
    static constexpr int32_t CLASSIC_B = 10;
    static constexpr int32_t CLASSIC_A = 11;
    static constexpr int32_t CLASSIC_L = 12;
    static constexpr int32_t CLASSIC_R = 13;
    static constexpr int32_t CLASSIC_ZL = 14;
    static constexpr int32_t CLASSIC_ZR = 15;
    static constexpr int32_t CLASSIC_SELECT = 16;
    static constexpr int32_t CLASSIC_START = 17;
    static constexpr int32_t CLASSIC_HOME = 19;
    // Both are -1, so they can't be told apart by value.
    static constexpr int32_t CLASSIC_ONE = -1;
    static constexpr int32_t CLASSIC_TWO = -1;
    static constexpr int32_t CLASSIC_DPAD_UP = 4;
    static constexpr int32_t CLASSIC_DPAD_DOWN = 5;
    static constexpr int32_t CLASSIC_DPAD_LEFT = 6;
    static constexpr int32_t CLASSIC_DPAD_RIGHT = 7;

    // The same axis numbers as RIGHT_ANALOG_STICK, 2 and 3.
    static constexpr int32_t NUNCHUK_POINTER_X = 2;
    static constexpr int32_t NUNCHUK_POINTER_Y = 3;

    // The bare remote's direction pad is described as a stick on axes 0 and 1, the same axes as
    // LEFT_ANALOG_STICK. It sets its own mode and threshold, which the two sticks below leave at
    // their defaults.
    static constexpr PxGamepadAnalogStick REMOTE_DPAD{0,
                                                      1,
                                                      {.mode = PxAnalogToDigitalMode::ONLY_DIGITAL,
                                                       .up = 22,
                                                       .down = 23,
                                                       .left = 24,
                                                       .right = 25,
                                                       .threshold = 0.5}};
    // The digital ids 26 to 29 follow the remote pad's 22 to 25 and lie above every button number
    // here, so a derived press can't be taken for a real button.
    static constexpr PxGamepadAnalogStick LEFT_ANALOG_STICK{
        0, 1, {.up = 26, .down = 27, .left = 28, .right = 29}};
    // Digital ids of its own, used by no other constant here.
    static constexpr PxGamepadAnalogStick RIGHT_ANALOG_STICK{
        2, 3, {.up = 30, .down = 31, .left = 32, .right = 33}};

    // These reuse 4 and 5, which are also direction pad up and down in the nunchuk and classic
    // groups.
    static constexpr int32_t LEFT_TRIGGER_FAKE = 4;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 5;
    // Repeats the digital ids inside REMOTE_DPAD so that code can name one direction. The two sets
    // have to change together.
    static constexpr int32_t REMOTE_DPAD_UP = 22;
    static constexpr int32_t REMOTE_DPAD_DOWN = 23;
    static constexpr int32_t REMOTE_DPAD_LEFT = 24;
    static constexpr int32_t REMOTE_DPAD_RIGHT = 25;
};

} // namespace pxl
