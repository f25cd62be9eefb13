/*
 * Describes a focus change; the constructor leaves the related object null and the key fields at
 * their defaults, so a sender fills them in before dispatching.
 */
#pragma once
#include "displaykit/events/Event.h"

namespace displaykit
{

class InteractiveObject;

class FocusEvent : public Event
{
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable)
    {
    }

    InteractiveObject* relatedObject = nullptr;
    bool shiftKey = false;
    uint32_t keyCode = 0;
};

} // namespace displaykit
