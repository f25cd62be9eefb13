#include "pxl/PxG.h"
#include "pxl/RegisterClasses.h"

namespace pxl
{

void PxG::boot()
{
    registerClasses();
    random = std::make_shared<PxRandom>();
    if (!signals)
        signals = std::make_shared<SignalFrontEnd>();
}

} // namespace pxl
