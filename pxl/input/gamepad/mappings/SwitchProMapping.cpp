/*
 * Translates Switch Pro raw ids to logical ids and back through one table, with both stick
 * descriptors as fallback for the digital directions. The label table is keyed by logical id, not
 * raw id, so a change to a pairing in kControls needs the matching change in kLabels.
 */
#include "pxl/input/gamepad/mappings/SwitchProMapping.h"

#include "pxl/input/gamepad/id/SwitchProID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = SwitchProID;

// A/B and X/Y are crossed: getID(Raw::B) gives A, and getRawID(A) gives Raw::B.
constexpr PxGamepadMapping::Control kControls[] = {
    {ID::A, Raw::B},
    {ID::B, Raw::A},
    {ID::X, Raw::Y},
    {ID::Y, Raw::X},
    {ID::LEFT_SHOULDER, Raw::L},
    {ID::RIGHT_SHOULDER, Raw::R},
    {ID::BACK, Raw::MINUS},
    {ID::START, Raw::PLUS},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::HOME},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::ZL},
    {ID::RIGHT_TRIGGER, Raw::ZR},
    {ID::EXTRA_0, Raw::CAPTURE},
};

// The labels undo the crossing for display, so a prompt for logical A reads "b", the name of the
// button to press.
constexpr PxGamepadMapping::Label kLabels[] = {
    {ID::A, "b"},
    {ID::B, "a"},
    {ID::X, "y"},
    {ID::Y, "x"},
    {ID::LEFT_SHOULDER, "l"},
    {ID::RIGHT_SHOULDER, "r"},
    {ID::BACK, "minus"},
    {ID::START, "plus"},
    {ID::GUIDE, "home"},
    {ID::LEFT_TRIGGER, "zl"},
    {ID::RIGHT_TRIGGER, "zr"},
    {ID::EXTRA_0, "capture"},
};

} // namespace

void SwitchProMapping::initValues()
{
    leftStick = &Raw::LEFT_ANALOG_STICK;
    rightStick = &Raw::RIGHT_ANALOG_STICK;
    // supportsPointer is left at its default of false.
    supportsMotion = true;
}

int32_t SwitchProMapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, rightStick, rawID);
}

int32_t SwitchProMapping::getRawID(int32_t id) const
{
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

std::optional<std::string> SwitchProMapping::getInputLabel(int32_t id) const
{
    return labelOf(kLabels, id);
}

} // namespace pxl
