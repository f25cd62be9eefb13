/*
 * Builds a debug string from a stick's axes, direction button ids, threshold and mode; an id of -1
 * is passed on like the others, with no special case for directions without a button.
 */
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"

#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"

namespace pxl
{

std::string PxGamepadAnalogStick::toString() const
{
    return PxStringUtil::getDebugString({
        LabelValuePair::weak("x", x),
        LabelValuePair::weak("y", y),
        LabelValuePair::weak("rawUp", rawUp),
        LabelValuePair::weak("rawDown", rawDown),
        LabelValuePair::weak("rawLeft", rawLeft),
        LabelValuePair::weak("rawRight", rawRight),
        LabelValuePair::weak("digitalThreshold", digitalThreshold),
        LabelValuePair::weak("mode", mode),
    });
}

} // namespace pxl
