/*
 * Keeps each type's listeners in one list sorted by priority and runs them when an event is
 * dispatched. Adding and removing edit that list, while a dispatch walks a copy of it whose
 * entries are shared with the list. The shared entries let a removal made by a running listener
 * reach the dispatch already under way.
 */
#include "displaykit/events/EventDispatcher.h"

#include <algorithm>

namespace displaykit
{

void EventDispatcher::addEventListener(const std::string& type, const EventListener& listener,
                                       bool useCapture, int priority)
{
    if (!listener)
        return;
    auto& list = listeners_[type];
    for (auto& e : list)
        if (e->listener == listener && e->useCapture == useCapture)
            return;
    auto entry = std::make_shared<Entry>(Entry{listener, useCapture, priority});
    // Stable: after every entry of equal or higher priority.
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->priority < priority; });
    // With priorities 5, 0, 0 in the list, a new 3 goes before the first 0 and a new 0 goes to the
    // end.
    list.insert(pos, std::move(entry));
    listenersChanged(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener,
                                          bool useCapture)
{
    auto it = listeners_.find(type);
    if (it == listeners_.end())
        return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e)
        if ((*e)->listener == listener && (*e)->useCapture == useCapture)
        {
            (*e)->removed = true;
            // Erasing invalidates the iterator, so the loop has to end right after it. The flag
            // set before it is what a running dispatch sees in its copy.
            list.erase(e);
            break;
        }
    // Empty lists are dropped, which also ends the life of the reference taken above; it must not
    // be used past this point.
    if (list.empty())
        listeners_.erase(it);
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::hasEventListener(const std::string& type, const EventListener& listener,
                                       bool useCapture) const
{
    auto it = listeners_.find(type);
    if (it == listeners_.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](auto& e) { return e->listener == listener && e->useCapture == useCapture; });
}

void EventDispatcher::invokeListeners(Event& event, bool capture)
{
    auto it = listeners_.find(event.type);
    if (it == listeners_.end())
        return;
    // A copy: listeners may add or remove listeners of this object while they run.
    auto snapshot = it->second;
    event.currentTarget = this;
    for (auto& entry : snapshot)
    {
        // The flag is read just before each call, so an earlier listener can still cancel a later
        // one.
        if (entry->removed || entry->useCapture != capture)
            continue;
        entry->listener(event);
        if (event.immediatePropagationStopped())
            return;
    }
}

bool EventDispatcher::dispatchEvent(Event& event)
{
    event.resetForDispatch();
    event.target = this;
    event.eventPhase = EventPhase::AT_TARGET;
    // Listeners registered for capture are passed over here, even on the target itself.
    invokeListeners(event, false);
    // The target stays set for the caller to read; only the current object is cleared.
    event.currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

} // namespace displaykit
