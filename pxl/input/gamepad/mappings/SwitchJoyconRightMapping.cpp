/*
 * Looks up a right Joy-Con's inputs in one table, then in the descriptor of its only stick. That
 * stick is stored and searched as the left one, and its click is LEFT_STICK_CLICK, so callers find
 * it under the left-stick ids.
 */
#include "pxl/input/gamepad/mappings/SwitchJoyconRightMapping.h"

#include "pxl/input/gamepad/id/SwitchJoyconRightID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = SwitchJoyconRightID;

// Logical B and X are the buttons named X and B: getID(Raw::X) gives B, and getRawID(B) gives
// Raw::X back.
constexpr PxGamepadMapping::Control kControls[] = {
    {ID::A, Raw::A},
    {ID::B, Raw::X},
    {ID::X, Raw::B},
    {ID::Y, Raw::Y},
    {ID::LEFT_SHOULDER, Raw::SL},
    {ID::RIGHT_SHOULDER, Raw::SR},
    {ID::START, Raw::PLUS},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::GUIDE, Raw::HOME},
    {ID::RIGHT_TRIGGER, Raw::ZR},
    {ID::EXTRA_0, Raw::R},
};

// These rows follow the button names, so logical B reads "x"; without them it would get the
// generic "b".
constexpr PxGamepadMapping::Label kLabels[] = {
    {ID::A, "a"},
    {ID::B, "x"},
    {ID::X, "b"},
    {ID::Y, "y"},
    {ID::LEFT_SHOULDER, "sl"},
    {ID::RIGHT_SHOULDER, "sr"},
    {ID::START, "plus"},
    {ID::GUIDE, "home"},
    {ID::RIGHT_TRIGGER, "zr"},
    {ID::EXTRA_0, "r"},
};

} // namespace

void SwitchJoyconRightMapping::initValues()
{
    leftStick = &Raw::LEFT_ANALOG_STICK;
    supportsMotion = true;
}

// A single Joy-Con has no right stick: its one stick is always the left one.
int32_t SwitchJoyconRightMapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, nullptr, rawID);
}

int32_t SwitchJoyconRightMapping::getRawID(int32_t id) const
{
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, nullptr, id);
}

std::optional<std::string> SwitchJoyconRightMapping::getInputLabel(int32_t id) const
{
    return labelOf(kLabels, id);
}

} // namespace pxl
