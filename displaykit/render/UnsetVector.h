#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace displaykit::render
{

// Allocates like std::allocator but leaves new elements of a resize unset: the drawing records and
// the GL's frame arrays grow by a whole batch of values and write them at once, and zeroing them
// first would be a second pass over thousands of values.
template <typename T> struct UnsetOnResize : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = UnsetOnResize<U>;
    };
    UnsetOnResize() = default;
    template <typename U> UnsetOnResize(const UnsetOnResize<U>&) noexcept {}
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A vector of plain values whose growth is left unset.
template <typename T> using UnsetVector = std::vector<T, UnsetOnResize<T>>;

// Room for n more values at the end, for the caller to write whole; valid until the size next changes.
template <typename T> T* growUnset(UnsetVector<T>& v, size_t n)
{
    const size_t at = v.size();
    v.resize(at + n);
    return v.data() + at;
}

// The n values at from, appended as one block.
template <typename T> void appendBlock(UnsetVector<T>& v, const T* from, size_t n)
{
    if (n)
        std::memcpy(growUnset(v, n), from, n * sizeof(T));
}

} // namespace displaykit::render
