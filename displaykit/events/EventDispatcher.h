#pragma once
#include "displaykit/events/Event.h"
#include "runtime/Delegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{

using EventListener = rt::Delegate<void(Event&)>;

// Listeners by event type, called by priority (higher first) and then in the order they were added.
// A listener removed while an event is being dispatched is not called for the rest of that dispatch;
// one added during a dispatch is first called by the next one.
class EventDispatcher
{
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Adding a listener that is already there for the same type and phase changes nothing.
    virtual void addEventListener(const std::string& type, const EventListener& listener,
                                  bool useCapture = false, int priority = 0);
    void removeEventListener(const std::string& type, const EventListener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // Whether this very listener is registered for the type and phase.
    bool hasEventListener(const std::string& type, const EventListener& listener,
                          bool useCapture = false) const;
    // Sends the event to this object; returns false when a listener prevented its default action.
    virtual bool dispatchEvent(Event& event);

    // Runs this object's listeners of one phase (capture listeners or the others).
    void invokeListeners(Event& event, bool capture);

protected:
    virtual void listenersChanged(const std::string& /*type*/) {}

private:
    struct Entry
    {
        EventListener listener;
        bool useCapture;
        int priority;
        bool removed = false;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> listeners_;
};

} // namespace displaykit
