/*
 * Hit testing for shapes: the cheap bounds check comes first, the exact drawn outline only when
 * shapeFlag asks.
 */
#include "displaykit/display/Shape.h"

#include "displaykit/render/CairoGraphics.h"

namespace displaykit
{

bool Shape::hitTestContent(double localX, double localY, bool shapeFlag) const
{
    if (!graphics->bounds().contains(localX, localY))
        return false;
    return !shapeFlag || CairoGraphics::hitTest(*graphics, localX, localY);
}

} // namespace displaykit
