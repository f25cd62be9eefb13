#pragma once
#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"

#include <cstdint>
#include <string>

namespace pxl
{

// A paint brush, tip at the bottom left, 11 by 11. The size given to the constructor is not used: the
// picture's own is.
class GraphicBitmapLog : public displaykit::BitmapData, public rt::Object
{
    RT_CLASS(GraphicBitmapLog, rt::Object, "pxl.system.debug.GraphicBitmapLog")

    // The embedded picture's name; set at boot (DebuggerIcons::init).
    static inline std::string resourceName;

    GraphicBitmapLog(int32_t width = 0, int32_t height = 0, bool transparent = true,
                     uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace pxl
