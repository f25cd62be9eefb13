#pragma once
#include "displaykit/display/Sprite.h"
#include "displaykit/events/Event.h"
#include "runtime/Make.h"

#include <cstdint>

namespace pxl
{

// The display the platform's preloader shows while asset libraries load, turning its event
// protocol into three hooks: onInit when the display first reaches the stage, onUpdate with load
// progress, onLoaded when loading has completed. The platform's "complete" is always cancelled,
// so the platform waits until the display dispatches "unload" itself (onLoaded here does).
//
// Made with rt::make: init() listens to the display's own "addedToStage".
class DefaultPreloader : public displaykit::Sprite
{
public:
    explicit DefaultPreloader(rt::MakeToken) {}
    virtual void init();

    virtual void onInit() {}
    // Dispatches "unload" (not bubbling, not cancelable) on the display.
    virtual void onLoaded();
    virtual void onUpdate(int32_t bytesLoaded, int32_t bytesTotal);

    // Runs once: the listener is removed on first use, so taking the display off the stage and
    // back runs onInit no second time.
    void onAddedToStage(displaykit::Event& event);
    void onProgress(displaykit::Event& event);
    void onComplete(displaykit::Event& event);
};

} // namespace pxl
