/*
 * Turns questions about a stick into questions about the buttons of its two axes. The mapping
 * supplies the stick's descriptor, whose x and y are raw ids, and checkRaw() tests those on the
 * gamepad. The named getters fix the stick, and the state comes from the list's own status unless
 * checkXY() needs to know whether the other axis rests.
 */
#include "pxl/input/gamepad/lists/PxGamepadAnalogStateList.h"

#include "pxl/input/gamepad/PxGamepad.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"

namespace pxl
{
namespace
{

// Null both when the gamepad is gone and when its mapping gives no such stick, so callers need a
// single test.
const PxGamepadAnalogStick* stickOf(const std::weak_ptr<PxGamepad>& gamepad, int32_t stickID)
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    return pad ? pad->mapping->getAnalogStick(stickID) : nullptr;
}

} // namespace

// Takes the state as an argument rather than using status, because checkXY() also has to ask for
// RELEASED.
bool PxGamepadAnalogStateList::checkRaw(int32_t raw, int32_t state) const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    return pad && pad->checkStatusRaw(raw, state);
}

bool PxGamepadAnalogStateList::checkX(int32_t stickID) const
{
    const PxGamepadAnalogStick* stick = stickOf(gamepad, stickID);
    return stick != nullptr && checkRaw(stick->x, status);
}

bool PxGamepadAnalogStateList::checkY(int32_t stickID) const
{
    const PxGamepadAnalogStick* stick = stickOf(gamepad, stickID);
    return stick != nullptr && checkRaw(stick->y, status);
}

// One axis changing is not enough while the other is still out. With JUST_PRESSED, if x leaves
// rest while y is already held, horizontal is true, vertical is false and y is not RELEASED, so
// the result is false: the stick was moving before. With JUST_RELEASED the same test holds the
// answer back until both axes rest.
bool PxGamepadAnalogStateList::checkXY(int32_t stickID) const
{
    const PxGamepadAnalogStick* stick = stickOf(gamepad, stickID);
    if (stick == nullptr)
        return false;
    const bool horizontal = checkRaw(stick->x, status);
    const bool vertical = checkRaw(stick->y, status);
    if (horizontal && vertical)
        return true;
    // RELEASED also holds for JUST_RELEASED: an axis that has just come back rests too.
    if (horizontal)
        return checkRaw(stick->y, PxInputState::RELEASED);
    // Mirror case: y changed, so x has to be at rest.
    if (vertical)
        return checkRaw(stick->x, PxInputState::RELEASED);
    return false;
}

bool PxGamepadAnalogStateList::get_LEFT_STICK() const
{
    return checkXY(PxGamepadInputID::LEFT_ANALOG_STICK);
}

bool PxGamepadAnalogStateList::get_LEFT_STICK_X() const
{
    return checkX(PxGamepadInputID::LEFT_ANALOG_STICK);
}

bool PxGamepadAnalogStateList::get_LEFT_STICK_Y() const
{
    return checkY(PxGamepadInputID::LEFT_ANALOG_STICK);
}

bool PxGamepadAnalogStateList::get_RIGHT_STICK() const
{
    return checkXY(PxGamepadInputID::RIGHT_ANALOG_STICK);
}

bool PxGamepadAnalogStateList::get_RIGHT_STICK_X() const
{
    return checkX(PxGamepadInputID::RIGHT_ANALOG_STICK);
}

bool PxGamepadAnalogStateList::get_RIGHT_STICK_Y() const
{
    return checkY(PxGamepadInputID::RIGHT_ANALOG_STICK);
}

} // namespace pxl
