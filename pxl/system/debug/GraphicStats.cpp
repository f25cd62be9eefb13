/*
 * Starts empty and is filled by decode, so resourceName must be set before an icon is made.
 */
#include "pxl/system/debug/GraphicStats.h"

#include "pxl/system/debug/DebuggerIcons.h"

namespace pxl
{

GraphicStats::GraphicStats(int32_t, int32_t, bool transparent, uint32_t fillColor)
    : displaykit::BitmapData(Empty{}, transparent, fillColor)
{
    DebuggerIcons::decode(*this, resourceName);
}

} // namespace pxl
