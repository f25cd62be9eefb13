/*
 * Fills a bitmap from the embedded picture named by resourceName, ignoring the two size arguments
 * it is given.
 */
#include "pxl/system/debug/interaction/tools/GraphicTransformTool.h"

#include "pxl/system/debug/DebuggerIcons.h"

namespace pxl
{

GraphicTransformTool::GraphicTransformTool(int32_t, int32_t, bool transparent, uint32_t fillColor)
    : displaykit::BitmapData(Empty{}, transparent, fillColor)
{
    DebuggerIcons::decode(*this, resourceName);
}

} // namespace pxl
