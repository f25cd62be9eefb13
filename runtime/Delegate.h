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
// its copies; the empty delegate is all zero. A method bound through a shared or weak pointer also
// carries the object's ownership (its control block, held weakly): while any such delegate exists
// that block cannot be reused, so a delegate to a dead object never equals one to a new object
// that happens to live at the same address.
struct DelegateKey
{
    std::weak_ptr<const void> owner;
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};
    uint64_t id = 0;

    bool operator==(const DelegateKey& other) const
    {
        return object == other.object && method == other.method && id == other.id &&
               !owner.owner_before(other.owner) && !other.owner.owner_before(owner);
    }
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

// The class a member function belongs to, as a pointer type.
template <typename K, typename T> K* memberClassOf(T K::*);

inline bool ownsNothing(const std::weak_ptr<const void>& owner)
{
    const std::weak_ptr<const void> none;
    return !owner.owner_before(none) && !none.owner_before(owner);
}

// The address of the whole object, so a method bound through a base pointer and one bound through
// the derived pointer are the same listener.
template <typename C> const void* identityOf(C* object)
{
    if constexpr (std::is_polymorphic_v<C>)
        return object ? dynamic_cast<const void*>(object) : nullptr;
    else
        return object;
}
} // namespace detail

template <typename Signature> class Delegate;

// A callable that can be compared: bind(obj, &C::m) equals every other bind(obj, &C::m); delegates
// made from the same plain function are equal; one made from a lambda or other function object
// equals only its own copies. Calling an empty delegate throws
// rt::Error("Null Function Pointer").
//
// Engine and game objects are bound through their shared pointer (or a weak one): the delegate
// holds them weakly, never fires once they are gone and is keyed by their ownership, not their
// address. The raw-pointer bind is for objects that are not shared-owned and that provably outlive
// every copy of the delegate (a stack object in a test, an object listening to a dispatcher it
// owns); a shared-owned object cannot be bound that way.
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

    // A method bound to an object the caller keeps alive for as long as any copy of the delegate
    // is stored (see the class comment).
    template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    static Delegate bind(C* object, M method)
    {
        static_assert(
            !requires(C * c) { c->weak_from_this(); },
            "a shared-owned object is bound through its shared_ptr (a weak listener), not `this`");
        Delegate d;
        d.fn_ = [object, method](Args... args) -> R
        { return (object->*method)(std::forward<Args>(args)...); };
        d.key_.object = detail::identityOf(object);
        d.key_.method = detail::methodBytes(method);
        return d;
    }

    // A method bound to a shared object without keeping it alive: once the object is gone the call
    // does nothing (and returns a value-initialized result).
    template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    static Delegate bind(const std::shared_ptr<C>& object, M method)
    {
        Delegate d = bindWeak(std::weak_ptr<C>(object), method);
        // A pointer that owns nothing has no ownership to be known by: its address stands in.
        if (detail::ownsNothing(d.key_.owner))
            d.key_.object = detail::identityOf(object.get());
        return d;
    }

    // The same from a weak pointer. An expired one still names its object's ownership, so a
    // destructor may use weak_from_this() to remove what the object added.
    template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    static Delegate bind(const std::weak_ptr<C>& object, M method) { return bindWeak(object, method); }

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
    template <typename C, typename M> static Delegate bindWeak(const std::weak_ptr<C>& weak, M method)
    {
        Delegate d;
        using K = std::remove_pointer_t<decltype(detail::memberClassOf(method))>;
        d.fn_ = [weak, method](Args... args) -> R
        {
            auto strong = weak.lock();
            K* target = nullptr;
            // Bound through a base pointer (weak_from_this() of a base, say): the method's own class.
            if constexpr (std::is_convertible_v<C*, K*>)
                target = strong.get();
            else
                target = dynamic_cast<K*>(strong.get());
            if (target)
                return (target->*method)(std::forward<Args>(args)...);
            return R();
        };
        d.key_.owner = weak;
        d.key_.method = detail::methodBytes(method);
        return d;
    }

    std::function<R(Args...)> fn_;
    detail::DelegateKey key_;
};

} // namespace rt
