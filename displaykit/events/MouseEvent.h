/*
 * Describes pointer movement, buttons and the wheel with one class, the type string telling them
 * apart. The constructor takes no pointer details, so a sender assigns them before dispatching.
 */
#pragma once
#include "displaykit/events/Event.h"

namespace displaykit
{

class InteractiveObject;

class MouseEvent : public Event
{
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable)
    {
    }

    // The same pointer position can be given in two coordinate spaces; nothing here derives one
    // from the other, so both pairs need setting.
    double localX = 0, localY = 0;
    double stageX = 0, stageY = 0;
    bool buttonDown = false;
    bool ctrlKey = false, altKey = false, shiftKey = false;
    int32_t delta = 0;
    // A plain pointer that owns nothing: the event does not keep the object alive.
    InteractiveObject* relatedObject = nullptr;
};

} // namespace displaykit
