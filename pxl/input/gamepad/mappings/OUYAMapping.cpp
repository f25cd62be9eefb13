/*
 * Translates OUYA raw ids to logical ids and back through one constant table backed by two stick
 * descriptors, and supplies the labels that differ from the generic ones. initValues points the
 * inherited stick fields at the descriptors; getID reads those fields, while getRawID goes to the
 * constants directly.
 */
#include "pxl/input/gamepad/mappings/OUYAMapping.h"

#include "pxl/input/gamepad/id/OUYAID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = OUYAID;

constexpr PxGamepadMapping::Control kControls[] = {
    {ID::A, Raw::O},
    {ID::B, Raw::A},
    {ID::X, Raw::U},
    {ID::Y, Raw::Y},
    {ID::LEFT_SHOULDER, Raw::LB},
    {ID::RIGHT_SHOULDER, Raw::RB},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::HOME},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER},
};

// An id without a row here falls back to its generic label: LEFT_SHOULDER has a control, so it
// reads "lb".
constexpr PxGamepadMapping::Label kLabels[] = {
    {ID::A, "o"}, {ID::B, "a"}, {ID::X, "u"}, {ID::Y, "y"}, {ID::GUIDE, "home"},
};

} // namespace

void OUYAMapping::initValues()
{
    leftStick = &Raw::LEFT_ANALOG_STICK;
    rightStick = &Raw::RIGHT_ANALOG_STICK;
}

int32_t OUYAMapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, rightStick, rawID);
}

int32_t OUYAMapping::getRawID(int32_t id) const
{
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

std::optional<std::string> OUYAMapping::getInputLabel(int32_t id) const
{
    return labelOf(kLabels, id);
}

} // namespace pxl
