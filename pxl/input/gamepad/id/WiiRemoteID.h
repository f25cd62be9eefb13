/*
 * Raw ids grouped by what is plugged into the remote, so a number can be read only together with
 * the attachment. Button ids in the three groups overlap and end at 21. The digital directions
 * start above them, at 22, and keep to separate ranges: 22 to 25 for the bare remote's pad, 28 to
 * 31 for the left stick and 32 to 35 for the right.
 */
#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <cstdint>

namespace pxl
{

// Raw ids of a Wii remote reported directly. The controls depend on the extension, so one number
// names a different button per attachment (9 is REMOTE_ONE, NUNCHUK_A and CLASSIC_A). Without an
// extension the remote's direction pad arrives on axes 0 and 1 and is read through REMOTE_DPAD;
// an extension's stick takes those axes instead.
struct WiiRemoteID
{
    // Bare remote. The same physical button moves when an extension is attached: A is 11 here but
    // 9 with a nunchuk.
    static constexpr int32_t REMOTE_ONE = 9;
    static constexpr int32_t REMOTE_TWO = 10;
    static constexpr int32_t REMOTE_A = 11;
    static constexpr int32_t REMOTE_B = 12;
    static constexpr int32_t REMOTE_PLUS = 13;
    static constexpr int32_t REMOTE_MINUS = 14;
    static constexpr int32_t REMOTE_HOME = 15;

    // Remote with a nunchuk. The direction pad has button ids 5 to 8 here, because the nunchuk's
    // stick occupies axes 0 and 1.
    static constexpr int32_t NUNCHUK_A = 9;
    static constexpr int32_t NUNCHUK_B = 10;
    static constexpr int32_t NUNCHUK_C = 11;
    static constexpr int32_t NUNCHUK_Z = 12;
    static constexpr int32_t NUNCHUK_ONE = 13;
    static constexpr int32_t NUNCHUK_TWO = 14;
    static constexpr int32_t NUNCHUK_PLUS = 15;
    static constexpr int32_t NUNCHUK_MINUS = 16;
    static constexpr int32_t NUNCHUK_HOME = 17;
    static constexpr int32_t NUNCHUK_DPAD_UP = 5;
    static constexpr int32_t NUNCHUK_DPAD_DOWN = 6;
    static constexpr int32_t NUNCHUK_DPAD_LEFT = 7;
    static constexpr int32_t NUNCHUK_DPAD_RIGHT = 8;

    // Classic controller. It has the longest run of buttons, 9 to 21, which is why the digital
    // directions cannot start below 22.
    static constexpr int32_t CLASSIC_A = 9;
    static constexpr int32_t CLASSIC_B = 10;
    static constexpr int32_t CLASSIC_Y = 11;
    static constexpr int32_t CLASSIC_X = 12;
    static constexpr int32_t CLASSIC_L = 13;
    static constexpr int32_t CLASSIC_R = 14;
    static constexpr int32_t CLASSIC_ZL = 15;
    static constexpr int32_t CLASSIC_ZR = 16;
    static constexpr int32_t CLASSIC_START = 17;
    static constexpr int32_t CLASSIC_SELECT = 18;
    static constexpr int32_t CLASSIC_HOME = 19;
    static constexpr int32_t CLASSIC_ONE = 20;
    static constexpr int32_t CLASSIC_TWO = 21;
    static constexpr int32_t CLASSIC_DPAD_UP = 5;
    static constexpr int32_t CLASSIC_DPAD_DOWN = 6;
    static constexpr int32_t CLASSIC_DPAD_LEFT = 7;
    static constexpr int32_t CLASSIC_DPAD_RIGHT = 8;

    // Pitch and roll trade axes between the two setups: pitch is axis 2 on the bare remote and
    // axis 3 with a nunchuk. The right stick also uses axes 2 and 3, so tilt and that stick cannot
    // be told apart by number.
    static constexpr int32_t REMOTE_TILT_PITCH = 2;
    static constexpr int32_t REMOTE_TILT_ROLL = 3;
    static constexpr int32_t NUNCHUK_TILT_PITCH = 3;
    static constexpr int32_t NUNCHUK_TILT_ROLL = 2;
    // Axis 4 reports with the opposite sign (see WiiRemoteMapping::isAxisFlipped).
    static constexpr int32_t REMOTE_NULL_AXIS = 4;
    static constexpr int32_t NUNCHUK_NULL_AXIS = 4;

    // The direction pad arrives as a stick but is reported as digital presses only, with 0.5 as
    // the threshold. Its four ids must stay equal to REMOTE_DPAD_UP to REMOTE_DPAD_RIGHT below,
    // which name the same buttons.
    static constexpr PxGamepadAnalogStick REMOTE_DPAD{0,
                                                      1,
                                                      {.mode = PxAnalogToDigitalMode::ONLY_DIGITAL,
                                                       .up = 22,
                                                       .down = 23,
                                                       .left = 24,
                                                       .right = 25,
                                                       .threshold = 0.5}};
    // Starts at 28 because 22 to 27 belong to the remote's direction pad and its two axis ids.
    static constexpr PxGamepadAnalogStick LEFT_ANALOG_STICK{
        0, 1, {.up = 28, .down = 29, .left = 30, .right = 31}};
    static constexpr PxGamepadAnalogStick RIGHT_ANALOG_STICK{
        2, 3, {.up = 32, .down = 33, .left = 34, .right = 35}};

    // These overlap other names: 4 is also the null axis and 5 is also the up direction on either
    // extension's pad.
    static constexpr int32_t LEFT_TRIGGER_FAKE = 4;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 5;
    static constexpr int32_t REMOTE_DPAD_UP = 22;
    static constexpr int32_t REMOTE_DPAD_DOWN = 23;
    static constexpr int32_t REMOTE_DPAD_LEFT = 24;
    static constexpr int32_t REMOTE_DPAD_RIGHT = 25;
    // Ids for the pad's two axes as such, apart from the real axes 0 and 1 that REMOTE_DPAD reads.
    static constexpr int32_t REMOTE_DPAD_X = 26;
    static constexpr int32_t REMOTE_DPAD_Y = 27;
};

} // namespace pxl
