#pragma once
#include "runtime/ObjectHeap.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace rt
{

template <typename T, typename... Args> std::shared_ptr<T> make(Args&&... args);
template <typename T, typename... Args> std::shared_ptr<T> makeDeferred(Args&&... args);

// The constructor token of a class that only rt::make may make: a class whose init() must run
// takes a MakeToken as the first parameter of each constructor (a subclass passes its own on to its
// base). Only rt::make can produce one, so std::make_shared, new or a stack object of such a class
// does not compile, and its init() can never be skipped.
class MakeToken
{
    MakeToken() = default;
    template <typename T, typename... Args> friend std::shared_ptr<T> make(Args&&... args);
    template <typename T, typename... Args> friend std::shared_ptr<T> makeDeferred(Args&&... args);
};

// Whether rt::make can make a T from these arguments (with or without the token).
template <typename T, typename... Args>
inline constexpr bool makeable =
    std::is_constructible_v<T, Args...> || std::is_constructible_v<T, MakeToken, Args...>;

// The one way engine and game objects are made: construct in a shared pointer, then run the
// object's init() hook if it has one. The constructor only sets fields; anything that needs the
// object's own shared pointer (weak listeners on signals or the stage, children that point back)
// goes in init(), where shared_from_this() works. Every class that overrides init() calls its
// base's init() first.
template <typename T, typename... Args> std::shared_ptr<T> make(Args&&... args)
{
    std::shared_ptr<T> object = makeDeferred<T>(std::forward<Args>(args)...);
    if constexpr (requires(T & t) { t.init(); })
        object->init();
    return object;
}

// rt::make without the init() call, for the rare object whose init() must wait until the caller
// has finished it (a frame collection joins its graphic's registry only once it has been read
// whole); the caller runs init() itself.
template <typename T, typename... Args> std::shared_ptr<T> makeDeferred(Args&&... args)
{
    // In one block of the object heap, with the reference counts.
    if constexpr (std::is_constructible_v<T, MakeToken, Args&&...>)
        return std::allocate_shared<T>(ObjectAllocator<T>(), MakeToken(), std::forward<Args>(args)...);
    else
        return std::allocate_shared<T>(ObjectAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace rt
