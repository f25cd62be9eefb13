// What the two sprite-scene programs share with the peers of bench/peers: the peers' random
// sequence and ball picture, and the timed loop that prints one line in the peers' form:
//   <who> <mode> N=<n> frames=<f> median_ms=… p95_ms=… mean_ms=… max_ms=… cpu_ms=…
#pragma once
#include "bench/peers/peer_common.h"
#include "bench/support/FrameStats.h"
#include "displaykit/display/BitmapData.h"

#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace scene
{

constexpr int CW = 160, CH = 120, SPR = 8, WARMUP = 60;

// xorshift32: the peers' sequence.
using Rng = peer::Rng;

// The peers' ball: transparent corners, dark outline, coloured body, one half-transparent highlight.
inline std::shared_ptr<displaykit::BitmapData> ball()
{
    auto b = displaykit::BitmapData::create(SPR, SPR, true, 0);
    for (int y = 0; y < SPR; ++y)
        for (int x = 0; x < SPR; ++x)
        {
            float dx = float(x) - 3.5f, dy = float(y) - 3.5f, d2 = dx * dx + dy * dy;
            if (d2 > 16.0f)
                continue;
            if (d2 > 9.0f)
            {
                b->setPixel32(x, y, 0xFF14143Cu);
                continue;
            }
            b->setPixel32(x, y,
                          0xFF000000u | uint32_t(200 - 20 * y) << 16 | uint32_t(60 + 20 * x) << 8 | 90u);
        }
    b->setPixel32(2, 2, 0x80FFFFFFu);
    return b;
}

inline double cpuMs()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

// Runs WARMUP untimed frames, then `frames` timed ones (present to present), and prints the
// figures under `who` (five characters) and `label`.
template <typename Frame>
void timeFrames(const char* who, const std::string& label, int sprites, int frames, Frame&& frame)
{
    for (int i = 0; i < WARMUP; ++i)
        frame();
    std::vector<double> ms;
    ms.reserve(size_t(frames));
    // Under callgrind only the timed frames count (the warm-up compiles the driver's shaders).
    CALLGRIND_ZERO_STATS;
    const double cpu0 = cpuMs();
    auto last = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        frame();
        auto t = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t - last).count());
        last = t;
    }
    CALLGRIND_DUMP_STATS_AT("timed frames");
    const double cpu = (cpuMs() - cpu0) / double(ms.size());
    const benchsupport::FrameStats s = benchsupport::frameStats(std::move(ms));
    std::printf(
        "%-5s %-9s N=%-6d frames=%zu median_ms=%.3f p95_ms=%.3f mean_ms=%.3f max_ms=%.3f cpu_ms=%.3f\n", who,
        label.c_str(), sprites, s.frames, s.median, s.p95, s.mean, s.max, cpu);
    std::fflush(stdout);
}

} // namespace scene
