#pragma once
#include <functional>

namespace rt
{

// The runtime's random source: doubles in [0, 1), seeded once per run from the clock and the
// process id. Tests replace it with a source of their own.
double random();

using RandomSource = std::function<double()>;
// Replaces the source and returns the previous one; an empty function restores the default.
RandomSource setRandomSource(RandomSource source);

} // namespace rt
