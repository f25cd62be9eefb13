/*
 * Reads tilt axes through the gamepad, but first asks the current mapping whether the model
 * supports motion.
 */
#include "pxl/input/gamepad/lists/PxGamepadMotionValueList.h"

#include "pxl/input/gamepad/PxGamepad.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"

namespace pxl
{

bool PxGamepadMotionValueList::get_isSupported() const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    return pad && pad->mapping->supportsMotion;
}

double PxGamepadMotionValueList::getAxis(int32_t id) const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    // The test comes first because an axis number may mean something else on another model: in
    // WiiRemoteID axes 2 and 3 are tilt or the right stick.
    if (!pad || !pad->mapping->supportsMotion)
        return 0;
    return pad->getAxis(id);
}

double PxGamepadMotionValueList::get_TILT_PITCH() const
{
    return getAxis(PxGamepadInputID::TILT_PITCH);
}

double PxGamepadMotionValueList::get_TILT_ROLL() const
{
    return getAxis(PxGamepadInputID::TILT_ROLL);
}

} // namespace pxl
