#include "pxl/PxG.h"

namespace pxl
{

void PxG::boot()
{
    random = std::make_shared<PxRandom>();
    if (!signals)
        signals = std::make_shared<SignalFrontEnd>();
    if (!worldBounds)
        worldBounds = PxRect::get(); // objects stand-in
}

} // namespace pxl
