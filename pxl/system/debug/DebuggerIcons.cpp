/*
 * Links the debugger's icon classes to the bitmaps embedded in the program. init derives a
 * resource name from each listed class's full name and stores it in that class; decode later takes
 * such a name, finds the embedded bytes and decodes them into a bitmap. The names must therefore
 * match those under which the resources were embedded.
 */
#include "pxl/system/debug/DebuggerIcons.h"

#include "displaykit/display/BitmapData.h"
#include "hostkit/EmbeddedAssets.h"
#include "pxl/system/debug/GraphicArrowLeft.h"
#include "pxl/system/debug/GraphicArrowRight.h"
#include "pxl/system/debug/GraphicBitmapLog.h"
#include "pxl/system/debug/GraphicCloseButton.h"
#include "pxl/system/debug/GraphicConsole.h"
#include "pxl/system/debug/GraphicDrawDebug.h"
#include "pxl/system/debug/GraphicInteractive.h"
#include "pxl/system/debug/GraphicLog.h"
#include "pxl/system/debug/GraphicPxl.h"
#include "pxl/system/debug/GraphicStats.h"
#include "pxl/system/debug/GraphicWatch.h"
#include "pxl/system/debug/GraphicWindowHandle.h"
#include "pxl/system/debug/interaction/tools/GraphicCursorCross.h"
#include "pxl/system/debug/interaction/tools/GraphicEraserTool.h"
#include "pxl/system/debug/interaction/tools/GraphicMoverTool.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorDefault.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorRotate.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleX.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleXY.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleY.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformTool.h"
#include "pxl/system/debug/stats/GraphicMaximizeButton.h"
#include "pxl/system/debug/stats/GraphicMinimizeButton.h"
#include "runtime/StaticProperty.h"

#include <algorithm>
#include <cstddef>

namespace pxl
{

namespace
{

// Assigns the name first, then defines it as a static string property of the runtime class,
// passing the address of the same C++ static, so both refer to one variable.
template <typename Icon> void set()
{
    Icon::resourceName = DebuggerIcons::resourceNameOf(Icon::RT_CLASS_NAME);
    rt::defineStaticString(rt::classOf<Icon>(), "resourceName", &Icon::resourceName);
}

} // namespace

// An icon class has to be listed here, with its header included above, to get its name from this
// function; one left out keeps whatever resourceName it started with.
void DebuggerIcons::init()
{
    set<GraphicArrowLeft>();
    set<GraphicArrowRight>();
    set<GraphicBitmapLog>();
    set<GraphicCloseButton>();
    set<GraphicConsole>();
    set<GraphicInteractive>();
    set<GraphicLog>();
    set<GraphicStats>();
    set<GraphicWatch>();
    set<GraphicDrawDebug>();
    set<GraphicPxl>();
    set<GraphicWindowHandle>();
    set<GraphicMaximizeButton>();
    set<GraphicMinimizeButton>();
    set<GraphicCursorCross>();
    set<GraphicEraserTool>();
    set<GraphicMoverTool>();
    set<GraphicTransformTool>();
    set<GraphicTransformCursorDefault>();
    set<GraphicTransformCursorRotate>();
    set<GraphicTransformCursorScaleX>();
    set<GraphicTransformCursorScaleXY>();
    set<GraphicTransformCursorScaleY>();
}

// Puts the prefix before the class name and turns its dots into underscores:
// "pxl.system.debug.GraphicLog" gives "__ASSET__:bitmap_pxl_system_debug_GraphicLog". A name
// without dots is appended unchanged.
std::string DebuggerIcons::resourceNameOf(std::string_view fullClassName)
{
    constexpr std::string_view prefix = "__ASSET__:bitmap_";
    std::string name(prefix);
    name += fullClassName;
    // Starts behind the prefix, so only the class name part is ever rewritten.
    std::replace(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), '.', '_');
    return name;
}

// When no resource has that name the bitmap is left as it was and the caller gets no sign of it,
// since nothing is returned or thrown here.
void DebuggerIcons::decode(displaykit::BitmapData& bitmap, const std::string& resourceName)
{
    if (const hostkit::EmbeddedAsset* asset = hostkit::findEmbeddedResource(resourceName))
        bitmap.decodeImage(asset->bytes());
}

} // namespace pxl
