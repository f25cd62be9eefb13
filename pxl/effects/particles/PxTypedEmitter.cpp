#include "pxl/effects/particles/PxTypedEmitter.h"

namespace pxl
{

// The emitter of plain particles is compiled once, here.
template class PxTypedEmitter<PxParticle>;

} // namespace pxl
