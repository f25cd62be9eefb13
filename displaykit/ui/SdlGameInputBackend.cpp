#include "displaykit/ui/GameInput.h"
#include "runtime/Trace.h"

#include <SDL.h>

#include <map>

namespace displaykit
{
namespace
{

class SdlGameInputBackend : public GameInputBackend
{
public:
    SdlGameInputBackend()
    {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            rt::trace(std::string("No game controllers: ") + SDL_GetError());
        else
        {
            started_ = true;
            // The window system's event pump, which runs just before this poll in every frame,
            // already updates the controllers unless told not to.
            pumpUpdates_ = SDL_GetHintBoolean(SDL_HINT_AUTO_UPDATE_JOYSTICKS, SDL_TRUE) == SDL_TRUE;
            SDL_AddEventWatch(&SdlGameInputBackend::watch, this);
        }
    }

    ~SdlGameInputBackend() override
    {
        if (started_)
            SDL_DelEventWatch(&SdlGameInputBackend::watch, this);
        for (auto& [id, pad] : pads_)
            SDL_GameControllerClose(pad.controller);
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void poll() override
    {
        if (!started_)
            return;
        // A second update in the same frame would only look for devices again (a device search
        // costs system calls every frame).
        if (!pumpUpdates_)
            SDL_GameControllerUpdate();
        dropDetached();
        addNew();
        for (auto& [id, pad] : pads_)
            read(pad);
    }

private:
    struct Pad
    {
        SDL_GameController* controller = nullptr;
        std::shared_ptr<GameInputDevice> device;
        // Buttons that went down since the last poll: one polled state per frame would miss a
        // button pressed and released between two frames (a quick tap).
        uint32_t downSincePoll = 0;
        // Buttons polled down for a press no reader has seen yet: they stay down through frames
        // that run no update step, until the device's next read.
        uint32_t downUnread = 0;
        uint32_t readsAtPoll = 0;
    };

    // Sees every controller event as SDL queues it, on the thread that pumps events (the main one).
    static int watch(void* self, SDL_Event* event)
    {
        if (event->type != SDL_CONTROLLERBUTTONDOWN || event->cbutton.button >= GameInputDevice::BUTTONS)
            return 0;
        auto& pads = static_cast<SdlGameInputBackend*>(self)->pads_;
        if (auto it = pads.find(event->cbutton.which); it != pads.end())
            it->second.downSincePoll |= 1u << event->cbutton.button;
        return 0;
    }

    void dropDetached()
    {
        for (auto it = pads_.begin(); it != pads_.end();)
        {
            if (SDL_GameControllerGetAttached(it->second.controller))
            {
                ++it;
                continue;
            }
            auto device = it->second.device;
            SDL_GameControllerClose(it->second.controller);
            it = pads_.erase(it);
            GameInput::disconnectDevice(device);
        }
    }

    void addNew()
    {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
        {
            if (!SDL_IsGameController(i) || pads_.count(SDL_JoystickGetDeviceInstanceID(i)))
                continue;
            SDL_GameController* controller = SDL_GameControllerOpen(i);
            if (!controller)
                continue;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            const char* name = SDL_GameControllerName(controller);
            Pad& pad = pads_[id];
            pad.controller = controller;
            pad.device = GameInput::connectDevice(std::to_string(id),
                                                  name ? std::optional<std::string>(name) : std::nullopt);
        }
    }

    static void read(Pad& pad)
    {
        if (pad.device->get_reads() != pad.readsAtPoll)
            pad.downUnread = 0;
        pad.readsAtPoll = pad.device->get_reads();
        pad.downUnread |= pad.downSincePoll;
        pad.downSincePoll = 0;
        if (!pad.device->enabled)
        {
            pad.downUnread = 0;
            return;
        }
        const uint32_t down = pad.downUnread;
        for (int a = 0; a < GameInputDevice::AXES; ++a)
        {
            const Sint16 raw = SDL_GameControllerGetAxis(pad.controller, SDL_GameControllerAxis(a));
            pad.device->setControlValue(a, raw < 0 ? raw / 32768.0 : raw / 32767.0);
        }
        for (int b = 0; b < GameInputDevice::BUTTONS; ++b)
            pad.device->setControlValue(
                GameInputDevice::AXES + b,
                SDL_GameControllerGetButton(pad.controller, SDL_GameControllerButton(b)) || (down >> b & 1u)
                    ? 1
                    : 0);
    }

    bool started_ = false;
    bool pumpUpdates_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

} // namespace

std::unique_ptr<GameInputBackend> makeSdlGameInputBackend()
{
    return std::make_unique<SdlGameInputBackend>();
}

} // namespace displaykit
