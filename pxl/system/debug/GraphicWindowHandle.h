#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// The resize grip of a window: translucent diagonal stripes, 10 by 10. The size given to the constructor is
// not used: the picture's own is.
class GraphicWindowHandle : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicWindowHandle, rt::Object, "pxl.system.debug._Window.GraphicWindowHandle")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicWindowHandle(int32_t width = 0, int32_t height = 0, bool transparent = true,
                        uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
