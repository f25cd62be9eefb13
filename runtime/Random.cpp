/*
 * Draws from the function in currentSource() when one is set, otherwise from a built-in engine
 * that is seeded on its first draw and keeps its place while another source is installed.
 */
#include "runtime/Random.h"

#include <chrono>
#include <random>
#include <unistd.h>

namespace rt
{

namespace
{
double defaultRandom()
{
    static std::mt19937_64 engine = []
    {
        auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        std::seed_seq seq{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32),
                          static_cast<uint32_t>(::getpid())};
        return std::mt19937_64(seq);
    }();
    // 53 random bits: every double in [0, 1) on the 2^-53 grid, never 1.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

RandomSource& currentSource()
{
    static RandomSource source;
    return source;
}
} // namespace

double random()
{
    RandomSource& s = currentSource();
    return s ? s() : defaultRandom();
}

RandomSource setRandomSource(RandomSource source)
{
    RandomSource previous = std::move(currentSource());
    // The move above leaves the slot in an unspecified state, so it is assigned even when the new
    // source is empty.
    currentSource() = std::move(source);
    return previous;
}

} // namespace rt
