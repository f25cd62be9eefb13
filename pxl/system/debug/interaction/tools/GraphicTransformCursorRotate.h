#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// A circular arrow, the transform tool's rotate cursor, 10 by 10. The size given to the constructor is not
// used: the picture's own is.
class GraphicTransformCursorRotate : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicTransformCursorRotate, rt::Object,
             "pxl.system.debug.interaction.tools._Transform.GraphicTransformCursorRotate")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicTransformCursorRotate(int32_t width = 0, int32_t height = 0, bool transparent = true,
                                 uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
