#pragma once
#include "displaykit/events/EventDispatcher.h"
#include "displaykit/ui/GameInputDevice.h"
#include "displaykit/ui/GameInputEvent.h"

#include <memory>
#include <string>

namespace hostkit
{
class Application;
}

namespace displaykit
{

// Where connected controllers come from: SDL's game controllers in the program; tests connect
// devices by hand through GameInput's service operations and need no backend.
class GameInputBackend
{
public:
    virtual ~GameInputBackend() = default;
    // Finds added and removed controllers and refreshes control values.
    virtual void poll() = 0;
};

// The game-input service: the list of connected controllers and their added/removed events.
class GameInput : public EventDispatcher
{
public:
    GameInput();
    ~GameInput() override;
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    static int32_t get_numDevices();
    // Null outside 0 .. numDevices - 1.
    static std::shared_ptr<GameInputDevice> getDeviceAt(int32_t index);

    // Adding a "deviceAdded" listener sends it one event for each listed device at once.
    void addEventListener(const std::string& type, const EventListener& listener, bool useCapture = false,
                          int priority = 0) override;

    // Service side. A connected device is appended before "deviceAdded" goes out; a disconnected
    // one is taken out (later devices move down) before "deviceRemoved".
    static std::shared_ptr<GameInputDevice> connectDevice(const std::string& id,
                                                          std::optional<std::string> name);
    static void disconnectDevice(const std::shared_ptr<GameInputDevice>& device);
    static void disconnectAll();

    // Uses SDL's game controllers and polls them once per frame of the application.
    static void start(hostkit::Application& application);
    static void setBackend(std::unique_ptr<GameInputBackend> backend);
    static void update();

private:
    static void broadcast(const std::string& type, const std::shared_ptr<GameInputDevice>& device);
};

// SDL game controllers as game-input devices.
std::unique_ptr<GameInputBackend> makeSdlGameInputBackend();

} // namespace displaykit
