#pragma once
#include "runtime/Error.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace rt
{

namespace detail
{
// What makes two delegates the same listener: a bound method is its object and method; a
// plain function is its address; any other function value is a number given out once, shared by
// its copies; the empty delegate is all zero.
struct DelegateKey
{
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};
    uint64_t id = 0;

    bool operator==(const DelegateKey&) const = default;
};

inline uint64_t nextDelegateId()
{
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

template <typename M> std::array<unsigned char, 16> methodBytes(M method)
{
    static_assert(sizeof(M) <= 16, "member function pointer too large for a delegate key");
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
}
} // namespace detail

template <typename Signature> class Delegate;

// A callable that can be compared: bind(obj, &C::m) equals every other bind(obj, &C::m); delegates
// made from the same plain function are equal; one made from a lambda or other function object
// equals only its own copies. Calling an empty delegate throws
// rt::Error("Null Function Pointer").
template <typename R, typename... Args> class Delegate<R(Args...)>
{
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, F&, Args...>) Delegate(F&& f)
        : fn_(std::forward<F>(f))
    {
        if (!fn_)
            return;
        // A plain function is the same listener wherever its address is taken.
        if constexpr (std::is_pointer_v<std::decay_t<F>> &&
                      std::is_function_v<std::remove_pointer_t<std::decay_t<F>>>)
            key_.method = detail::methodBytes(static_cast<std::decay_t<F>>(f));
        else
            key_.id = detail::nextDelegateId();
    }

    // A method bound to an object the caller keeps alive while the delegate is stored.
    template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    static Delegate bind(C* object, M method)
    {
        Delegate d;
        d.fn_ = [object, method](Args... args) -> R
        { return (object->*method)(std::forward<Args>(args)...); };
        d.key_.object = object;
        d.key_.method = detail::methodBytes(method);
        return d;
    }

    // A method bound to a shared object without keeping it alive: once the object is gone the call
    // does nothing (and returns a value-initialized result).
    template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    static Delegate bind(const std::shared_ptr<C>& object, M method)
    {
        Delegate d;
        std::weak_ptr<C> weak = object;
        d.fn_ = [weak, method](Args... args) -> R
        {
            if (auto strong = weak.lock())
                return (strong.get()->*method)(std::forward<Args>(args)...);
            return R();
        };
        d.key_.object = object.get();
        d.key_.method = detail::methodBytes(method);
        return d;
    }

    R operator()(Args... args) const
    {
        if (!fn_)
            throw Error("Null Function Pointer");
        return fn_(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const Delegate& other) const { return key_ == other.key_; }
    bool operator==(std::nullptr_t) const { return !fn_; }

    const std::function<R(Args...)>& function() const { return fn_; }

private:
    std::function<R(Args...)> fn_;
    detail::DelegateKey key_;
};

} // namespace rt
