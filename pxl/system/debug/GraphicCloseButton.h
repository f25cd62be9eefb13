#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// The X of a window's close button, 8 by 8. The size given to the constructor is not used: the picture's own
// is.
class GraphicCloseButton : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicCloseButton, rt::Object, "pxl.system.debug.GraphicCloseButton")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicCloseButton(int32_t width = 0, int32_t height = 0, bool transparent = true,
                       uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
