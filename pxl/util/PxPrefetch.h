#pragma once

namespace pxl
{

// Asks for the cache line that holds the address, for the hints of the containers' passes over many
// members (PxBasic::prefetchForUpdate). It reads nothing and changes nothing. The line is brought
// into the second-level cache, not the first: a pass asks for a dozen lines of each of several
// members ahead, more than the first level keeps in flight, and hints into it stalled the pass
// (the sprite scene at 50,000 sprites ran about a quarter slower). GCC drops its prefetch built-in
// from those inline hints, so on x86-64 the instruction is written out.
inline void prefetchLine(const void* address)
{
#if defined(__x86_64__)
    asm volatile("prefetcht1 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 0, 2);
#endif
}

// Asks for every cache line from `begin` up to the byte before `end` (the fields of one step, laid
// out in a run).
inline void prefetchSpan(const void* begin, const void* end)
{
    const char* first = static_cast<const char*>(begin);
    const char* last = static_cast<const char*>(end) - 1;
    for (const char* at = first; at < last; at += 64)
        prefetchLine(at);
    prefetchLine(last);
}

} // namespace pxl
