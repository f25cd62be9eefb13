/*
 * Translates between Logitech raw ids and logical ids with one table of pairs that is searched in
 * both directions. Sticks are not in the table; their descriptors are handed to the lookup helpers
 * beside it. Labels come from a second table keyed by logical id.
 */
#include "pxl/input/gamepad/mappings/LogitechMapping.h"

#include "pxl/input/gamepad/id/LogitechID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = LogitechID;

// Pairs are logical id first, raw id second. Both directions use this table, so a raw id listed
// twice would be ambiguous for getID().
constexpr PxGamepadMapping::Control kControls[] = {
    {ID::A, Raw::TWO},
    {ID::B, Raw::THREE},
    {ID::X, Raw::ONE},
    {ID::Y, Raw::FOUR},
    {ID::LEFT_SHOULDER, Raw::FIVE},
    {ID::RIGHT_SHOULDER, Raw::SIX},
    {ID::BACK, Raw::NINE},
    {ID::START, Raw::TEN},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::LOGITECH},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::SEVEN},
    {ID::RIGHT_TRIGGER, Raw::EIGHT},
};

// Keyed by logical id, so it has to change together with kControls: A is raw TWO there and "2"
// here. Stick clicks and the direction pad have no row.
constexpr PxGamepadMapping::Label kLabels[] = {
    {ID::A, "2"},
    {ID::B, "3"},
    {ID::X, "1"},
    {ID::Y, "4"},
    {ID::LEFT_SHOULDER, "5"},
    {ID::RIGHT_SHOULDER, "6"},
    {ID::BACK, "9"},
    {ID::START, "10"},
    {ID::GUIDE, "logitech"},
    {ID::LEFT_TRIGGER, "7"},
    {ID::RIGHT_TRIGGER, "8"},
};

} // namespace

void LogitechMapping::initValues()
{
    // Has to run before getID(), which reads these two pointers.
    leftStick = &Raw::LEFT_ANALOG_STICK;
    rightStick = &Raw::RIGHT_ANALOG_STICK;
}

int32_t LogitechMapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, rightStick, rawID);
}

int32_t LogitechMapping::getRawID(int32_t id) const
{
    // Uses the constants instead of leftStick and rightStick, so reassigning those fields affects
    // getID() but not this direction.
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

std::optional<std::string> LogitechMapping::getInputLabel(int32_t id) const
{
    return labelOf(kLabels, id);
}

} // namespace pxl
