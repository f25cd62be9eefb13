#pragma once
#include "pxl/math/PxRandom.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"

#include <cstdint>
#include <memory>

namespace pxl
{

class PxCamera;

// Stand-in: only the statics the object tree uses exist yet; the settings, front ends and global
// operations come with the global access point itself.
class PxG
{
public:
    PxG() = delete;

    // Shared random generator; made by boot.
    static inline std::shared_ptr<PxRandom> random;
    // The game-wide life-cycle signals; made by the first boot and kept for the whole run, so
    // services that listen to them never see the signals replaced.
    static inline std::shared_ptr<SignalFrontEnd> signals;

    static inline std::shared_ptr<PxCamera> camera; // objects stand-in: main camera
    static inline int32_t width = 0;                // objects stand-in: game width
    static inline int32_t height = 0;               // objects stand-in: game height
    static inline PxRect* worldBounds = nullptr;    // objects stand-in: made by boot
    static inline int32_t worldDivisions = 6;       // objects stand-in: quad-tree divisions

    // Builds the statics that need no game. The program entry calls it before anything else.
    static void boot();
};

} // namespace pxl
