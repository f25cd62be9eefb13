#pragma once
#include "pxl/group/PxTypedGroup.h"

namespace pxl
{

// A group of any basic objects.
using PxGroup = PxTypedGroup<PxBasic>;

} // namespace pxl
