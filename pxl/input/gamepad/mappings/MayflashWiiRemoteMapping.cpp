/*
 * Translates ids for a Wii remote behind a Mayflash adapter, where the meaning of a number depends
 * on the attachment. Both lookups go through byAttachment(), which is given one method each for
 * the nunchuk, the classic controller and the bare remote. The tables are shared templates filled
 * in with this adapter's raw ids. Changing the attachment also resets the sticks that the
 * raw-to-logical lookups read.
 */
#include "pxl/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "pxl/input/gamepad/id/MayflashWiiRemoteID.h"
#include "pxl/input/gamepad/mappings/WiiControls.h"
#include "pxl/input/gamepad/mappings/WiiRemoteMapping.h"

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;
using Raw = MayflashWiiRemoteID;
using Control = PxGamepadMapping::Control;
using Controls = WiiControls<Raw>;

// Kept apart from the nunchuk buttons and consulted by getRawNunchuk() alone, so pointer axes are
// found from logical to raw but not by getIDNunchuk().
constexpr Control kNunchukAxes[] = {
    {ID::POINTER_X, Raw::NUNCHUK_POINTER_X},
    {ID::POINTER_Y, Raw::NUNCHUK_POINTER_Y},
};

} // namespace

void MayflashWiiRemoteMapping::initValues()
{
    // Opens PxGamepadPointerValueList for this model. The sticks are not set here, since they
    // depend on the attachment and are handled in set_attachment().
    supportsPointer = true;
}

int32_t MayflashWiiRemoteMapping::getID(int32_t rawID) const
{
    // The order of the methods matters: nunchuk, classic controller, then the bare remote. They
    // share one signature, so a swap would still compile.
    return Controls::byAttachment(*this, &MayflashWiiRemoteMapping::getIDNunchuk,
                                  &MayflashWiiRemoteMapping::getIDClassicController,
                                  &MayflashWiiRemoteMapping::getIDDefault, rawID);
}

int32_t MayflashWiiRemoteMapping::getRawID(int32_t id) const
{
    return Controls::byAttachment(*this, &MayflashWiiRemoteMapping::getRawNunchuk,
                                  &MayflashWiiRemoteMapping::getRawClassicController,
                                  &MayflashWiiRemoteMapping::getRawDefault, id);
}

PxGamepadAttachment MayflashWiiRemoteMapping::set_attachment(PxGamepadAttachment attachment)
{
    // Passes the new attachment explicitly, so choosing the sticks does not rely on the base
    // having stored it yet.
    Controls::setSticks(*this, attachment);
    return PxGamepadMapping::set_attachment(attachment);
}

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(int32_t id) const
{
    // Wii names for the current attachment win; the generic label is a fallback for ids they do
    // not cover.
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment_))
        return label;
    return PxGamepadMapping::getInputLabel(id);
}

int32_t MayflashWiiRemoteMapping::getIDNunchuk(int32_t rawID) const
{
    // The null stands for the right stick, which a nunchuk does not have.
    return idOfControlOrStick(Controls::nunchukButtons, leftStick, nullptr, rawID);
}

int32_t MayflashWiiRemoteMapping::getIDClassicController(int32_t rawID) const
{
    return idOfControlOrStick(Controls::classicButtons, leftStick, rightStick, rawID);
}

int32_t MayflashWiiRemoteMapping::getIDDefault(int32_t rawID) const
{
    // No stick is searched without an extension; the table alone decides.
    return idOfControl(Controls::remoteButtons, rawID);
}

int32_t MayflashWiiRemoteMapping::getRawNunchuk(int32_t id) const
{
    // -1 means the id is not in the button table, so the search goes on to the pointer axes and
    // the left stick. A button row therefore wins over an axis row for the same id.
    if (const int32_t raw = rawOfControl(Controls::nunchukButtons, id); raw != -1)
        return raw;
    return rawOfControlOrStick(kNunchukAxes, &Raw::LEFT_ANALOG_STICK, nullptr, id);
}

int32_t MayflashWiiRemoteMapping::getRawClassicController(int32_t id) const
{
    return rawOfControlOrStick(Controls::classicButtons, &Raw::LEFT_ANALOG_STICK, &Raw::RIGHT_ANALOG_STICK,
                               id);
}

int32_t MayflashWiiRemoteMapping::getRawDefault(int32_t id) const
{
    return rawOfControl(Controls::remoteButtons, id);
}

} // namespace pxl
