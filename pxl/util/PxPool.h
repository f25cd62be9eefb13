#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "pxl/util/IPxPool.h"
#include "pxl/util/IPxPooled.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace pxl
{

// A last-in, first-out pool of one element type. Objects are plain pointers; the pool never frees
// them. It also keeps every object it has made, so an object whose holder drops it without giving
// it back stays reachable instead of dangling. Such an object is still found: the pool counts the
// objects it has handed out and not had back (`outstanding`), and a watcher can be told of every
// object taken and given back, to learn where the ones that never came back were taken.
//
// Entries at and above `_count` are stale references to objects handed out earlier: `get` only
// lowers the counter, and the next give-back overwrites them.
template <typename T> class PxPool : public IPxPool<T>
{
    static_assert(Destroyable<T>, "pooled types are destroyable");

public:
    using Factory = T* (*)();

    // The factory makes an element with no constructor arguments.
    explicit PxPool(Factory factory = [] { return new T(); }) : _class(factory) {}
    PxPool(const PxPool&) = delete;
    PxPool& operator=(const PxPool&) = delete;

    T* get()
    {
        T* object = _count == 0 ? make() : _pool[static_cast<std::size_t>(--_count)];
        ++outstanding_;
        if (watcher)
            watcher(object, true);
        return object;
    }

    // Gives an object back unless it is free already (searched by identity).
    void put(T* object)
    {
        if (object == nullptr)
            return;
        for (std::size_t i = 0; i < _pool.size(); ++i)
        {
            if (_pool[i] == object)
            {
                if (static_cast<int32_t>(i) < _count)
                    return;
                break;
            }
        }
        putUnsafe(object);
    }

    // Gives an object back without the duplicate search: the caller guarantees it is not free.
    void putUnsafe(T* object)
    {
        if (object == nullptr)
            return;
        object->destroy();
        store(object);
        --outstanding_;
        if (watcher)
            watcher(object, false);
    }

    void preAllocate(int count) override
    {
        for (int i = 0; i < count; ++i)
            store(make());
    }

    std::vector<T*> clear() override
    {
        std::vector<T*> former;
        former.swap(_pool);
        _count = 0;
        return former;
    }

    int32_t get_length() const { return _count; }

    // Objects handed out by get and not given back yet. An object given back that the pool never
    // handed out (one made with new) lowers it, so compare it with an earlier value of itself.
    int64_t outstanding() const { return outstanding_; }

    // Told of every object handed out (taken true) and given back (false). Null unless a test
    // looks for objects that are never given back.
    using Watcher = void (*)(T* object, bool taken);
    Watcher watcher = nullptr;

    std::vector<T*> _pool;
    Factory _class;
    int32_t _count = 0;

private:
    T* make()
    {
        T* object = _class();
        _made.push_back(object);
        return object;
    }

    void store(T* object)
    {
        if (static_cast<std::size_t>(_count) == _pool.size())
            _pool.push_back(object);
        else
            _pool[static_cast<std::size_t>(_count)] = object;
        ++_count;
    }

    std::vector<T*> _made;
    int64_t outstanding_ = 0;
};

} // namespace pxl
