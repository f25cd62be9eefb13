/*
 * Carries a controller to event listeners. The event shares ownership of the device, so a listener
 * handling a removal can still read it after the service has taken it off its list.
 */
#pragma once
#include "displaykit/events/Event.h"
#include "displaykit/ui/GameInputDevice.h"

#include <memory>
#include <string>

namespace displaykit
{

// "deviceAdded" or "deviceRemoved", with the device concerned.
class GameInputEvent : public Event
{
public:
    static constexpr const char* DEVICE_ADDED = "deviceAdded";
    static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

    GameInputEvent(std::string type, std::shared_ptr<GameInputDevice> device, bool bubbles = false,
                   bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), device(std::move(device))
    {
    }

    std::shared_ptr<GameInputDevice> device;
};

} // namespace displaykit
