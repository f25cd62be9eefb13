#pragma once
#include "displaykit/Lib.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/graphics/PxGraphic.h"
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
    // Defaults a game sets for the objects it makes (starting a game in blitting snaps new objects to
    // whole pixels), so the next case sees the program's starting values whatever ran before it.
    pxl::PxObject::defaultPixelPerfectPosition = false;
    pxl::PxCamera::defaultZoom = 0;
    pxl::PxGraphic::defaultPersist = false;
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
