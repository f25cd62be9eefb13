#pragma once
#include "runtime/Class.h"

#include <string>

namespace pxl
{

// The controller model of a gamepad, recognised from the device name. Every model has a mapping
// class; an unrecognised controller is read like an XInput pad.
enum class PxGamepadModel
{
    LOGITECH,
    OUYA,
    PS4,
    PSVITA, // never recognised from a name: only set by the program
    XINPUT,
    MAYFLASH_WII_REMOTE,
    WII_REMOTE,
    MFI,
    SWITCH_PRO,
    SWITCH_JOYCON_LEFT,
    SWITCH_JOYCON_RIGHT,
    UNKNOWN,
};

std::string nameOf(PxGamepadModel value);

// The mapping class a gamepad of the model is read through; a subclass of PxGamepadMapping.
// rt::createInstance of it gives a mapping without an attachment; handing it one afterwards
// through set_attachment leaves it as if it had been constructed with it.
rt::Class mappingClassOf(PxGamepadModel model);

} // namespace pxl
