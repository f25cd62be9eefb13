/*
 * Translates between the engine's logical gamepad ids and the raw ids of a Wii remote, and names
 * its inputs. getID and getRawID hand three member functions to Controls::byAttachment, and the
 * current attachment decides which one answers. Buttons come from the WiiControls tables, while
 * the tilt axes have tables here. Labels take a separate path: a Wii name is tried first, and the
 * base mapping answers for the rest.
 */
#include "pxl/input/gamepad/mappings/WiiRemoteMapping.h"

#include "pxl/input/gamepad/id/WiiRemoteID.h"
#include "pxl/input/gamepad/mappings/WiiControls.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = WiiRemoteID;
using Control = PxGamepadMapping::Control;
using Controls = WiiControls<Raw>;

// Searched only from logical to raw: getRawDefault reads this table but getIDDefault does not, so
// a raw tilt id gets no logical id from it.
constexpr Control kDefaultAxes[] = {
    {ID::TILT_PITCH, Raw::REMOTE_TILT_PITCH},
    {ID::TILT_ROLL, Raw::REMOTE_TILT_ROLL},
};

constexpr Control kNunchukAxes[] = {
    {ID::TILT_PITCH, Raw::NUNCHUK_TILT_PITCH},
    {ID::TILT_ROLL, Raw::NUNCHUK_TILT_ROLL},
};

} // namespace

void WiiRemoteMapping::initValues()
{
    supportsMotion = true;
}

int32_t WiiRemoteMapping::getID(int32_t rawID) const
{
    return Controls::byAttachment(*this, &WiiRemoteMapping::getIDNunchuk,
                                  &WiiRemoteMapping::getIDClassicController, &WiiRemoteMapping::getIDDefault,
                                  rawID);
}

int32_t WiiRemoteMapping::getRawID(int32_t id) const
{
    return Controls::byAttachment(*this, &WiiRemoteMapping::getRawNunchuk,
                                  &WiiRemoteMapping::getRawClassicController,
                                  &WiiRemoteMapping::getRawDefault, id);
}

bool WiiRemoteMapping::isAxisFlipped(int32_t axisID) const
{
    return axisID == Raw::REMOTE_NULL_AXIS;
}

bool WiiRemoteMapping::isAxisForMotion(int32_t axisID) const
{
    if (attachment_ == PxGamepadAttachment::WII_CLASSIC_CONTROLLER)
        return false;
    return axisID == Raw::REMOTE_TILT_PITCH || axisID == Raw::REMOTE_TILT_ROLL;
}

PxGamepadAttachment WiiRemoteMapping::set_attachment(PxGamepadAttachment attachment)
{
    // The sticks are chosen from the argument, before the base class is given the new attachment.
    // getIDNunchuk and getIDClassicController read them back as leftStick and rightStick, so
    // without this step they would go on matching the sticks of the old attachment.
    Controls::setSticks(*this, attachment);
    return PxGamepadMapping::set_attachment(attachment);
}

std::optional<std::string> WiiRemoteMapping::getInputLabel(int32_t id) const
{
    // ID::A on a bare remote has no Wii name, for example, so its label comes from the base
    // mapping.
    if (auto label = getWiiInputLabel(id, attachment_))
        return label;
    return PxGamepadMapping::getInputLabel(id);
}

int32_t WiiRemoteMapping::getIDNunchuk(int32_t rawID) const
{
    return idOfControlOrStick(Controls::nunchukButtons, leftStick, nullptr, rawID);
}

int32_t WiiRemoteMapping::getIDClassicController(int32_t rawID) const
{
    return idOfControlOrStick(Controls::classicButtons, leftStick, rightStick, rawID);
}

int32_t WiiRemoteMapping::getIDDefault(int32_t rawID) const
{
    return idOfControl(Controls::remoteButtons, rawID);
}

int32_t WiiRemoteMapping::getRawNunchuk(int32_t id) const
{
    // -1 means that the button table has no such control. Only then are the tilt axes and the left
    // stick tried, so a button row wins over an axis row with the same id.
    if (const int32_t raw = rawOfControl(Controls::nunchukButtons, id); raw != -1)
        return raw;
    return rawOfControlOrStick(kNunchukAxes, &Raw::LEFT_ANALOG_STICK, nullptr, id);
}

int32_t WiiRemoteMapping::getRawClassicController(int32_t id) const
{
    return rawOfControlOrStick(Controls::classicButtons, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK,
                               id);
}

int32_t WiiRemoteMapping::getRawDefault(int32_t id) const
{
    if (const int32_t raw = rawOfControl(Controls::remoteButtons, id); raw != -1)
        return raw;
    return rawOfControl(kDefaultAxes, id);
}

std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(int32_t id, PxGamepadAttachment attachment)
{
    // These three names hold for every attachment and are settled before it is looked at, so the
    // classic controller and nunchuk lookups have no rows for them. START with a nunchuk gives
    // "plus" here, while getLabelNunchuk(START) gives none.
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
    case PxGamepadAttachment::WII_CLASSIC_CONTROLLER:
        return getLabelClassicController(id);
    case PxGamepadAttachment::WII_NUNCHUCK:
        return getLabelNunchuk(id);
    case PxGamepadAttachment::NONE:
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
    // The letters are crossed in pairs, so a prompt for ID::A must show "b" and one for ID::X must
    // show "y".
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

// Gives the same answers as getWiiInputLabel with the attachment NONE, but from a switch of its
// own, so a changed label has to be changed in both.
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
