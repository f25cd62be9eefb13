/*
 * Hit testing for a sprite's own drawing, children excluded: bounds first, then the exact outline
 * if shapeFlag is set.
 */
#include "displaykit/display/Sprite.h"

#include "displaykit/render/CairoGraphics.h"

namespace displaykit
{

bool Sprite::hitTestContent(double localX, double localY, bool shapeFlag) const
{
    if (!graphics->bounds().contains(localX, localY))
        return false;
    return !shapeFlag || CairoGraphics::hitTest(*graphics, localX, localY);
}

} // namespace displaykit
