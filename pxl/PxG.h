#pragma once
#include "pxl/math/PxRandom.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"

#include <memory>

namespace pxl
{

class BitmapFrontEnd;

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
    // The graphics cache; made by boot.
    static inline std::shared_ptr<BitmapFrontEnd> bitmap;
    static inline bool renderTile = false; // graphics: stand-in until the render method is chosen at start
    static inline bool renderBlit = true;  // graphics: stand-in until the render method is chosen at start

    // Builds the statics that need no game. The program entry calls it before anything else.
    static void boot();
};

} // namespace pxl
