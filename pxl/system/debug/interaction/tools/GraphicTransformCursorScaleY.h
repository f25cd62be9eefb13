#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// A vertical double arrow, the transform tool's height cursor, 10 by 10. The size given to the constructor is
// not used: the picture's own is.
class GraphicTransformCursorScaleY : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicTransformCursorScaleY, rt::Object,
             "pxl.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleY")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicTransformCursorScaleY(int32_t width = 0, int32_t height = 0, bool transparent = true,
                                 uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
