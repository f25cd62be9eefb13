#pragma once
#include "pxl/util/PxSignal.h"

#include <type_traits>

namespace pxl
{

namespace detail
{
// The signal of the arity that a listener type fixes.
template <typename... Args> struct SignalOfArity;
template <> struct SignalOfArity<>
{
    using type = PxSignal0;
};
template <typename T1> struct SignalOfArity<T1>
{
    using type = PxSignal1<T1>;
};
template <typename T1, typename T2> struct SignalOfArity<T1, T2>
{
    using type = PxSignal2<T1, T2>;
};
template <typename T1, typename T2, typename T3> struct SignalOfArity<T1, T2, T3>
{
    using type = PxSignal3<T1, T2, T3>;
};
template <typename T1, typename T2, typename T3, typename T4> struct SignalOfArity<T1, T2, T3, T4>
{
    using type = PxSignal4<T1, T2, T3, T4>;
};
} // namespace detail

// A signal named by its listener type: PxTypedSignal<void(PxCamera*)> is a one-value signal.
// It is the signal of that arity itself, so add, addOnce, remove, has, removeAll and dispatch
// are the signal's own.
template <typename Listener> class PxTypedSignal;

template <typename... Args> class PxTypedSignal<void(Args...)> : public detail::SignalOfArity<Args...>::type
{
    static_assert(sizeof...(Args) <= 4, "signals pass at most four values");
};

} // namespace pxl
