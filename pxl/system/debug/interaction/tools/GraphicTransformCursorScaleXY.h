#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// A diagonal double arrow, the transform tool's two-way scale cursor, 10 by 10. The size given to the
// constructor is not used: the picture's own is.
class GraphicTransformCursorScaleXY : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicTransformCursorScaleXY, rt::Object,
             "pxl.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleXY")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicTransformCursorScaleXY(int32_t width = 0, int32_t height = 0, bool transparent = true,
                                  uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
