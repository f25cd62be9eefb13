/*
 * Builds stick descriptors directly, with no pad or device, and checks their fields and debug
 * text. Settings are optional: a direction left out reads -1, the threshold 0.5 and the mode BOTH.
 */
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include <gtest/gtest.h>

using namespace pxl;

TEST(PxGamepadAnalogStick, SettingsReplaceOnlyTheDefaultsTheyGive)
{
    const PxGamepadAnalogStick plain(2, 3);
    EXPECT_EQ(plain.x, 2);
    EXPECT_EQ(plain.y, 3);
    EXPECT_EQ(plain.rawUp, -1);
    EXPECT_EQ(plain.rawDown, -1);
    EXPECT_EQ(plain.rawLeft, -1);
    EXPECT_EQ(plain.rawRight, -1);
    EXPECT_EQ(plain.digitalThreshold, 0.5);
    EXPECT_EQ(plain.mode, PxAnalogToDigitalMode::BOTH);

    const PxGamepadAnalogStick directions(0, 1, {.up = 21, .down = 22, .left = 23, .right = 24});
    EXPECT_EQ(directions.rawUp, 21);
    EXPECT_EQ(directions.rawDown, 22);
    EXPECT_EQ(directions.rawLeft, 23);
    EXPECT_EQ(directions.rawRight, 24);
    EXPECT_EQ(directions.digitalThreshold, 0.5);
    EXPECT_EQ(directions.mode, PxAnalogToDigitalMode::BOTH);

    // C++ wants designators in declaration order, so a new settings field must go where calls like
    // this one still compile: mode, then the directions, then threshold.
    const PxGamepadAnalogStick tuned(
        0, 1, {.mode = PxAnalogToDigitalMode::ONLY_ANALOG, .right = 7, .threshold = 0.25});
    EXPECT_EQ(tuned.mode, PxAnalogToDigitalMode::ONLY_ANALOG);
    EXPECT_EQ(tuned.rawUp, -1);
    EXPECT_EQ(tuned.rawRight, 7);
    EXPECT_EQ(tuned.digitalThreshold, 0.25);

    // Descriptors are constants: usable where a constant expression is required.
    static constexpr PxGamepadAnalogStick fixed(0, 1, {.up = 5});
    // Checked while compiling: a constructor that stops being constexpr breaks the build, not just
    // this test.
    static_assert(fixed.rawUp == 5 && fixed.rawDown == -1);
}

TEST(PxGamepadAnalogStick, DebugTextListsEveryMemberInOrder)
{
    const PxGamepadAnalogStick stick(
        0, 1, {.mode = PxAnalogToDigitalMode::ONLY_DIGITAL, .up = 22, .down = 23, .left = 24, .right = 25});
    EXPECT_EQ(stick.toString(), "(x: 0 | y: 1 | rawUp: 22 | rawDown: 23 | rawLeft: 24 | rawRight: 25 | "
                                "digitalThreshold: 0.5 | mode: ONLY_DIGITAL)");
    // 1.0 / 3 shows three decimals as 0.333, while 0.5 above gets no padding zeros.
    EXPECT_EQ(PxGamepadAnalogStick(2, 3, {.threshold = 1.0 / 3}).toString(),
              "(x: 2 | y: 3 | rawUp: -1 | rawDown: -1 | rawLeft: -1 | rawRight: -1 | "
              "digitalThreshold: 0.333 | mode: BOTH)");
}
