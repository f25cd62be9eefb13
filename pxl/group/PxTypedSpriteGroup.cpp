#include "pxl/group/PxTypedSpriteGroup.h"

namespace pxl
{

// The sprite group of plain sprites is compiled once, here.
template class PxTypedSpriteGroup<PxSprite>;

} // namespace pxl
