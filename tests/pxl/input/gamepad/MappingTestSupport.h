#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>

namespace gamepadtest
{

// Logical id -> raw id rows of a mapping's table.
using Rows = std::map<int32_t, int32_t>;

// The four digital direction rows of the left or the right stick.
inline Rows directionRows(bool left, int32_t up, int32_t down, int32_t l, int32_t r)
{
    using ID = pxl::PxGamepadInputID;
    if (left)
        return {{ID::LEFT_STICK_DIGITAL_UP, up},
                {ID::LEFT_STICK_DIGITAL_DOWN, down},
                {ID::LEFT_STICK_DIGITAL_LEFT, l},
                {ID::LEFT_STICK_DIGITAL_RIGHT, r}};
    return {{ID::RIGHT_STICK_DIGITAL_UP, up},
            {ID::RIGHT_STICK_DIGITAL_DOWN, down},
            {ID::RIGHT_STICK_DIGITAL_LEFT, l},
            {ID::RIGHT_STICK_DIGITAL_RIGHT, r}};
}

// One stick descriptor of an id set and the values it must hold.
struct StickRow
{
    const char* name;
    const pxl::PxGamepadAnalogStick& stick;
    int32_t x, y, up, down, left, right;
    pxl::PxAnalogToDigitalMode mode = pxl::PxAnalogToDigitalMode::BOTH;
};

// Every descriptor's axes and digital ids, the default threshold (0.5) and its mode.
inline void expectSticks(std::initializer_list<StickRow> rows)
{
    for (const StickRow& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.stick.x, r.x);
        EXPECT_EQ(r.stick.y, r.y);
        EXPECT_EQ(r.stick.rawUp, r.up);
        EXPECT_EQ(r.stick.rawDown, r.down);
        EXPECT_EQ(r.stick.rawLeft, r.left);
        EXPECT_EQ(r.stick.rawRight, r.right);
        EXPECT_EQ(r.stick.digitalThreshold, 0.5);
        EXPECT_EQ(r.stick.mode, r.mode);
    }
}

} // namespace gamepadtest
