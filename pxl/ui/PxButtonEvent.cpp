/*
 * Runs a button event's callback and sound, skipping whichever is unset.
 */
#include "pxl/ui/PxButtonEvent.h"

#include "pxl/sound/PxSound.h"
#include "pxl/util/PxDestroyUtil.h"

namespace pxl
{

PxButtonEvent::PxButtonEvent(std::function<void()> callback, std::shared_ptr<PxSound> sound)
    : callback(std::move(callback)), sound(std::move(sound))
{
}

void PxButtonEvent::fire()
{
    if (callback)
        callback();
    if (sound)
        sound->play(true);
}

void PxButtonEvent::destroy()
{
    // Clearing the function also releases whatever it captured, such as a shared pointer.
    callback = nullptr;
    sound = PxDestroyUtil::destroy(sound);
}

} // namespace pxl
