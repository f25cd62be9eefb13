#include "pxl/input/gamepad/mappings/WiiRemoteMapping.h"

#include "pxl/input/gamepad/id/WiiRemoteID.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = WiiRemoteID;
using Control = PxGamepadMapping::Control;
using Attachment = PxGamepadAttachment;

// Buttons turn back into logical ids; axes (tilt) are only looked up by logical id.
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
constexpr Control kDefaultAxes[] = {
    {ID::TILT_PITCH, Raw::REMOTE_TILT_PITCH},
    {ID::TILT_ROLL, Raw::REMOTE_TILT_ROLL},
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
    {ID::TILT_PITCH, Raw::NUNCHUK_TILT_PITCH},
    {ID::TILT_ROLL, Raw::NUNCHUK_TILT_ROLL},
};

// Logical A/B and X/Y are the buttons named B/A and Y/X.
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

void WiiRemoteMapping::initValues()
{
    supportsMotion = true;
}

int32_t WiiRemoteMapping::getID(int32_t rawID) const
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

int32_t WiiRemoteMapping::getRawID(int32_t id) const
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

bool WiiRemoteMapping::isAxisFlipped(int32_t axisID) const
{
    return axisID == Raw::REMOTE_NULL_AXIS;
}

bool WiiRemoteMapping::isAxisForMotion(int32_t axisID) const
{
    if (attachment_ == Attachment::WII_CLASSIC_CONTROLLER)
        return false;
    return axisID == Raw::REMOTE_TILT_PITCH || axisID == Raw::REMOTE_TILT_ROLL;
}

PxGamepadAttachment WiiRemoteMapping::set_attachment(PxGamepadAttachment attachment)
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

std::optional<std::string> WiiRemoteMapping::getInputLabel(int32_t id) const
{
    if (auto label = getWiiInputLabel(id, attachment_))
        return label;
    return PxGamepadMapping::getInputLabel(id);
}

int32_t WiiRemoteMapping::getIDNunchuk(int32_t rawID) const
{
    return idOfControlOrStick(kNunchukButtons, leftStick, nullptr, rawID);
}

int32_t WiiRemoteMapping::getIDClassicController(int32_t rawID) const
{
    return idOfControlOrStick(kClassicButtons, leftStick, rightStick, rawID);
}

int32_t WiiRemoteMapping::getIDDefault(int32_t rawID) const
{
    return idOfControl(kDefaultButtons, rawID);
}

int32_t WiiRemoteMapping::getRawNunchuk(int32_t id) const
{
    if (const int32_t raw = rawOfControl(kNunchukButtons, id); raw != -1)
        return raw;
    if (const int32_t raw = rawOfControl(kNunchukAxes, id); raw != -1)
        return raw;
    return stickRawID(&Raw::LEFT_ANALOG_STICK, nullptr, id);
}

int32_t WiiRemoteMapping::getRawClassicController(int32_t id) const
{
    if (const int32_t raw = rawOfControl(kClassicButtons, id); raw != -1)
        return raw;
    return stickRawID(&Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK, id);
}

int32_t WiiRemoteMapping::getRawDefault(int32_t id) const
{
    if (const int32_t raw = rawOfControl(kDefaultButtons, id); raw != -1)
        return raw;
    return rawOfControl(kDefaultAxes, id);
}

std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(int32_t id, PxGamepadAttachment attachment)
{
    switch (id)
    {
    case ID::START:
        return "plus";
    case ID::GUIDE:
        return "home";
    case ID::BACK:
        return "minus";
    default:
        break;
    }
    switch (attachment)
    {
    case Attachment::WII_CLASSIC_CONTROLLER:
        return getLabelClassicController(id);
    case Attachment::WII_NUNCHUCK:
        return getLabelNunchuk(id);
    case Attachment::NONE:
        break;
    }
    // The remote on its own: only its 1 and 2 buttons carry names of their own.
    if (id == ID::X)
        return "1";
    if (id == ID::Y)
        return "2";
    return std::nullopt;
}

std::optional<std::string> WiiRemoteMapping::getLabelClassicController(int32_t id)
{
    switch (id)
    {
    case ID::A:
        return "b";
    case ID::B:
        return "a";
    case ID::X:
        return "y";
    case ID::Y:
        return "x";
    case ID::LEFT_SHOULDER:
        return "zl";
    case ID::RIGHT_SHOULDER:
        return "zr";
    case ID::LEFT_TRIGGER:
        return "l";
    case ID::RIGHT_TRIGGER:
        return "r";
    case ID::EXTRA_0:
        return "1";
    case ID::EXTRA_1:
        return "2";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(int32_t id)
{
    switch (id)
    {
    case ID::X:
        return "1";
    case ID::Y:
        return "2";
    case ID::LEFT_SHOULDER:
        return "c";
    case ID::LEFT_TRIGGER:
        return "z";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> WiiRemoteMapping::getLabelDefault(int32_t id)
{
    switch (id)
    {
    case ID::X:
        return "1";
    case ID::Y:
        return "2";
    case ID::BACK:
        return "minus";
    case ID::START:
        return "plus";
    case ID::GUIDE:
        return "home";
    default:
        return std::nullopt;
    }
}

} // namespace pxl
