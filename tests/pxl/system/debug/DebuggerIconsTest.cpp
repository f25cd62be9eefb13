/*
 * Checks the debugger's embedded icon bitmaps from three sides: as classes found by name at run
 * time, as PNG resources stored in the program, and as C++ types built directly. The link between
 * them is the static resourceName, which a constructor reads to find its picture and which can be
 * changed at run time. A test that changes it leaves the new value in shared static state until
 * the services are reset and the engine is booted again.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/system/debug/DebuggerIcons.h"
#include "pxl/system/debug/GraphicCloseButton.h"
#include "pxl/system/debug/interaction/tools/GraphicCursorCross.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorDefault.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleXY.h"

#include "hostkit/EmbeddedAssets.h"
#include "runtime/StaticProperty.h"

#include <gtest/gtest.h>

#include <string>

using namespace pxl;

namespace
{

class DebuggerIconsTest : public testsupport::EngineTest
{
};

struct IconCase
{
    // The name as the run-time class registry knows it, with dots between packages; the resource
    // name is derived from this same string.
    const char* className;
    // Width and height in pixels, since the icons are square; the test compares both against this
    // one number.
    int32_t size;
};

// A segment that starts with an underscore, such as _Window, belongs to the class name and must be
// kept, because both the class lookup and the resource name depend on it.
const IconCase kIcons[] = {
    {"pxl.system.debug.GraphicArrowLeft", 11},
    {"pxl.system.debug.GraphicArrowRight", 11},
    {"pxl.system.debug.GraphicBitmapLog", 11},
    {"pxl.system.debug.GraphicCloseButton", 8},
    {"pxl.system.debug.GraphicConsole", 11},
    {"pxl.system.debug.GraphicInteractive", 11},
    {"pxl.system.debug.GraphicLog", 11},
    {"pxl.system.debug.GraphicStats", 11},
    {"pxl.system.debug.GraphicWatch", 11},
    {"pxl.system.debug._PxDebugger.GraphicDrawDebug", 11},
    {"pxl.system.debug._PxDebugger.GraphicPxl", 12},
    {"pxl.system.debug._Window.GraphicWindowHandle", 10},
    {"pxl.system.debug.stats._Stats.GraphicMaximizeButton", 10},
    {"pxl.system.debug.stats._Stats.GraphicMinimizeButton", 10},
    {"pxl.system.debug.interaction.tools.GraphicCursorCross", 11},
    {"pxl.system.debug.interaction.tools._Eraser.GraphicEraserTool", 11},
    {"pxl.system.debug.interaction.tools._Mover.GraphicMoverTool", 11},
    {"pxl.system.debug.interaction.tools._Transform.GraphicTransformTool", 11},
    {"pxl.system.debug.interaction.tools._Transform.GraphicTransformCursorDefault", 11},
    {"pxl.system.debug.interaction.tools._Transform.GraphicTransformCursorRotate", 10},
    {"pxl.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleX", 10},
    {"pxl.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleXY", 10},
    {"pxl.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleY", 10},
};

TEST_F(DebuggerIconsTest, EachIconIsAClassMadeFromItsEmbeddedPicture)
{
    for (const IconCase& icon : kIcons)
    {
        // All icons share one loop, so the trace adds the class name to a failure message, which
        // would otherwise not tell which icon broke.
        SCOPED_TRACE(icon.className);
        // The lookup works from the string alone. An ASSERT that fails here leaves the whole test,
        // so the icons after it are not checked in that run.
        rt::Class cls = rt::findClass(icon.className);
        ASSERT_NE(cls, nullptr);
        ASSERT_TRUE(cls->createAtXY);
        // The size asked for is never the size given.
        std::shared_ptr<rt::Object> made = cls->createAtXY(40, 40);
        // The factory returns a plain object pointer, so the cast also proves that the class is a
        // bitmap before its size is read.
        auto* bitmap = dynamic_cast<displaykit::BitmapData*>(made.get());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width(), icon.size);
        EXPECT_EQ(bitmap->height(), icon.size);
        EXPECT_TRUE(bitmap->transparent());

        // Reads the static through the class handle, the way by-name code sees it, and compares it
        // with the name computed from the class name.
        const rt::PropertyValue name = rt::getStaticProperty(cls, "resourceName");
        ASSERT_TRUE(name.isString());
        EXPECT_EQ(name.asString(), DebuggerIcons::resourceNameOf(icon.className));
        // An embedded PNG of 8-bit RGBA pixels, not interlaced, outside the manifest.
        const hostkit::EmbeddedAsset* png = hostkit::findEmbeddedResource(name.asString());
        ASSERT_NE(png, nullptr);
        const std::string_view bytes = png->bytes();
        // The highest byte read below is at index 28, so this size check has to come first and has
        // to stop the test.
        ASSERT_GT(bytes.size(), 29u);
        // A PNG starts with an 8-byte signature and a 4-byte chunk length, so the type of the
        // first chunk is at bytes 12 to 15. Its data starts at 16: width and height take 8 bytes,
        // then come bit depth at 24, colour type at 25 and interlacing at 28.
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(int(bytes[24]), 8);
        EXPECT_EQ(int(bytes[25]), 6);
        EXPECT_EQ(int(bytes[28]), 0);
        EXPECT_EQ(hostkit::findEmbeddedAsset(name.asString()), nullptr);
    }
}

TEST_F(DebuggerIconsTest, ResourceNamesFollowTheClassNames)
{
    EXPECT_EQ(GraphicCloseButton::resourceName, "__ASSET__:bitmap_pxl_system_debug_GraphicCloseButton");
    const std::string scaleXY =
        "__ASSET__:bitmap_pxl_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleXY";
    EXPECT_EQ(GraphicTransformCursorScaleXY::resourceName, scaleXY);
    EXPECT_EQ(scaleXY.size(), 92u);
    // Dots turn into underscores and existing underscores stay, so "debug._Window" becomes
    // "debug__Window" with two of them.
    EXPECT_EQ(DebuggerIcons::resourceNameOf("pxl.system.debug._Window.GraphicWindowHandle"),
              "__ASSET__:bitmap_pxl_system_debug__Window_GraphicWindowHandle");
}

TEST_F(DebuggerIconsTest, ResourceNameIsWritableByNameAndBootRestoresIt)
{
    rt::Class cls = rt::classOf<GraphicCloseButton>();
    const rt::PropertyValue handle =
        rt::PropertyValue::string("__ASSET__:bitmap_pxl_system_debug__Window_GraphicWindowHandle");
    // A value of the wrong type is refused and reported by the false result.
    EXPECT_FALSE(rt::setStaticProperty(cls, "resourceName", rt::PropertyValue::number(1)));
    ASSERT_TRUE(rt::setStaticProperty(cls, "resourceName", handle));
    // The name is read at construction: the close button now loads the 10-pixel handle picture in
    // place of its own 8-pixel one.
    EXPECT_EQ(GraphicCloseButton().width(), 10);
    GraphicCloseButton::resourceName = "nothing by this name";
    EXPECT_EQ(GraphicCloseButton().width(), 0); // left empty, no failure
    EXPECT_TRUE(rt::getStaticProperty(cls, "noSuchStatic").isNull());

    testsupport::resetGlobalServices();
    PxG::boot();
    EXPECT_EQ(GraphicCloseButton(0, 0).width(), 8);
}

TEST_F(DebuggerIconsTest, TheTransformToolsDefaultCursorIsThePointersCross)
{
    GraphicCursorCross cross;
    GraphicTransformCursorDefault transformDefault;
    ASSERT_EQ(cross.width(), transformDefault.width());
    for (int32_t y = 0; y < cross.height(); ++y)
        for (int32_t x = 0; x < cross.width(); ++x)
            ASSERT_EQ(cross.getPixel32(x, y), transformDefault.getPixel32(x, y)) << x << "," << y;
}

} // namespace
