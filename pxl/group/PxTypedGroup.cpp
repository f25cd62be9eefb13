#include "pxl/group/PxTypedGroup.h"

namespace pxl
{

// The plain group is used everywhere; it is compiled once, here.
template class PxTypedGroup<PxBasic>;

} // namespace pxl
