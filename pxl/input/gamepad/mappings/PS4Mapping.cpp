/*
 * Serves PS4 lookups from one table read in both directions, with the stick descriptors as
 * fallback for the digital stick directions. initValues must have run before getID can recognise a
 * stick direction, since getID takes the sticks from the fields set there; getRawID names the
 * descriptors itself and needs no such setup. Labels come from a second table keyed by logical id.
 */
#include "pxl/input/gamepad/mappings/PS4Mapping.h"

#include "pxl/input/gamepad/id/PS4ID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = PS4ID;

constexpr PxGamepadMapping::Control kControls[] = {
    {ID::A, Raw::X},
    {ID::B, Raw::CIRCLE},
    {ID::X, Raw::SQUARE},
    {ID::Y, Raw::TRIANGLE},
    {ID::LEFT_SHOULDER, Raw::L1},
    {ID::RIGHT_SHOULDER, Raw::R1},
    {ID::BACK, Raw::SHARE},
    {ID::START, Raw::OPTIONS},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::PS},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::L2},
    {ID::RIGHT_TRIGGER, Raw::R2},
};

// The d-pad and stick clicks have no row, so they get generic labels such as "up" and "ls-click".
constexpr PxGamepadMapping::Label kLabels[] = {
    {ID::A, "x"},
    {ID::B, "circle"},
    {ID::X, "square"},
    {ID::Y, "triangle"},
    {ID::LEFT_SHOULDER, "l1"},
    {ID::RIGHT_SHOULDER, "r1"},
    {ID::BACK, "share"},
    {ID::START, "options"},
    {ID::GUIDE, "ps"},
    {ID::LEFT_TRIGGER, "l2"},
    {ID::RIGHT_TRIGGER, "r2"},
};

} // namespace

void PS4Mapping::initValues()
{
    leftStick = &Raw::LEFT_ANALOG_STICK;
    rightStick = &Raw::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    supportsPointer = true;
}

int32_t PS4Mapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, rightStick, rawID);
}

int32_t PS4Mapping::getRawID(int32_t id) const
{
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

std::optional<std::string> PS4Mapping::getInputLabel(int32_t id) const
{
    return labelOf(kLabels, id);
}

} // namespace pxl
