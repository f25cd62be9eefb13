/*
 * Draws pseudo-random numbers from one state, internalSeed, and turns them into ranges, chances,
 * normal values, picks and colours. Each number starts at generate(), which advances the state;
 * nextUnit() scales it to a fraction, and int_ and float_ stretch that over their bounds for the
 * other draws. The same seed and the same order of calls give the same results, so an added,
 * dropped or reordered draw shifts everything after it.
 */
#include "pxl/math/PxRandom.h"

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Random.h"

#include <cmath>
#include <set>

namespace pxl
{

namespace
{
// Far more tries than any caller needs; reaching it means the exclusions leave no value.
constexpr int kMaxFloatTries = 1000000;
} // namespace

PxRandom::PxRandom(std::optional<int32_t> initialSeed)
{
    if (initialSeed)
        set_initialSeed(*initialSeed);
    else
        resetInitialSeed();
}

// Also rewinds the state, so setting the same seed again replays the sequence.
int32_t PxRandom::set_initialSeed(int32_t value)
{
    initialSeed_ = rangeBound(value);
    internalSeed = initialSeed_;
    return initialSeed_;
}

int32_t PxRandom::resetInitialSeed()
{
    return set_initialSeed(rt::toInt(rt::random() * MODULUS));
}

int32_t PxRandom::set_currentSeed(int32_t value)
{
    internalSeed = rangeBound(value);
    return static_cast<int32_t>(internalSeed);
}

// Keeps a seed between 1 and MODULUS - 1. Both 0 and MODULUS leave remainder 0 in generate(), and
// from 0 the state could never move again.
int32_t PxRandom::rangeBound(int32_t value)
{
    if (value < 1)
        return 1;
    if (value == MODULUS)
        return MODULUS - 1;
    return value;
}

double PxRandom::generate()
{
    // The largest product, about 1.04e14, is below 2^53, so the double arithmetic is exact. From
    // state 1 the next states are 48271 and 182605794.
    internalSeed = std::fmod(internalSeed * MULTIPLIER, static_cast<double>(MODULUS));
    return internalSeed;
}

int32_t PxRandom::int_(int32_t min, int32_t max, const std::vector<int32_t>* excludes)
{
    if (min == 0 && max == MODULUS && excludes == nullptr)
        return static_cast<int32_t>(generate());
    // Equal bounds return without a draw, so the state does not advance.
    if (min == max)
        return min;
    if (max < min)
        std::swap(min, max);
    // Computed in double because a full int range has 2^32 values, too many for int32_t. For 3 to
    // 5 the width is 3, and a fraction of 0.5 gives floor(1.5 + 3) = 4.
    double width = static_cast<double>(max) - static_cast<double>(min) + 1;
    auto draw = [&] { return static_cast<int32_t>(std::floor(nextUnit() * width + min)); };
    if (excludes == nullptr)
        return draw();
    // The set drops duplicates and values outside the bounds, so its size can be compared with the
    // width: for 3 to 5, the list 3, 3, 9 counts as one.
    std::set<int32_t> excluded;
    for (int32_t v : *excludes)
        if (v >= min && v <= max)
            excluded.insert(v);
    if (static_cast<double>(excluded.size()) >= width)
        throw rt::Error("Every value between " + std::to_string(min) + " and " + std::to_string(max) +
                        " is excluded.");
    while (true)
    {
        int32_t v = draw();
        if (excluded.count(v) == 0)
            return v;
    }
}

double PxRandom::float_(double min, double max, const std::vector<double>* excludes)
{
    if (min == 0 && max == 1 && excludes == nullptr)
        return nextUnit();
    if (min == max)
        return min;
    if (min > max)
    {
        // Swaps the bounds through their sum: 5 and 2 give s = 7, then max = 5 and min = 2.
        double s = min + max;
        max = s - max;
        min = s - max;
    }
    auto draw = [&] { return nextUnit() * (max - min) + min; };
    if (excludes == nullptr)
        return draw();
    // The free values of a float range cannot be counted beforehand as in int_, so the retries are
    // capped instead.
    for (int tries = 0; tries < kMaxFloatTries; ++tries)
    {
        double v = draw();
        bool hit = false;
        for (double e : *excludes)
            hit = hit || v == e;
        if (!hit)
            return v;
    }
    throw rt::Error("Every value between " + rt::toString(min) + " and " + rt::toString(max) +
                    " is excluded.");
}

// Box-Muller: two draws give two independent normal values. The sine half is kept for the next
// call, which draws nothing and applies its own mean and stdDev.
double PxRandom::floatNormal(double mean, double stdDev)
{
    if (_hasFloatNormalSpare)
    {
        _hasFloatNormalSpare = false;
        return _floatNormalRand2 * (stdDev * _floatNormalRho) + mean;
    }
    _hasFloatNormalSpare = true;
    double theta = nextUnit() * _twoPI;
    // The fraction is below 1, so the logarithm never receives 0.
    double rho = std::sqrt(-2 * std::log(1 - nextUnit()));
    _floatNormalRho = rho;
    _floatNormalRand1 = std::cos(theta);
    _floatNormalRand2 = std::sin(theta);
    return (stdDev * rho) * _floatNormalRand1 + mean;
}

bool PxRandom::bool_(double chance)
{
    // The draw lies strictly between 0 and 100, so a chance of 0 is never met and 100 is always
    // met.
    return float_(0, 100) < chance;
}

int32_t PxRandom::sign(double chance)
{
    return float_(0, 100) < chance ? 1 : -1;
}

int32_t PxRandom::weightedPick(const std::vector<double>& weights)
{
    double sum = 0;
    for (double w : weights)
        sum += w;
    double r = float_(0, sum);
    for (size_t i = 0; i < weights.size(); ++i)
    {
        if (weights[i] > r)
            return static_cast<int32_t>(i);
        r -= weights[i];
    }
    return 0;
}

int32_t PxRandom::color(std::optional<int32_t> min, std::optional<int32_t> max, std::optional<int32_t> alpha,
                        bool greyScale)
{
    // The unsigned shift keeps a set top bit from spreading when alpha is extracted.
    auto channel = [](std::optional<int32_t> c, int shift, int32_t fallback)
    { return c ? static_cast<int32_t>((static_cast<uint32_t>(*c) >> shift) & 0xFF) : fallback; };
    auto drawChannel = [&](int shift) { return int_(channel(min, shift, 0), channel(max, shift, 255)); };
    int32_t red = drawChannel(16);
    int32_t green, blue;
    if (greyScale && (min || max))
        green = blue = red;
    else
    {
        green = drawChannel(8);
        blue = drawChannel(0);
    }
    int32_t a = alpha ? *alpha : drawChannel(24);
    // Clamping keeps a given alpha such as 300 within its eight bits.
    auto bound = [](int32_t v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return static_cast<int32_t>(bound(a) << 24 | bound(red) << 16 | bound(green) << 8 | bound(blue));
}

} // namespace pxl
