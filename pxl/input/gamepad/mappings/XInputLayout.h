#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// The controls of a pad laid out like an XInput pad, read from an id set that names each control
// the XInput way (A, B, X, Y, LB, RB, BACK, START, GUIDE, ...). An id set that gives a control -1
// has no such input: its row neither answers a logical id nor matches a raw id.
template <typename Raw> struct XInputLayout
{
    using ID = PxGamepadInputID;

    static constexpr PxGamepadMapping::Control controls[] = {
        {ID::A, Raw::A},
        {ID::B, Raw::B},
        {ID::X, Raw::X},
        {ID::Y, Raw::Y},
        {ID::LEFT_SHOULDER, Raw::LB},
        {ID::RIGHT_SHOULDER, Raw::RB},
        {ID::BACK, Raw::BACK},
        {ID::START, Raw::START},
        {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
        {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
        {ID::GUIDE, Raw::GUIDE},
        {ID::DPAD_UP, Raw::DPAD_UP},
        {ID::DPAD_DOWN, Raw::DPAD_DOWN},
        {ID::DPAD_LEFT, Raw::DPAD_LEFT},
        {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
        {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER},
        {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER},
    };
};

} // namespace pxl
