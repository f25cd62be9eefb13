/*
 * Fixes the contract between a signal and its listeners: Args is both what dispatch sends and what
 * the delegate accepts, so a listener with another argument list fails to compile.
 */
#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "runtime/Delegate.h"

namespace pxl
{

// The operations every signal offers, whatever its arity.
template <typename... Args> class IPxSignal : public IPxDestroyable
{
public:
    using Listener = rt::Delegate<void(Args...)>;

    virtual void dispatch(Args... args) = 0;
    virtual void add(const Listener& listener) = 0;
    virtual void addOnce(const Listener& listener) = 0;
    virtual void remove(const Listener& listener) = 0;
    virtual void removeAll() = 0;
    virtual bool has(const Listener& listener) const = 0;
};

} // namespace pxl
