#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// A tilted eraser block, 11 by 11. The size given to the constructor is not used: the picture's own is.
class GraphicEraserTool : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicEraserTool, rt::Object, "pxl.system.debug.interaction.tools._Eraser.GraphicEraserTool")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicEraserTool(int32_t width = 0, int32_t height = 0, bool transparent = true,
                      uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
