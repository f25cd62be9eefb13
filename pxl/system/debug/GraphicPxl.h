#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// The engine's logo in colour, 12 by 12. The size given to the constructor is not used: the picture's own is.
class GraphicPxl : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicPxl, rt::Object, "pxl.system.debug._PxDebugger.GraphicPxl")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicPxl(int32_t width = 0, int32_t height = 0, bool transparent = true,
               uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
