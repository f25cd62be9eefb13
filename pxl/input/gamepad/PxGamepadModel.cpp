/*
 * Gives each controller model its name as text and the mapping class its gamepads are read
 * through. Both functions are plain switches that keep no state, and each has an answer for a
 * value outside the enum. A new model needs a case in both.
 */
#include "pxl/input/gamepad/PxGamepadModel.h"

#include "pxl/input/gamepad/mappings/LogitechMapping.h"
#include "pxl/input/gamepad/mappings/MFiMapping.h"
#include "pxl/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "pxl/input/gamepad/mappings/OUYAMapping.h"
#include "pxl/input/gamepad/mappings/PS4Mapping.h"
#include "pxl/input/gamepad/mappings/PSVitaMapping.h"
#include "pxl/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "pxl/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "pxl/input/gamepad/mappings/SwitchProMapping.h"
#include "pxl/input/gamepad/mappings/WiiRemoteMapping.h"
#include "pxl/input/gamepad/mappings/XInputMapping.h"

namespace pxl
{

// The switch has no default, which lets a compiler that checks enum switches report a model left
// out here.
std::string nameOf(PxGamepadModel value)
{
    switch (value)
    {
    case PxGamepadModel::LOGITECH:
        return "LOGITECH";
    case PxGamepadModel::OUYA:
        return "OUYA";
    case PxGamepadModel::PS4:
        return "PS4";
    case PxGamepadModel::PSVITA:
        return "PSVITA";
    case PxGamepadModel::XINPUT:
        return "XINPUT";
    case PxGamepadModel::MAYFLASH_WII_REMOTE:
        return "MAYFLASH_WII_REMOTE";
    case PxGamepadModel::WII_REMOTE:
        return "WII_REMOTE";
    case PxGamepadModel::MFI:
        return "MFI";
    case PxGamepadModel::SWITCH_PRO:
        return "SWITCH_PRO";
    case PxGamepadModel::SWITCH_JOYCON_LEFT:
        return "SWITCH_JOYCON_LEFT";
    case PxGamepadModel::SWITCH_JOYCON_RIGHT:
        return "SWITCH_JOYCON_RIGHT";
    case PxGamepadModel::UNKNOWN:
        return "UNKNOWN";
    }
    // Reached only by a number cast to the enum that matches none of its constants.
    return "";
}

// Returns the class and creates nothing; making the mapping is up to the caller.
rt::Class mappingClassOf(PxGamepadModel model)
{
    switch (model)
    {
    case PxGamepadModel::LOGITECH:
        return rt::classOf<LogitechMapping>();
    case PxGamepadModel::OUYA:
        return rt::classOf<OUYAMapping>();
    case PxGamepadModel::PS4:
        return rt::classOf<PS4Mapping>();
    case PxGamepadModel::PSVITA:
        return rt::classOf<PSVitaMapping>();
    case PxGamepadModel::MAYFLASH_WII_REMOTE:
        return rt::classOf<MayflashWiiRemoteMapping>();
    case PxGamepadModel::WII_REMOTE:
        return rt::classOf<WiiRemoteMapping>();
    case PxGamepadModel::MFI:
        return rt::classOf<MFiMapping>();
    case PxGamepadModel::SWITCH_PRO:
        return rt::classOf<SwitchProMapping>();
    case PxGamepadModel::SWITCH_JOYCON_LEFT:
        return rt::classOf<SwitchJoyconLeftMapping>();
    case PxGamepadModel::SWITCH_JOYCON_RIGHT:
        return rt::classOf<SwitchJoyconRightMapping>();
    // These two leave the switch and share the return below it. An unrecognised device name gives
    // UNKNOWN in the manager, so that pad is read through XInputMapping.
    case PxGamepadModel::XINPUT:
    case PxGamepadModel::UNKNOWN:
        break;
    }
    // Also the answer for a value outside the enum, so a caller always gets a usable class.
    return rt::classOf<XInputMapping>();
}

} // namespace pxl
