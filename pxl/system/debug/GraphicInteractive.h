#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// A slanted wand, the title icon of the tools window, 11 by 11. The size given to the constructor is not
// used: the picture's own is.
class GraphicInteractive : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicInteractive, rt::Object, "pxl.system.debug.GraphicInteractive")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicInteractive(int32_t width = 0, int32_t height = 0, bool transparent = true,
                       uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
