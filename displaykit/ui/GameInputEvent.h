#pragma once
#include "displaykit/ui/GameInputDevice.h"

#include <memory>
#include <string>

namespace displaykit
{

// "deviceAdded" or "deviceRemoved", with the device concerned.
struct GameInputEvent
{
    static constexpr const char* DEVICE_ADDED = "deviceAdded";
    static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

    std::string type;
    std::shared_ptr<GameInputDevice> device;
};

} // namespace displaykit
