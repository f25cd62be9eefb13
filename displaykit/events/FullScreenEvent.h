/*
 * Reports a change of display state; its two flags come in through the constructor, and by default
 * it neither bubbles nor can be prevented.
 */
#pragma once
#include "displaykit/events/Event.h"

namespace displaykit
{

class FullScreenEvent : public Event
{
public:
    explicit FullScreenEvent(std::string type, bool bubbles = false, bool cancelable = false,
                             bool fullScreen = false, bool interactive = false)
        : Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive)
    {
    }

    bool fullScreen;
    bool interactive;
};

} // namespace displaykit
