#include "pxl/PxG.h"

#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Make.h"

namespace pxl
{

void PxG::boot()
{
    random = std::make_shared<PxRandom>();
    bitmap = rt::make<BitmapFrontEnd>();
    if (!signals)
        signals = std::make_shared<SignalFrontEnd>();
}

} // namespace pxl
