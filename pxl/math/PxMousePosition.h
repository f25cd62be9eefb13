#pragma once
#include <cstdint>
#include <functional>

namespace pxl
{

// The mouse position the math helpers aim at, in whole game pixels: world (x, y) and the position
// in the main camera's view (screenX, screenY).
struct PxMousePosition
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t screenX = 0;
    int32_t screenY = 0;

    // The engine's mouse installs its reader at start-up; without one the mouse sits at (0, 0).
    static inline std::function<PxMousePosition()> reader;
    static PxMousePosition read() { return reader ? reader() : PxMousePosition{}; }
};

} // namespace pxl
