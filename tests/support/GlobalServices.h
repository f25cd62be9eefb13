#pragma once
#include "displaykit/Lib.h"
#include "pxl/PxG.h"
#include "runtime/Random.h"

#include <cstdint>

namespace testsupport
{

// Every process-wide service back to how the program starts: the engine's statics (PxG and what
// hangs off it: cameras, global managers, default camera list) and the platform's (top container,
// clock, launcher, assets, mixer), and the runtime's random source. Free of the test framework, so
// the benchmarks that drive the game share it.
inline void resetGlobalServices()
{
    pxl::PxG::shutdown();
    displaykit::Lib::resetServices();
    rt::setRandomSource(nullptr);
}

// Every random draw of the runtime (the engine's seed among them) from one seeded sequence, so a run
// that plays the game takes the same course each time.
inline void seedRandomSource(uint64_t seed)
{
    rt::setRandomSource(
        [state = seed]() mutable
        {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            return double(state >> 11) / double(1ull << 53);
        });
}

} // namespace testsupport
