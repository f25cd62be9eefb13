/*
 * Translates MFi ids both ways using the shared XInput table filled in with MFiID's numbers, with
 * the stick descriptors passed in separately.
 */
#include "pxl/input/gamepad/mappings/MFiMapping.h"

#include "pxl/input/gamepad/id/MFiID.h"
#include "pxl/input/gamepad/mappings/XInputLayout.h"

namespace pxl
{
namespace
{

using Raw = MFiID;

// A reference to the template's table, not a copy; a change to XInputLayout therefore reaches this
// mapping too.
constexpr auto& kControls = XInputLayout<Raw>::controls;

} // namespace

void MFiMapping::initValues()
{
    leftStick = &Raw::LEFT_ANALOG_STICK;
    rightStick = &Raw::RIGHT_ANALOG_STICK;
}

int32_t MFiMapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, rightStick, rawID);
}

int32_t MFiMapping::getRawID(int32_t id) const
{
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

} // namespace pxl
