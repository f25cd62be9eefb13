/*
 * Answers button queries in two steps: a logical id is turned into a raw one by the gamepad's
 * mapping, then the button stored under that raw id is compared with the list's state. Each query
 * locks the weak pointer again, so the gamepad stays alive for that query and no longer. The
 * whole-pad queries walk the button slots instead and need no mapping.
 */
#include "pxl/input/gamepad/lists/PxBaseGamepadList.h"

#include "pxl/input/gamepad/PxGamepad.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"

namespace pxl
{

bool PxBaseGamepadList::check(int32_t id) const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    // Without a gamepad nothing is in the state, so NONE is the one id that holds.
    if (!pad)
        return id == PxGamepadInputID::NONE;
    if (id == PxGamepadInputID::ANY)
        return pad->anyButton(status);
    if (id == PxGamepadInputID::NONE)
        return !pad->anyButton(status);
    return checkRaw(pad->mapping->getRawID(id));
}

bool PxBaseGamepadList::checkRaw(int32_t raw) const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    return pad && pad->checkStatusRaw(raw, status);
}

bool PxBaseGamepadList::get_ANY() const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    if (!pad)
        return false;
    // Slots can be null, so each is tested before its ID is read.
    for (const auto& button : pad->buttons)
        if (button && checkRaw(button->ID))
            return true;
    return false;
}

bool PxBaseGamepadList::get_ALL() const
{
    const std::shared_ptr<PxGamepad> pad = gamepad.lock();
    // True for a missing gamepad, as for one with no buttons: no button contradicts it. ALL and
    // NONE can therefore hold together.
    if (!pad)
        return true;
    for (const auto& button : pad->buttons)
        if (button && !checkRaw(button->ID))
            return false;
    return true;
}

bool PxBaseGamepadList::get_NONE() const
{
    return !get_ANY();
}

} // namespace pxl
