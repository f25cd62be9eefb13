#pragma once
#include <vector>

namespace pxl
{

// The operations every pool offers whatever it holds.
template <typename T> class IPxPool
{
public:
    virtual ~IPxPool() = default;
    virtual void preAllocate(int count) = 0;
    // Empties the pool and hands back its former array, free and stale entries alike.
    virtual std::vector<T*> clear() = 0;
};

} // namespace pxl
