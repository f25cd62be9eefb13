/*
 * Starts as an empty bitmap, then takes size and pixels from the picture resourceName names.
 */
#include "pxl/system/debug/GraphicLog.h"

#include "pxl/system/debug/DebuggerIcons.h"

namespace pxl
{

GraphicLog::GraphicLog(int32_t, int32_t, bool transparent, uint32_t fillColor)
    : displaykit::BitmapData(Empty{}, transparent, fillColor)
{
    DebuggerIcons::decode(*this, resourceName);
}

} // namespace pxl
