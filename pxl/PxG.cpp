#include "pxl/PxG.h"

namespace pxl
{

void PxG::boot()
{
    random = std::make_shared<PxRandom>();
}

} // namespace pxl
