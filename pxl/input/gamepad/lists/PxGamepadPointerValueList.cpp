/*
 * Reads pointer axes through the gamepad once the current mapping declares pointer support, which
 * MayflashWiiRemoteMapping does in initValues().
 */
#include "pxl/input/gamepad/lists/PxGamepadPointerValueList.h"

#include "pxl/input/gamepad/PxGamepad.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"

namespace pxl
{

bool PxGamepadPointerValueList::get_isSupported() const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    return pad && pad->mapping->supportsPointer;
}

double PxGamepadPointerValueList::getAxis(int32_t id) const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    // A 0 can also be a real reading, so get_isSupported() is what tells the two cases apart.
    if (!pad || !pad->mapping->supportsPointer)
        return 0;
    return pad->getAxis(id);
}

double PxGamepadPointerValueList::get_X() const
{
    return getAxis(PxGamepadInputID::POINTER_X);
}

double PxGamepadPointerValueList::get_Y() const
{
    return getAxis(PxGamepadInputID::POINTER_Y);
}

} // namespace pxl
