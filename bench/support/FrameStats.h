#pragma once
// Order statistics of frame times, in the form every frame benchmark here prints them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace benchsupport
{

struct FrameStats
{
    size_t frames = 0;
    double median = 0, p95 = 0, p99 = 0, mean = 0, max = 0;
};

// Nearest-rank percentiles (the value at or below which q of the frames fall), the median of an
// even count halfway between its two middle values.
inline FrameStats frameStats(std::vector<double> ms)
{
    FrameStats s;
    s.frames = ms.size();
    if (ms.empty())
        return s;
    std::sort(ms.begin(), ms.end());
    const size_t k = ms.size();
    auto rank = [&](double q)
    {
        const size_t r = size_t(std::ceil(q * double(k) - 1e-9));
        return ms[std::min(k, std::max<size_t>(r, 1)) - 1];
    };
    s.median = (k % 2) ? ms[k / 2] : 0.5 * (ms[k / 2 - 1] + ms[k / 2]);
    s.p95 = rank(0.95);
    s.p99 = rank(0.99);
    double sum = 0;
    for (double d : ms)
        sum += d;
    s.mean = sum / double(k);
    s.max = ms.back();
    return s;
}

} // namespace benchsupport
