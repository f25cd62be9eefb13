/*
 * Expresses stick motion as button states: leaving the dead zone presses an axis's button, so
 * JUST_PRESSED serves as justMoved and JUST_RELEASED as justReleased.
 */
#include "pxl/input/gamepad/lists/PxGamepadAnalogList.h"

#include "pxl/input/PxInput.h"

namespace pxl
{

PxGamepadAnalogList::PxGamepadAnalogList(const std::weak_ptr<PxGamepad>& gamepad)
    : value(std::make_shared<PxGamepadAnalogValueList>(gamepad)),
      justMoved(std::make_shared<PxGamepadAnalogStateList>(PxInputState::JUST_PRESSED, gamepad)),
      justReleased(std::make_shared<PxGamepadAnalogStateList>(PxInputState::JUST_RELEASED, gamepad))
{
}

} // namespace pxl
