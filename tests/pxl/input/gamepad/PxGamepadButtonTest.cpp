/*
 * Steps one button by hand, with its analog value set apart from its pressed state.
 */
#include "pxl/input/gamepad/PxGamepadButton.h"

#include <gtest/gtest.h>

using pxl::PxGamepadButton;

TEST(PxGamepadButton, IsAFourStateInputThatKeepsItsValueThroughReset)
{
    PxGamepadButton button(7);
    EXPECT_EQ(button.ID, 7);
    EXPECT_EQ(button.value, 0);
    EXPECT_TRUE(button.get_released());

    button.value = 0.8;
    button.press();
    EXPECT_TRUE(button.get_justPressed());
    // Both states are cleared, so no release edge is left behind.
    button.reset();
    EXPECT_EQ(button.current, PxGamepadButton::RELEASED);
    EXPECT_EQ(button.last, PxGamepadButton::RELEASED);
    EXPECT_EQ(button.value, 0.8);
}
