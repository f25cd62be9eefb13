#pragma once

namespace pxl
{

// How the engine draws, chosen once at start from the window's graphics context.
enum class PxRenderMethod
{
    DRAW_TILES = 0, // through the hardware context: quads batched per camera
    BLITTING = 1,   // software drawing into one bitmap per camera
};

} // namespace pxl
