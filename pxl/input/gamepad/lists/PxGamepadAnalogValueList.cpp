/*
 * Reads analog values by two routes. Triggers and pointer coordinates are single axes, so their
 * logical id goes straight to the gamepad's getAxis(). A stick has two axes under one id, so the
 * mapping first turns that id into a descriptor and the gamepad then reads the x or y side of it.
 * Nothing is stored here, and each call sees the mapping in force at that moment.
 */
#include "pxl/input/gamepad/lists/PxGamepadAnalogValueList.h"

#include "pxl/input/gamepad/PxGamepad.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"

namespace pxl
{

// For ids that stand for a single axis; sticks go through getXAxis() and getYAxis().
double PxGamepadAnalogValueList::getAxis(int32_t id) const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    return pad ? pad->getAxis(id) : 0.0;
}

double PxGamepadAnalogValueList::getXAxis(int32_t stickID) const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    // The lookup is logical to descriptor; the Raw call therefore gets a stick descriptor, not the
    // logical id.
    return pad ? pad->getXAxisRaw(pad->mapping->getAnalogStick(stickID)) : 0.0;
}

double PxGamepadAnalogValueList::getYAxis(int32_t stickID) const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    return pad ? pad->getYAxisRaw(pad->mapping->getAnalogStick(stickID)) : 0.0;
}

double PxGamepadAnalogValueList::get_LEFT_STICK_X() const
{
    return getXAxis(PxGamepadInputID::LEFT_ANALOG_STICK);
}

double PxGamepadAnalogValueList::get_LEFT_STICK_Y() const
{
    return getYAxis(PxGamepadInputID::LEFT_ANALOG_STICK);
}

double PxGamepadAnalogValueList::get_RIGHT_STICK_X() const
{
    return getXAxis(PxGamepadInputID::RIGHT_ANALOG_STICK);
}

double PxGamepadAnalogValueList::get_RIGHT_STICK_Y() const
{
    return getYAxis(PxGamepadInputID::RIGHT_ANALOG_STICK);
}

// The same logical id also serves PxGamepadButtonList::get_LEFT_TRIGGER(), which gives a yes or no
// for a state instead of a value.
double PxGamepadAnalogValueList::get_LEFT_TRIGGER() const
{
    return getAxis(PxGamepadInputID::LEFT_TRIGGER);
}

double PxGamepadAnalogValueList::get_RIGHT_TRIGGER() const
{
    return getAxis(PxGamepadInputID::RIGHT_TRIGGER);
}

// Does not look at supportsPointer; PxGamepadPointerValueList reads the same axis behind that
// test.
double PxGamepadAnalogValueList::get_POINTER_X() const
{
    return getAxis(PxGamepadInputID::POINTER_X);
}

double PxGamepadAnalogValueList::get_POINTER_Y() const
{
    return getAxis(PxGamepadInputID::POINTER_Y);
}

} // namespace pxl
