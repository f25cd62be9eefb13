/*
 * Clears a draw item's ties to its graphic and to other items, and counts one draw call each time
 * the base render is reached.
 */
#include "pxl/graphics/tile/PxDrawBaseItem.h"

#include "pxl/graphics/PxGraphic.h"

namespace pxl
{

void PxDrawBaseItem::reset()
{
    graphics = nullptr;
    antialiasing = false;
    nextTyped = nullptr;
    next = nullptr;
}

void PxDrawBaseItem::dispose()
{
    graphics = nullptr;
    next = nullptr;
    nextTyped = nullptr;
}

void PxDrawBaseItem::render(PxCamera&)
{
    drawCalls++;
}

void PxDrawBaseItem::addQuad(const PxFrame&, const PxMatrix&, const displaykit::ColorTransform*) {}

} // namespace pxl
