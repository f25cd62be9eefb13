/*
 * Resolves bitmaps, classes, paths and null to cache keys and pixel data, then checks the version
 * text with and without a commit hash.
 */
#include "pxl/system/PxAssets.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/system/GraphicVirtualInput.h"
#include "pxl/system/PxVersion.h"
#include "pxl/system/VirtualInputData.h"

#include <gtest/gtest.h>

using namespace pxl;
using displaykit::BitmapData;

TEST(PxAssets, ResolveSourcesAndKeys)
{
    auto bitmap = BitmapData::create(2, 2);
    const BitmapClass cls = BitmapClass::of<GraphicVirtualInput>();
    EXPECT_EQ(PxAssets::resolveKey(bitmap, std::string("k")), "k");
    // A bitmap has no name to derive a key from, so without an explicit key there is none; a path
    // serves as its own key.
    EXPECT_EQ(PxAssets::resolveKey(bitmap), std::nullopt);
    EXPECT_EQ(PxAssets::resolveKey("assets/images/skull.png"), "assets/images/skull.png");
    EXPECT_EQ(PxAssets::resolveKey(cls), "pxl.system._PxAssets.GraphicVirtualInput");
    EXPECT_EQ(PxAssets::resolveKey(nullptr), std::nullopt);

    EXPECT_EQ(PxAssets::resolveBitmapData(bitmap), bitmap);
    EXPECT_EQ(PxAssets::resolveBitmapData(cls)->width(), 399);
    EXPECT_EQ(PxAssets::resolveBitmapData("assets/images/skull.png")->width(), 8);
    // A missing file gives null and no exception, so callers must check the result.
    EXPECT_EQ(PxAssets::resolveBitmapData("assets/images/none.png"), nullptr);
    EXPECT_EQ(PxAssets::getBitmapData("none"), nullptr);
    EXPECT_EQ(VirtualInputData().toString().size(), 206u);
}

TEST(PxVersion, Text)
{
    PxVersion version(4, 8, 1);
    EXPECT_EQ(version.toString(), "Pxl 4.8.1");
    PxVersion::sha = "0123456789";
    // Seven characters of the hash are shown: 0123456789 becomes 0123456.
    EXPECT_EQ(version.toString(), "Pxl 4.8.1@0123456");
    // The hash is static, so leaving it set would change the version text for later tests in this
    // process.
    PxVersion::sha.clear();
}
