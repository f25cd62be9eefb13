#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "runtime/Delegate.h"

namespace pxl
{

// One registration of a listener on a signal.
template <typename... Args> class PxSignalHandler : public IPxDestroyable
{
public:
    using Listener = rt::Delegate<void(Args...)>;

    // Null once the handler is destroyed.
    Listener listener;
    bool dispatchOnce;

    PxSignalHandler(Listener listener, bool dispatchOnce)
        : listener(std::move(listener)), dispatchOnce(dispatchOnce)
    {
    }

    void destroy() override
    {
        // A listener may destroy its own handler (removeAll from inside a dispatch); its callable
        // must outlive that call, so the release waits until the call returns.
        if (callDepth_ > 0)
            releasePending_ = true;
        else
            listener = nullptr;
    }

    // Calls the listener; used by the dispatch.
    void call(const Args&... args)
    {
        CallScope scope(*this);
        listener(args...);
    }

private:
    struct CallScope
    {
        PxSignalHandler& handler;
        explicit CallScope(PxSignalHandler& h) : handler(h) { ++handler.callDepth_; }
        ~CallScope()
        {
            if (--handler.callDepth_ == 0 && handler.releasePending_)
            {
                handler.releasePending_ = false;
                handler.listener = nullptr;
            }
        }
    };

    int callDepth_ = 0;
    bool releasePending_ = false;
};

} // namespace pxl
