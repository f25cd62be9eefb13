// lines_ref.cpp - the memory traffic of the engine's sprite scene alone: N blocks of an engine
// sprite's size from the engine's object heap (side by side, on huge pages), visited in the
// frame's two passes through a list of 16-byte slots (the group's member list), touching the cache
// lines a sprite's update and draw touch, with hints 32 members ahead as the engine gives them, and
// doing nothing else: no motion, no drawing, no present. At 50,000 sprites those lines are more than
// the last-level cache holds, and this time moves with the machine's memory load as the engine's
// frame does. It is no floor: the engine has come out faster than it (4.1 to 5.7 against 5.1 to
// 6.4 ms, in turns on a shared machine).
//
// The lines are the engine's table of them (pxl/PxSpriteLayout.h), traced for one sprite of
// bench_pxl_scene over a frame (valgrind lackey: `valgrind --tool=lackey --trace-mem=yes`, the
// accesses inside one sprite's block mapped to its lines): the update reads lines 0 and 2 to 7 of
// the sprite and writes 2 and 6, the draw reads 0 and 6 to 11 and writes 6. A change to the sprite's
// layout is traced again and written into that table, which the engine checks against its fields.
// usage: lines_ref alone N FRAMES
#include "pxl/PxSprite.h"
#include "pxl/PxSpriteLayout.h"
#include "runtime/ObjectHeap.h"

#include "peer_common.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr size_t LINE = pxl::PxSpriteLayout::LINE;
constexpr size_t BLOCK = (sizeof(pxl::PxSprite) + LINE - 1) / LINE * LINE;
constexpr size_t AHEAD = 32;

using Pass = pxl::PxSpriteLayout::Pass;
constexpr const Pass& UPDATE = pxl::PxSpriteLayout::UPDATE;
constexpr const Pass& DRAW = pxl::PxSpriteLayout::DRAW;

struct Slot
{
    char* object;
    void* control; // a shared pointer's second word
};

uint64_t walk(const std::vector<Slot>& members, const Pass& pass, uint64_t sum)
{
    const size_t n = members.size();
    for (size_t i = 0; i < n; ++i)
    {
        if (i + AHEAD < n)
            for (uint8_t line : pass.reads)
                __builtin_prefetch(members[i + AHEAD].object + line * LINE);
        char* o = members[i].object;
        for (uint8_t line : pass.reads)
            sum += *reinterpret_cast<volatile uint64_t*>(o + line * LINE + 8);
        for (size_t w = 0; w < pass.writeCount; ++w)
            *reinterpret_cast<volatile uint64_t*>(o + pass.writes[w] * LINE + 16) = sum;
    }
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    const char* mode = nullptr;
    int n = 0, frames = 0;
    if (peer::parse_args(argc, argv, "lines_ref", &mode, &n, &frames))
        return 2;
    // The engine's own object heap places the blocks, one after another in a run of their size.
    std::vector<Slot> members(static_cast<size_t>(n));
    for (Slot& slot : members)
    {
        slot.object = static_cast<char*>(rt::objectHeap::allocate(BLOCK, LINE));
        std::memset(slot.object, 0, BLOCK);
    }
    uint64_t sum = 0;
    peer::Timer timer;
    for (int f = -peer::WARMUP; f < frames; ++f)
    {
        if (f == 0)
            timer.start();
        sum = walk(members, UPDATE, sum);
        sum = walk(members, DRAW, sum);
        if (f >= 0)
            timer.tick();
    }
    char extra[32];
    std::snprintf(extra, sizeof extra, "block=%zu", BLOCK);
    timer.report("lines", mode, n, extra);
    return 0;
}
