/*
 * Looks up a left Joy-Con's inputs in one table with a single stick descriptor behind it.
 * initValues leaves rightStick null and both lookups pass null in its place, so right-stick
 * directions are never reported and have no raw id.
 */
#include "pxl/input/gamepad/mappings/SwitchJoyconLeftMapping.h"

#include "pxl/input/gamepad/id/SwitchJoyconLeftID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = SwitchJoyconLeftID;

// The four direction buttons serve as A, B, X and Y, so the DPAD_ ids have no row:
// getID(Raw::DOWN) gives A, and getRawID(DPAD_UP) gives -1.
constexpr PxGamepadMapping::Control kControls[] = {
    {ID::A, Raw::DOWN},           {ID::B, Raw::RIGHT},
    {ID::X, Raw::LEFT},           {ID::Y, Raw::UP},
    {ID::LEFT_SHOULDER, Raw::SL}, {ID::RIGHT_SHOULDER, Raw::SR},
    {ID::START, Raw::MINUS},      {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::LEFT_TRIGGER, Raw::ZL},  {ID::EXTRA_0, Raw::L},
};

// LEFT_STICK_CLICK has no row and reads "ls-click" from the generic labels.
constexpr PxGamepadMapping::Label kLabels[] = {
    {ID::A, "down"},      {ID::B, "right"},          {ID::X, "left"},
    {ID::Y, "up"},        {ID::LEFT_SHOULDER, "sl"}, {ID::RIGHT_SHOULDER, "sr"},
    {ID::START, "minus"}, {ID::LEFT_TRIGGER, "zl"},  {ID::EXTRA_0, "l"},
};

} // namespace

void SwitchJoyconLeftMapping::initValues()
{
    leftStick = &Raw::LEFT_ANALOG_STICK;
    supportsMotion = true;
}

// A single Joy-Con has no right stick: its one stick is always the left one.
int32_t SwitchJoyconLeftMapping::getID(int32_t rawID) const
{
    return idOfControlOrStick(kControls, leftStick, nullptr, rawID);
}

int32_t SwitchJoyconLeftMapping::getRawID(int32_t id) const
{
    return rawOfControlOrStick(kControls, &Raw::LEFT_ANALOG_STICK, nullptr, id);
}

std::optional<std::string> SwitchJoyconLeftMapping::getInputLabel(int32_t id) const
{
    return labelOf(kLabels, id);
}

} // namespace pxl
