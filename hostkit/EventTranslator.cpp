/*
 * Converts one SDL event into the host's Event record, or into nothing when there is no
 * counterpart. translateEvent picks the union member that matches the event type and passes key,
 * button and window events to helpers. Each result starts as a fresh Event, so fields that a type
 * does not use keep their defaults.
 */
#include "hostkit/EventTranslator.h"

#include "hostkit/KeyMapping.h"

#include <SDL.h>

namespace hostkit
{
namespace
{

Event keyEvent(const SDL_KeyboardEvent& key)
{
    Event e;
    // The caller passes only SDL_KEYDOWN and SDL_KEYUP, so anything else here is a release.
    e.type = key.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
    KeyCodes codes = mapKey(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    e.keyCode = codes.keyCode;
    e.charCode = codes.charCode;
    e.keyLocation = codes.keyLocation;
    // The KMOD masks cover the left and right keys together.
    e.shiftKey = (key.keysym.mod & KMOD_SHIFT) != 0;
    e.ctrlKey = (key.keysym.mod & KMOD_CTRL) != 0;
    e.altKey = (key.keysym.mod & KMOD_ALT) != 0;
    e.repeat = key.type == SDL_KEYDOWN && key.repeat != 0;
    return e;
}

std::optional<Event> buttonEvent(const SDL_MouseButtonEvent& b)
{
    Event e;
    e.type = b.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
    switch (b.button)
    {
    case SDL_BUTTON_LEFT:
        e.button = MouseButton::Left;
        break;
    case SDL_BUTTON_MIDDLE:
        e.button = MouseButton::Middle;
        break;
    case SDL_BUTTON_RIGHT:
        e.button = MouseButton::Right;
        break;
    default:
        // MouseButton has no value for further buttons, so their presses and releases are dropped.
        return std::nullopt;
    }
    e.x = b.x;
    e.y = b.y;
    return e;
}

std::optional<Event> windowEvent(const SDL_WindowEvent& w)
{
    Event e;
    switch (w.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        e.type = EventType::Activate;
        return e;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        e.type = EventType::Deactivate;
        return e;
    case SDL_WINDOWEVENT_LEAVE:
        e.type = EventType::MouseLeave;
        return e;
    // SIZE_CHANGED comes for every change, RESIZED only for the user's: one event per change.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        e.type = EventType::Resize;
        e.width = w.data1;
        e.height = w.data2;
        return e;
    default:
        return std::nullopt; // CLOSE is followed by SDL_QUIT for our single window
    }
}

} // namespace

std::optional<Event> translateEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        // A default Event already has type Quit; changing that default would break this case.
        return Event{};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return keyEvent(event.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return buttonEvent(event.button);
    case SDL_MOUSEMOTION:
    {
        Event e;
        e.type = EventType::MouseMove;
        e.x = event.motion.x;
        e.y = event.motion.y;
        return e;
    }
    case SDL_MOUSEWHEEL:
    {
        Event e;
        e.type = EventType::MouseWheel;
        // A flipped direction means SDL reports the opposite sign, so y = -1 becomes delta 1 and
        // positive still means away from the user.
        e.delta = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (e.delta == 0)
            return std::nullopt; // horizontal scrolling only
        int x = 0, y = 0;
        // The position is SDL's mouse state at translation time, not one stored with the wheel
        // event.
        SDL_GetMouseState(&x, &y);
        e.x = x;
        e.y = y;
        return e;
    }
    case SDL_WINDOWEVENT:
        return windowEvent(event.window);
    default:
        return std::nullopt;
    }
}

} // namespace hostkit
