#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// Three bars rising to the right, 11 by 11. The size given to the constructor is not used: the picture's own
// is.
class GraphicStats : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicStats, rt::Object, "pxl.system.debug.GraphicStats")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicStats(int32_t width = 0, int32_t height = 0, bool transparent = true,
                 uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
