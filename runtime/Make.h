#pragma once
#include <memory>
#include <utility>

namespace rt
{

// The one way engine and game objects are made: construct in a shared pointer, then run the
// object's init() hook if it has one. The constructor only sets fields; anything that needs the
// object's own shared pointer (weak listeners on signals or the stage, children that point back)
// goes in init(), where shared_from_this() works. Every class that overrides init() calls its
// base's init() first.
template <typename T, typename... Args> std::shared_ptr<T> make(Args&&... args)
{
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (requires(T & t) { t.init(); })
        object->init();
    return object;
}

} // namespace rt
