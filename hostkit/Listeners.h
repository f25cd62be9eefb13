#pragma once
#include "runtime/Delegate.h"

#include <string>
#include <utility>
#include <vector>

namespace hostkit
{

// Listeners by event type, in the order they were added; adding a listener that is already
// registered for the type does nothing. For the host's own objects (the application's exit), which
// sit below the display layer and its event dispatcher.
template <typename... Args> class Listeners
{
public:
    using Listener = rt::Delegate<void(Args...)>;

    void add(const std::string& type, Listener listener)
    {
        if (!listener || has(type, listener))
            return;
        entries_.emplace_back(type, std::move(listener));
    }

    void remove(const std::string& type, const Listener& listener)
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == type && it->second == listener)
            {
                entries_.erase(it);
                return;
            }
    }

    bool has(const std::string& type, const Listener& listener) const
    {
        for (const auto& entry : entries_)
            if (entry.first == type && entry.second == listener)
                return true;
        return false;
    }

    bool has(const std::string& type) const
    {
        for (const auto& entry : entries_)
            if (entry.first == type)
                return true;
        return false;
    }

    // Calls the type's listeners as registered when the dispatch began; a listener removed by an
    // earlier one in the same dispatch is not called.
    void dispatch(const std::string& type, Args... args) const
    {
        std::vector<Listener> snapshot;
        for (const auto& entry : entries_)
            if (entry.first == type)
                snapshot.push_back(entry.second);
        for (const Listener& listener : snapshot)
            if (has(type, listener))
                listener(args...);
    }

    void clear() { entries_.clear(); }

private:
    std::vector<std::pair<std::string, Listener>> entries_;
};

} // namespace hostkit
