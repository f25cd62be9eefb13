/*
 * Maps PS Vita raw ids to logical ids and back through a button table, then through the two stick
 * descriptors. The same descriptors also decide which axes are flipped, so a change to a stick's y
 * axis id reaches isAxisFlipped by itself.
 */
#include "pxl/input/gamepad/mappings/PSVitaMapping.h"

#include "pxl/input/gamepad/id/PSVitaID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = PSVitaID;

// GUIDE and the stick clicks have no row, so getRawID gives -1 for them and getInputLabel gives
// none.
constexpr PxGamepadMapping::Control kControls[] = {
    {ID::A, Raw::X},
    {ID::B, Raw::CIRCLE},
    {ID::X, Raw::SQUARE},
    {ID::Y, Raw::TRIANGLE},
    {ID::LEFT_SHOULDER, Raw::L},
    {ID::RIGHT_SHOULDER, Raw::R},
    {ID::BACK, Raw::SELECT},
    {ID::START, Raw::START},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
};

constexpr PxGamepadMapping::Label kLabels[] = {
    {ID::A, "x"},         {ID::B, "circle"},         {ID::X, "square"},
    {ID::Y, "triangle"},  {ID::LEFT_SHOULDER, "l1"}, {ID::RIGHT_SHOULDER, "r1"},
    {ID::BACK, "select"}, {ID::LEFT_TRIGGER, "l2"},  {ID::RIGHT_TRIGGER, "r2"},
};

} // namespace

void PSVitaMapping::initValues()
{
    leftStick = &Raw::LEFT_ANALOG_STICK;
    rightStick = &Raw::RIGHT_ANALOG_STICK;
}

int32_t PSVitaMapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, rightStick, rawID);
}

int32_t PSVitaMapping::getRawID(int32_t id) const
{
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

// The y axes of both sticks.
bool PSVitaMapping::isAxisFlipped(int32_t axisID) const
{
    // Compares with the constants rather than leftStick and rightStick, so the answer does not
    // depend on initValues.
    return axisID == Raw::LEFT_ANALOG_STICK.y || axisID == Raw::RIGHT_ANALOG_STICK.y;
}

std::optional<std::string> PSVitaMapping::getInputLabel(int32_t id) const
{
    return labelOf(kLabels, id);
}

} // namespace pxl
