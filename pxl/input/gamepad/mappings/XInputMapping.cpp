/*
 * Translates ids for XInput pads through the shared XInputLayout table, with the analog sticks as
 * a second source. getID relies on the stick pointers that initValues sets, whereas getRawID names
 * the same two sticks directly.
 */
#include "pxl/input/gamepad/mappings/XInputMapping.h"

#include "pxl/input/gamepad/id/XInputID.h"
#include "pxl/input/gamepad/mappings/XInputLayout.h"

namespace pxl
{
namespace
{

using Raw = XInputID;

constexpr auto& kControls = XInputLayout<Raw>::controls;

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
