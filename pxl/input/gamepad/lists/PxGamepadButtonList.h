/*
 * Gives every logical input a named query that passes its id to check() in the base class. The
 * base then finds the raw id in the current mapping and compares that button with the state fixed
 * at construction. One class thus serves every state, and a change of mapping needs no update
 * here. A getter holds no logic of its own, so adding an input means adding its id and one line.
 */
#pragma once
#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/input/gamepad/lists/PxBaseGamepadList.h"

namespace pxl
{

// One gamepad's buttons in one state, by logical name: gamepad->justPressed->get_A(). Each name
// is answered for whatever raw control the gamepad's current mapping assigns to it.
class PxGamepadButtonList : public PxBaseGamepadList
{
public:
    // The state is const in the base, so a list answers for the same state all its life; another
    // state needs another list.
    PxGamepadButtonList(int32_t status, std::weak_ptr<PxGamepad> gamepad)
        : PxBaseGamepadList(status, std::move(gamepad))
    {
    }

    // For example, on a Logitech pad this asks for logical A, LogitechMapping turns it into raw
    // TWO, and the button labelled 2 is tested. Names follow the logical layout, not the print on
    // the pad.
    bool get_A() const { return check(PxGamepadInputID::A); }
    bool get_B() const { return check(PxGamepadInputID::B); }
    bool get_X() const { return check(PxGamepadInputID::X); }
    bool get_Y() const { return check(PxGamepadInputID::Y); }
    bool get_LEFT_SHOULDER() const { return check(PxGamepadInputID::LEFT_SHOULDER); }
    bool get_RIGHT_SHOULDER() const { return check(PxGamepadInputID::RIGHT_SHOULDER); }
    bool get_BACK() const { return check(PxGamepadInputID::BACK); }
    bool get_START() const { return check(PxGamepadInputID::START); }
    bool get_LEFT_STICK_CLICK() const { return check(PxGamepadInputID::LEFT_STICK_CLICK); }
    bool get_RIGHT_STICK_CLICK() const { return check(PxGamepadInputID::RIGHT_STICK_CLICK); }
    // Not every model has a readable one: XInputID sets its guide button to -1.
    bool get_GUIDE() const { return check(PxGamepadInputID::GUIDE); }
    bool get_DPAD_UP() const { return check(PxGamepadInputID::DPAD_UP); }
    bool get_DPAD_DOWN() const { return check(PxGamepadInputID::DPAD_DOWN); }
    bool get_DPAD_LEFT() const { return check(PxGamepadInputID::DPAD_LEFT); }
    bool get_DPAD_RIGHT() const { return check(PxGamepadInputID::DPAD_RIGHT); }
    // Separate logical ids from LEFT_TRIGGER and RIGHT_TRIGGER below. A mapping may supply just
    // one of the pairs, as LogitechMapping does with the plain trigger ids, so the two forms are
    // not interchangeable.
    bool get_LEFT_TRIGGER_BUTTON() const { return check(PxGamepadInputID::LEFT_TRIGGER_BUTTON); }
    bool get_RIGHT_TRIGGER_BUTTON() const { return check(PxGamepadInputID::RIGHT_TRIGGER_BUTTON); }
    bool get_LEFT_TRIGGER() const { return check(PxGamepadInputID::LEFT_TRIGGER); }
    bool get_RIGHT_TRIGGER() const { return check(PxGamepadInputID::RIGHT_TRIGGER); }
    // Asks about the stick's own logical id in one lookup; PxGamepadAnalogStateList is the one
    // that weighs the x and y axes against each other.
    bool get_LEFT_ANALOG_STICK() const { return check(PxGamepadInputID::LEFT_ANALOG_STICK); }
    bool get_RIGHT_ANALOG_STICK() const { return check(PxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool get_DPAD() const { return check(PxGamepadInputID::DPAD); }
    // Tilt and pointer ids are asked here without testing supportsMotion or supportsPointer,
    // unlike in the motion and pointer value lists.
    bool get_TILT_PITCH() const { return check(PxGamepadInputID::TILT_PITCH); }
    bool get_TILT_ROLL() const { return check(PxGamepadInputID::TILT_ROLL); }
    bool get_POINTER_X() const { return check(PxGamepadInputID::POINTER_X); }
    bool get_POINTER_Y() const { return check(PxGamepadInputID::POINTER_Y); }
    // Spare ids whose meaning depends on the mapping; LogitechMapping, for one, has no row for
    // them.
    bool get_EXTRA_0() const { return check(PxGamepadInputID::EXTRA_0); }
    bool get_EXTRA_1() const { return check(PxGamepadInputID::EXTRA_1); }
    bool get_EXTRA_2() const { return check(PxGamepadInputID::EXTRA_2); }
    bool get_EXTRA_3() const { return check(PxGamepadInputID::EXTRA_3); }
    // Each direction of a stick counts as a button with its own raw id, taken from the stick's
    // descriptor: PS4ID, for instance, lists 22 for up on the left stick and 26 for up on the
    // right.
    bool get_LEFT_STICK_DIGITAL_UP() const { return check(PxGamepadInputID::LEFT_STICK_DIGITAL_UP); }
    bool get_LEFT_STICK_DIGITAL_RIGHT() const { return check(PxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT); }
    bool get_LEFT_STICK_DIGITAL_DOWN() const { return check(PxGamepadInputID::LEFT_STICK_DIGITAL_DOWN); }
    bool get_LEFT_STICK_DIGITAL_LEFT() const { return check(PxGamepadInputID::LEFT_STICK_DIGITAL_LEFT); }
    bool get_RIGHT_STICK_DIGITAL_UP() const { return check(PxGamepadInputID::RIGHT_STICK_DIGITAL_UP); }
    bool get_RIGHT_STICK_DIGITAL_RIGHT() const { return check(PxGamepadInputID::RIGHT_STICK_DIGITAL_RIGHT); }
    bool get_RIGHT_STICK_DIGITAL_DOWN() const { return check(PxGamepadInputID::RIGHT_STICK_DIGITAL_DOWN); }
    bool get_RIGHT_STICK_DIGITAL_LEFT() const { return check(PxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT); }
};

} // namespace pxl
