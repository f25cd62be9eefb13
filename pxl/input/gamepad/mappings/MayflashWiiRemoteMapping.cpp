#include "pxl/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "pxl/input/gamepad/id/MayflashWiiRemoteID.h"
#include "pxl/input/gamepad/mappings/WiiRemoteMapping.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = MayflashWiiRemoteID;
using Control = PxGamepadMapping::Control;
using Attachment = PxGamepadAttachment;

// Buttons turn back into logical ids; axes (pointer) are only looked up by logical id.
constexpr Control kDefaultButtons[] = {
    {ID::A, Raw::REMOTE_A},
    {ID::B, Raw::REMOTE_B},
    {ID::X, Raw::REMOTE_ONE},
    {ID::Y, Raw::REMOTE_TWO},
    {ID::BACK, Raw::REMOTE_MINUS},
    {ID::START, Raw::REMOTE_PLUS},
    {ID::GUIDE, Raw::REMOTE_HOME},
    {ID::DPAD_UP, Raw::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, Raw::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::REMOTE_DPAD_RIGHT},
};

constexpr Control kNunchukButtons[] = {
    {ID::A, Raw::NUNCHUK_A},
    {ID::B, Raw::NUNCHUK_B},
    {ID::X, Raw::NUNCHUK_ONE},
    {ID::Y, Raw::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, Raw::NUNCHUK_C},
    {ID::BACK, Raw::NUNCHUK_MINUS},
    {ID::START, Raw::NUNCHUK_PLUS},
    {ID::GUIDE, Raw::NUNCHUK_HOME},
    {ID::DPAD_UP, Raw::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, Raw::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::NUNCHUK_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::NUNCHUK_Z},
};
constexpr Control kNunchukAxes[] = {
    {ID::POINTER_X, Raw::NUNCHUK_POINTER_X},
    {ID::POINTER_Y, Raw::NUNCHUK_POINTER_Y},
};

// Logical A/B and X/Y are the buttons named B/A and Y/X. The 1 and 2 buttons reach no control
// (-1), so they never turn back into EXTRA_0 and EXTRA_1.
constexpr Control kClassicButtons[] = {
    {ID::A, Raw::CLASSIC_B},
    {ID::B, Raw::CLASSIC_A},
    {ID::X, Raw::CLASSIC_Y},
    {ID::Y, Raw::CLASSIC_X},
    {ID::LEFT_SHOULDER, Raw::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, Raw::CLASSIC_ZR},
    {ID::BACK, Raw::CLASSIC_SELECT},
    {ID::START, Raw::CLASSIC_START},
    {ID::GUIDE, Raw::CLASSIC_HOME},
    {ID::DPAD_UP, Raw::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, Raw::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::CLASSIC_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::CLASSIC_L},
    {ID::RIGHT_TRIGGER, Raw::CLASSIC_R},
    {ID::EXTRA_0, Raw::CLASSIC_ONE},
    {ID::EXTRA_1, Raw::CLASSIC_TWO},
};

} // namespace

void MayflashWiiRemoteMapping::initValues()
{
    supportsPointer = true;
}

int32_t MayflashWiiRemoteMapping::getID(int32_t rawID) const
{
    switch (attachment_)
    {
    case Attachment::WII_NUNCHUCK:
        return getIDNunchuk(rawID);
    case Attachment::WII_CLASSIC_CONTROLLER:
        return getIDClassicController(rawID);
    case Attachment::NONE:
        break;
    }
    return getIDDefault(rawID);
}

int32_t MayflashWiiRemoteMapping::getRawID(int32_t id) const
{
    switch (attachment_)
    {
    case Attachment::WII_NUNCHUCK:
        return getRawNunchuk(id);
    case Attachment::WII_CLASSIC_CONTROLLER:
        return getRawClassicController(id);
    case Attachment::NONE:
        break;
    }
    return getRawDefault(id);
}

PxGamepadAttachment MayflashWiiRemoteMapping::set_attachment(PxGamepadAttachment attachment)
{
    switch (attachment)
    {
    case Attachment::WII_NUNCHUCK:
        leftStick = &Raw::LEFT_ANALOG_STICK;
        rightStick = nullptr;
        break;
    case Attachment::WII_CLASSIC_CONTROLLER:
        leftStick = &Raw::LEFT_ANALOG_STICK;
        rightStick = &Raw::RIGHT_ANALOG_STICK;
        break;
    case Attachment::NONE:
        leftStick = &Raw::REMOTE_DPAD;
        rightStick = nullptr;
        break;
    }
    return PxGamepadMapping::set_attachment(attachment);
}

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(int32_t id) const
{
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment_))
        return label;
    return PxGamepadMapping::getInputLabel(id);
}

int32_t MayflashWiiRemoteMapping::getIDNunchuk(int32_t rawID) const
{
    return idOfControlOrStick(kNunchukButtons, leftStick, nullptr, rawID);
}

int32_t MayflashWiiRemoteMapping::getIDClassicController(int32_t rawID) const
{
    return idOfControlOrStick(kClassicButtons, leftStick, rightStick, rawID);
}

int32_t MayflashWiiRemoteMapping::getIDDefault(int32_t rawID) const
{
    return idOfControl(kDefaultButtons, rawID);
}

int32_t MayflashWiiRemoteMapping::getRawNunchuk(int32_t id) const
{
    if (const int32_t raw = rawOfControl(kNunchukButtons, id); raw != -1)
        return raw;
    if (const int32_t raw = rawOfControl(kNunchukAxes, id); raw != -1)
        return raw;
    return stickRawID(&Raw::LEFT_ANALOG_STICK, nullptr, id);
}

int32_t MayflashWiiRemoteMapping::getRawClassicController(int32_t id) const
{
    if (const int32_t raw = rawOfControl(kClassicButtons, id); raw != -1)
        return raw;
    return stickRawID(&Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

int32_t MayflashWiiRemoteMapping::getRawDefault(int32_t id) const
{
    return rawOfControl(kDefaultButtons, id);
}

} // namespace pxl
