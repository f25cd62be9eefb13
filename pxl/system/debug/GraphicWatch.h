#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// A magnifying glass, 11 by 11. The size given to the constructor is not used: the picture's own is.
class GraphicWatch : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicWatch, rt::Object, "pxl.system.debug.GraphicWatch")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicWatch(int32_t width = 0, int32_t height = 0, bool transparent = true,
                 uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
