/*
 * Reports how much of a load is done; the counts are doubles, which hold whole numbers exactly up
 * to 2^53, well past the 32-bit range.
 */
#pragma once
#include "displaykit/events/Event.h"

namespace displaykit
{

class ProgressEvent : public Event
{
public:
    static constexpr const char* PROGRESS = "progress";

    explicit ProgressEvent(std::string type, bool bubbles = false, bool cancelable = false,
                           double bytesLoaded = 0, double bytesTotal = 0)
        : Event(std::move(type), bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal)
    {
    }

    double bytesLoaded;
    double bytesTotal;
};

} // namespace displaykit
