#pragma once
#include "pxl/util/IPxDestroyable.h"

#include <functional>
#include <memory>

namespace pxl
{

class PxSound;

// One event of a button (up, down, over, out): an optional callback and an optional sound.
class PxButtonEvent : public IPxDestroyable
{
public:
    std::function<void()> callback;
    std::shared_ptr<PxSound> sound;

    explicit PxButtonEvent(std::function<void()> callback = nullptr,
                           std::shared_ptr<PxSound> sound = nullptr);

    // The callback first, then the sound, restarted from its beginning.
    void fire();
    // Drops the callback and destroys the sound.
    void destroy() override;
};

} // namespace pxl
