#pragma once
#include <cstddef>

namespace rt
{

// The memory of the objects rt::make makes. A game touches thousands of them every frame (each
// sprite's update and draw read some of its lines), spread over tens of megabytes: on the
// processor's small pages most of those touches also miss the address translation cache. So the
// objects live in blocks carved from 2 MB pieces that ask the kernel for huge pages, one run of
// equal blocks per size, where a block freed is reused by the next object of that size. Objects of
// one kind made one after another lie one after another, as a pass over them reads them.
//
// Sanitizer builds take the general heap instead, so the sanitizers see every object.
namespace objectHeap
{

// Whether the huge-page heap is in use (false in sanitizer builds).
bool enabled();

// `bytes` aligned to `alignment` (at most 64), or throws std::bad_alloc. Sizes past the largest
// block go to the general heap.
void* allocate(size_t bytes, size_t alignment);
// Gives back what allocate(bytes, alignment) returned, with the same two numbers.
void release(void* p, size_t bytes, size_t alignment) noexcept;

} // namespace objectHeap

// The allocator rt::make hands to std::allocate_shared: an object and its reference counts in one
// block of the object heap.
template <typename T> struct ObjectAllocator
{
    using value_type = T;

    ObjectAllocator() = default;
    template <typename U> ObjectAllocator(const ObjectAllocator<U>&) noexcept {}

    T* allocate(size_t n) { return static_cast<T*>(objectHeap::allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t n) noexcept { objectHeap::release(p, n * sizeof(T), alignof(T)); }

    template <typename U> bool operator==(const ObjectAllocator<U>&) const noexcept { return true; }
};

} // namespace rt
