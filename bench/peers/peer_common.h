// peer_common.h - the scene and timing every sprite-throughput peer program shares.
// Scene: 160x120 logical canvas, N 8x8 sprites with velocities bouncing at the
// canvas edges, deterministic xorshift seed; canvas scaled x5 (nearest) to 800x600.
#pragma once
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace peer
{

constexpr int CW = 160, CH = 120, SCALE = 5, WW = CW * SCALE, WH = CH * SCALE, SPR = 8;
constexpr int WARMUP = 60;

struct Sprite
{
    float x, y, vx, vy;
};

struct Rng
{ // xorshift32, identical sequence in every program
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 1u) {}
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float uni() { return (next() >> 8) * (1.0f / 16777216.0f); } // [0,1)
};

inline std::vector<Sprite> make_sprites(int n, uint32_t seed = 12345u)
{
    Rng r(seed);
    std::vector<Sprite> v(n);
    for (auto& s : v)
    {
        s.x = r.uni() * (CW - SPR);
        s.y = r.uni() * (CH - SPR);
        float sp = 0.25f + 0.75f * r.uni(); // 0.25..1 canvas px per frame
        s.vx = (r.next() & 1) ? sp : -sp;
        sp = 0.25f + 0.75f * r.uni();
        s.vy = (r.next() & 1) ? sp : -sp;
    }
    return v;
}

inline void step(std::vector<Sprite>& v)
{
    const float mx = float(CW - SPR), my = float(CH - SPR);
    for (auto& s : v)
    {
        s.x += s.vx;
        s.y += s.vy;
        if (s.x < 0)
        {
            s.x = -s.x;
            s.vx = -s.vx;
        }
        else if (s.x > mx)
        {
            s.x = 2 * mx - s.x;
            s.vx = -s.vx;
        }
        if (s.y < 0)
        {
            s.y = -s.y;
            s.vy = -s.vy;
        }
        else if (s.y > my)
        {
            s.y = 2 * my - s.y;
            s.vy = -s.vy;
        }
    }
}

// 8x8 RGBA8 (bytes R,G,B,A): round "ball" with transparent corners, dark outline,
// coloured body and one half-transparent highlight pixel (so blending matters).
inline std::vector<uint8_t> sprite_rgba()
{
    std::vector<uint8_t> p(SPR * SPR * 4, 0);
    for (int y = 0; y < SPR; ++y)
        for (int x = 0; x < SPR; ++x)
        {
            float dx = x - 3.5f, dy = y - 3.5f, d2 = dx * dx + dy * dy;
            uint8_t* q = &p[(y * SPR + x) * 4];
            if (d2 > 16.0f)
                continue; // transparent corner
            if (d2 > 9.0f)
            {
                q[0] = 20;
                q[1] = 20;
                q[2] = 60;
                q[3] = 255;
                continue;
            }
            q[0] = uint8_t(200 - 20 * y);
            q[1] = uint8_t(60 + 20 * x);
            q[2] = 90;
            q[3] = 255;
        }
    uint8_t* h = &p[(2 * SPR + 2) * 4];
    h[0] = h[1] = h[2] = 255;
    h[3] = 128;
    return p;
}

inline int parse_args(int argc, char** argv, const char* prog, const char** mode, int* n, int* frames)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: %s <mode> <N sprites> <frames>\n", prog);
        return 1;
    }
    *mode = argv[1];
    *n = std::atoi(argv[2]);
    *frames = std::atoi(argv[3]);
    if (*n < 0 || *frames < 1)
    {
        std::fprintf(stderr, "bad N/frames\n");
        return 1;
    }
    return 0;
}

using Clock = std::chrono::steady_clock;

// Frame-to-frame intervals (present -> present), so any work the driver or
// server pipelines past present() still shows up in steady state.
// Also process CPU time (all threads, e.g. llvmpipe workers; not the X server).
inline double cpu_ms()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

struct Timer
{
    std::vector<double> ms;
    Clock::time_point last;
    double cpu0 = 0;
    void start()
    {
        last = Clock::now();
        ms.clear();
        CALLGRIND_ZERO_STATS; // under callgrind only the timed frames count
        cpu0 = cpu_ms();
    }
    void tick()
    {
        auto t = Clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t - last).count());
        last = t;
    }
    void report(const char* lib, const char* mode, int n, const char* extra)
    {
        if (ms.empty())
        {
            std::printf("%-5s %-9s N=%-6d no frames timed (window closed?)\n", lib, mode, n);
            return;
        }
        CALLGRIND_DUMP_STATS_AT("timed frames");
        double cpu = (cpu_ms() - cpu0) / double(ms.size());
        if (const char* path = std::getenv("PEER_FRAMES_OUT"))
        { // raw per-frame ms, in order
            if (FILE* f = std::fopen(path, "w"))
            {
                for (double d : ms)
                    std::fprintf(f, "%.4f\n", d);
                std::fclose(f);
            }
        }
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        size_t k = s.size();
        double med = (k % 2) ? s[k / 2] : 0.5 * (s[k / 2 - 1] + s[k / 2]);
        size_t r = size_t(std::ceil(0.95 * double(k) - 1e-9)); // nearest-rank p95
        double p95 = s[std::min(k, std::max<size_t>(r, 1)) - 1];
        double sum = 0;
        for (double d : s)
            sum += d;
        std::printf("%-5s %-9s N=%-6d frames=%zu median_ms=%.3f p95_ms=%.3f mean_ms=%.3f max_ms=%.3f "
                    "cpu_ms=%.3f %s\n",
                    lib, mode, n, k, med, p95, sum / k, s.back(), cpu, extra ? extra : "");
        std::fflush(stdout);
    }
};

} // namespace peer
