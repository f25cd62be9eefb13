#pragma once

namespace pxl
{

// The arrangements of the debugging overlay's windows.
enum class PxDebuggerLayout
{
    STANDARD,
    MICRO,
    BIG,
    TOP,
    LEFT,
    RIGHT,
};

} // namespace pxl
