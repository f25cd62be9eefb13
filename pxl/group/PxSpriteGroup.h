#pragma once
#include "pxl/group/PxTypedSpriteGroup.h"

namespace pxl
{

// A sprite group of any sprites.
using PxSpriteGroup = PxTypedSpriteGroup<PxSprite>;

} // namespace pxl
