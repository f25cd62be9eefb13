/*
 * Keeps one list of input devices for the process and tells the live GameInput objects when a
 * device comes or goes. Connecting and disconnecting change the list before they broadcast, so
 * listeners see it already updated. start() installs the SDL backend and registers update(), which
 * polls it.
 */
#include "displaykit/ui/GameInput.h"

#include "hostkit/Application.h"

#include <algorithm>
#include <vector>

namespace displaykit
{
namespace
{

std::vector<std::shared_ptr<GameInputDevice>>& devices()
{
    static std::vector<std::shared_ptr<GameInputDevice>> list;
    return list;
}

std::vector<GameInput*>& services()
{
    static std::vector<GameInput*> list;
    return list;
}

std::unique_ptr<GameInputBackend>& backend()
{
    static std::unique_ptr<GameInputBackend> b;
    return b;
}

} // namespace

GameInput::GameInput()
{
    services().push_back(this);
}

GameInput::~GameInput()
{
    // The list holds raw pointers, so an object must leave it before its memory goes.
    std::erase(services(), this);
}

int32_t GameInput::get_numDevices()
{
    return int32_t(devices().size());
}

std::shared_ptr<GameInputDevice> GameInput::getDeviceAt(int32_t index)
{
    if (index < 0 || index >= get_numDevices())
        return nullptr;
    return devices()[size_t(index)];
}

void GameInput::addEventListener(const std::string& type, const EventListener& listener, bool useCapture,
                                 int priority)
{
    // A repeated listener stops here, or it would be told of the listed devices again.
    if (!listener || hasEventListener(type, listener, useCapture))
        return;
    EventDispatcher::addEventListener(type, listener, useCapture, priority);
    if (type != GameInputEvent::DEVICE_ADDED)
        return;
    const auto listed = devices(); // the listener may change the list
    for (const auto& device : listed)
    {
        GameInputEvent event(GameInputEvent::DEVICE_ADDED, device);
        // The listener is called directly so that earlier listeners don't hear of these devices
        // twice; with no dispatch, the targets are set by hand.
        event.target = event.currentTarget = this;
        listener(event);
    }
}

void GameInput::broadcast(const std::string& type, const std::shared_ptr<GameInputDevice>& device)
{
    // Handlers may create or destroy GameInput objects. The copy keeps the loop valid, and the
    // search skips those destroyed since.
    const auto targets = services();
    for (GameInput* service : targets)
        if (std::find(services().begin(), services().end(), service) != services().end())
        {
            GameInputEvent event(type, device);
            service->dispatchEvent(event);
        }
}

std::shared_ptr<GameInputDevice> GameInput::connectDevice(const std::string& id,
                                                          std::optional<std::string> name)
{
    auto device = std::make_shared<GameInputDevice>(id, std::move(name));
    devices().push_back(device);
    broadcast(GameInputEvent::DEVICE_ADDED, device);
    return device;
}

void GameInput::disconnectDevice(const std::shared_ptr<GameInputDevice>& device)
{
    auto it = std::find(devices().begin(), devices().end(), device);
    if (it == devices().end())
        return;
    // `device` may refer to the list element itself, as in disconnectAll, so this copy keeps the
    // device alive past the erase.
    auto removed = *it;
    devices().erase(it);
    broadcast(GameInputEvent::DEVICE_REMOVED, removed);
}

void GameInput::disconnectAll()
{
    while (!devices().empty())
        disconnectDevice(devices().back());
}

void GameInput::start(hostkit::Application& application)
{
    setBackend(makeSdlGameInputBackend());
    application.addFrameService(&GameInput::update);
}

void GameInput::setBackend(std::unique_ptr<GameInputBackend> b)
{
    // Replacing a backend destroys the old one; null turns polling off.
    backend() = std::move(b);
}

void GameInput::update()
{
    if (backend())
        backend()->poll();
}

} // namespace displaykit
