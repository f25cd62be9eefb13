#pragma once
#include "pxl/util/IPxSignal.h"
#include "pxl/util/PxSignalHandler.h"
#include "runtime/Error.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace pxl
{

// An ordered list of listeners called one after another on every dispatch.
//
// Removals asked for while a dispatch runs are queued and applied when it ends, so a removed
// listener whose turn has not come yet is still called; listeners added during a dispatch are
// appended to the list being walked and called in that same dispatch.
template <typename... Args> class PxBaseSignal : public IPxSignal<Args...>
{
public:
    using Listener = rt::Delegate<void(Args...)>;
    using Handler = PxSignalHandler<Args...>;
    using HandlerList = std::vector<std::shared_ptr<Handler>>;

    // Oldest first; no two handlers hold equal listeners. Null once the signal is destroyed.
    std::shared_ptr<HandlerList> handlers = std::make_shared<HandlerList>();
    // Handlers whose removal was asked for during a dispatch; they are still in `handlers`.
    std::shared_ptr<HandlerList> pendingRemove = std::make_shared<HandlerList>();
    // One flag, not a count: a nested dispatch of the same signal clears it.
    bool processingListeners = false;

    PxBaseSignal() = default;
    PxBaseSignal(const PxBaseSignal&) = delete;
    PxBaseSignal& operator=(const PxBaseSignal&) = delete;

    void add(const Listener& listener) final
    {
        if (listener)
            registerListener(listener, false);
    }

    void addOnce(const Listener& listener) final
    {
        if (listener)
            registerListener(listener, true);
    }

    void remove(const Listener& listener) final
    {
        if (!listener)
            return;
        std::shared_ptr<Handler> handler = getHandler(listener);
        if (!handler)
            return;
        if (processingListeners)
        {
            pendingRemove->push_back(handler);
            return;
        }
        auto at = std::find(handlers->begin(), handlers->end(), handler);
        handlers->erase(at);
        handler->destroy();
    }

    bool has(const Listener& listener) const final { return listener && getHandler(listener) != nullptr; }

    // Takes effect at once, also during a dispatch: the running dispatch stops after the current
    // listener because it walks this very list.
    void removeAll() final
    {
        if (!handlers)
            return;
        for (auto& handler : *handlers)
            if (handler)
                handler->destroy();
        handlers->clear();
    }

    void destroy() override
    {
        removeAll();
        handlers = nullptr;
        pendingRemove = nullptr;
    }

    // A listener that throws ends the dispatch: the exception goes on to the caller once the
    // signal has left the dispatch as it would have at the end (flag cleared, queued removals
    // applied). A one-time listener that throws has had its call and is removed too.
    void dispatch(Args... args) final
    {
        // The list object is held for the whole walk and its length read anew at every step.
        std::shared_ptr<HandlerList> list = handlers;
        if (!list)
            return;
        processingListeners = true;
        DispatchEnd end{*this};
        for (size_t i = 0; i < list->size(); ++i)
        {
            std::shared_ptr<Handler> handler = (*list)[i];
            try
            {
                handler->call(args...);
            }
            catch (...)
            {
                if (handler->dispatchOnce)
                    remove(handler->listener);
                throw;
            }
            if (handler->dispatchOnce)
                remove(handler->listener);
        }
    }

    // The dispatch as a function value, for handing a signal's dispatch to another caller.
    std::function<void(Args...)> get_dispatch()
    {
        return [this](Args... args) { dispatch(args...); };
    }

protected:
    // Leaves the dispatch however it ends.
    struct DispatchEnd
    {
        PxBaseSignal& signal;
        ~DispatchEnd()
        {
            signal.processingListeners = false;
            signal.applyQueuedRemovals();
        }
    };

    void applyQueuedRemovals()
    {
        std::shared_ptr<HandlerList> queued = pendingRemove;
        if (!queued)
            return;
        for (size_t i = 0; i < queued->size(); ++i)
        {
            std::shared_ptr<Handler> handler = (*queued)[i];
            remove(handler->listener);
        }
        if (pendingRemove && !pendingRemove->empty())
            pendingRemove = std::make_shared<HandlerList>();
    }

    std::shared_ptr<Handler> registerListener(const Listener& listener, bool dispatchOnce = false)
    {
        if (!handlers)
            return nullptr;
        std::shared_ptr<Handler> handler = getHandler(listener);
        if (!handler)
        {
            handler = std::make_shared<Handler>(listener, dispatchOnce);
            handlers->push_back(handler);
            return handler;
        }
        if (handler->dispatchOnce != dispatchOnce)
            throw rt::Error(
                "You cannot addOnce() then add() the same listener without removing the relationship first.");
        return handler;
    }

    std::shared_ptr<Handler> getHandler(const Listener& listener) const
    {
        if (!handlers)
            return nullptr;
        for (const auto& handler : *handlers)
            if (handler && handler->listener == listener)
                return handler;
        return nullptr;
    }
};

} // namespace pxl
