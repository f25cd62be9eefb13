#pragma once

namespace pxl
{

// Asks for the cache line that holds the address, for the hints of the containers' passes over many
// members (PxBasic::prefetchForUpdate). It reads nothing and changes nothing. GCC drops its prefetch
// built-in from those inline hints, so on x86-64 the instruction is written out.
inline void prefetchLine(const void* address)
{
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

} // namespace pxl
