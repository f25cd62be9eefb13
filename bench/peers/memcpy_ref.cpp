// memcpy_ref.cpp - reference unit: time to memcpy one 800x600x4 frame (1.92 MB).
// usage: memcpy_ref [reps]
//   hot:  same src/dst pair every time (cache-resident after the first copy)
//   cold: walks a 256 MB ring of src/dst pairs, so each copy comes from DRAM
//   fault: mmap + memset + munmap of a fresh 1.92 MB buffer (first-touch page
//          fault cost; large per-frame allocations in a driver pay this)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <vector>

static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t k = v.size();
    return (k % 2) ? v[k / 2] : 0.5 * (v[k / 2 - 1] + v[k / 2]);
}

int main(int argc, char** argv)
{
    const size_t bytes = 800 * 600 * 4;
    const int reps = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int ring = 64; // 64 pairs * 2 * 1.92 MB = 246 MB > any L3 here
    std::vector<char*> src(ring), dst(ring);
    for (int i = 0; i < ring; ++i)
    {
        src[i] = static_cast<char*>(std::aligned_alloc(64, bytes));
        dst[i] = static_cast<char*>(std::aligned_alloc(64, bytes));
        std::memset(src[i], i + 1, bytes); // touch every page
        std::memset(dst[i], 0, bytes);
    }
    using C = std::chrono::steady_clock;
    auto run = [&](bool cold)
    {
        std::vector<double> t;
        t.reserve(reps);
        for (int r = -50; r < reps; ++r)
        { // 50 warm-up copies
            int i = cold ? ((r + 50) % ring) : 0;
            auto a = C::now();
            std::memcpy(dst[i], src[i], bytes);
            asm volatile("" : : "r"(dst[i]) : "memory"); // keep the copy
            auto b = C::now();
            if (r >= 0)
                t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
        }
        return median(t);
    };
    double hot = run(false), cold = run(true);
    std::vector<double> tf;
    for (int r = 0; r < std::min(reps, 500); ++r)
    {
        auto a = C::now();
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return 1;
        std::memset(p, r, bytes);
        asm volatile("" : : "r"(p) : "memory");
        munmap(p, bytes);
        tf.push_back(std::chrono::duration<double, std::milli>(C::now() - a).count());
    }
    double fault = median(tf);
    std::printf("memcpy 800x600x4 (1.92 MB) reps=%d hot_median_ms=%.4f cold_median_ms=%.4f "
                "fault_median_ms=%.4f hot_GBps=%.1f cold_GBps=%.1f\n",
                reps, hot, cold, fault, bytes / hot / 1e6, bytes / cold / 1e6);
    for (int i = 0; i < ring; ++i)
    {
        std::free(src[i]);
        std::free(dst[i]);
    }
    return 0;
}
