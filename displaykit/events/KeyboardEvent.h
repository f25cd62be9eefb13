/*
 * Describes a key press or release; the constructor sets only the type and dispatch options, so
 * key codes and modifiers stay 0 or false until assigned.
 */
#pragma once
#include "displaykit/events/Event.h"

namespace displaykit
{

class KeyboardEvent : public Event
{
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable)
    {
    }

    uint32_t keyCode = 0;
    uint32_t charCode = 0;
    uint32_t keyLocation = 0;
    bool ctrlKey = false, altKey = false, shiftKey = false;
};

} // namespace displaykit
