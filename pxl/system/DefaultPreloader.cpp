/*
 * Turns stage and loading events into calls of overridable hooks. init registers the stage
 * listener; the first arrival on stage runs onInit, then onUpdate(0, 0), and only after that are
 * progress and completion listened for. Each listener is bound to a shared pointer to the display,
 * so a shared pointer must already own the object when init runs.
 */
#include "pxl/system/DefaultPreloader.h"

#include "displaykit/events/ProgressEvent.h"
#include "runtime/Delegate.h"
#include "runtime/Number.h"

namespace pxl
{

namespace
{
using Listener = rt::Delegate<void(displaykit::Event&)>;

std::shared_ptr<DefaultPreloader> selfOf(DefaultPreloader& preloader)
{
    return std::static_pointer_cast<DefaultPreloader>(preloader.shared_from_this());
}
} // namespace

void DefaultPreloader::init()
{
    addEventListener(displaykit::Event::ADDED_TO_STAGE,
                     Listener::bind(selfOf(*this), &DefaultPreloader::onAddedToStage));
}

void DefaultPreloader::onLoaded()
{
    displaykit::Event unload(displaykit::Event::UNLOAD, false, false);
    dispatchEvent(unload);
}

void DefaultPreloader::onUpdate(int32_t, int32_t) {}

void DefaultPreloader::onAddedToStage(displaykit::Event&)
{
    auto self = selfOf(*this);
    // Removal binds a new delegate, so it relies on two bindings of the same object and method
    // counting as equal.
    removeEventListener(displaykit::Event::ADDED_TO_STAGE,
                        Listener::bind(self, &DefaultPreloader::onAddedToStage));
    onInit();
    // The platform keeps no loader record of the root's bytes: nothing is known to be loaded yet.
    onUpdate(0, 0);
    addEventListener(displaykit::ProgressEvent::PROGRESS,
                     Listener::bind(self, &DefaultPreloader::onProgress));
    addEventListener(displaykit::Event::COMPLETE, Listener::bind(self, &DefaultPreloader::onComplete));
}

void DefaultPreloader::onProgress(displaykit::Event& event)
{
    if (auto* progress = dynamic_cast<displaykit::ProgressEvent*>(&event))
        onUpdate(rt::toInt(progress->bytesLoaded), rt::toInt(progress->bytesTotal));
}

void DefaultPreloader::onComplete(displaykit::Event& event)
{
    event.preventDefault();
    // This strong reference lasts until the method returns, so the display outlives whatever the
    // listeners of onLoaded's event let go of.
    auto self = selfOf(*this);
    removeEventListener(displaykit::ProgressEvent::PROGRESS,
                        Listener::bind(self, &DefaultPreloader::onProgress));
    removeEventListener(displaykit::Event::COMPLETE, Listener::bind(self, &DefaultPreloader::onComplete));
    onLoaded();
}

} // namespace pxl
