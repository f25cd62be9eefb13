#include "pxl/input/gamepad/mappings/XInputMapping.h"

#include "pxl/input/gamepad/id/XInputID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = XInputID;

constexpr PxGamepadMapping::Control kControls[] = {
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
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER},
};

} // namespace

void XInputMapping::initValues()
{
    leftStick = &Raw::LEFT_ANALOG_STICK;
    rightStick = &Raw::RIGHT_ANALOG_STICK;
}

int32_t XInputMapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, rightStick, rawID);
}

int32_t XInputMapping::getRawID(int32_t id) const
{
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

} // namespace pxl
