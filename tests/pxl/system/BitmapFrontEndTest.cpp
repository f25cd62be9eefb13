/*
 * Tests the cache that stores graphics by key: how keys are made, which graphics each clearing
 * pass keeps, and how the different sources are added. The tests fill it with small bitmaps under
 * chosen keys and look those keys up again after a pass. Three properties decide whether a graphic
 * stays: its persist flag, its use count and destroyOnNoUse. A graphic that leaves the cache has
 * its bitmap disposed, so a pointer kept from before still exists but can no longer be drawn from.
 */
#include "pxl/system/frontEnds/BitmapFrontEnd.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "support/GraphicCache.h"

#include <gtest/gtest.h>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

class BitmapFrontEndTest : public testsupport::GraphicCacheTest
{
protected:
    std::shared_ptr<PxGraphic> cached(const std::string& key)
    {
        return PxGraphic::fromBitmapData(BitmapData::create(2, 2), false, key);
    }
};

TEST_F(BitmapFrontEndTest, UniqueKeys)
{
    // Asking for a key does not reserve it; it is taken once a graphic is cached under it.
    EXPECT_EQ(cache().getUniqueKey(), "pixels");
    EXPECT_EQ(cache()._lastUniqueKeyIndex, 0);
    cached("pixels");
    EXPECT_EQ(cache().getUniqueKey(), "pixels1");
    cached("pixels1");
    EXPECT_EQ(cache().getUniqueKey(), "pixels2");
    cached("text");
    // The counter is shared by all base names: it stood at 2 after "pixels2", so "text" continues
    // with 3 although "text1" is free.
    EXPECT_EQ(cache().getUniqueKey("text"), "text3");

    cache()._lastUniqueKeyIndex = 0;
    cached("a");
    cached("a1");
    EXPECT_EQ(cache().getUniqueKey("a"), "a2");

    EXPECT_EQ(cache().generateKey("assets/x.png", std::nullopt), "assets/x.png");
    EXPECT_EQ(cache().generateKey("assets/x.png", "mine"), "mine");
    cached("mine");
    // With the unique flag even a chosen key gets a number when it is taken. The counter stood at
    // 2 after "a2", hence 3.
    EXPECT_EQ(cache().generateKey("assets/x.png", "mine", true), "mine3");
    EXPECT_EQ(cache().generateKey(std::nullopt, std::nullopt), "pixels4");
}

TEST_F(BitmapFrontEndTest, LayoutKeys)
{
    PxRect region(0, 0, 64, 32);
    PxPoint size(16, 16), spacing(0.5, 1), border(1, 1);
    EXPECT_EQ(cache().getKeyWithSpacesAndBorders("k", nullptr, nullptr, nullptr, &region),
              "k_Region:0_0_64_32");
    EXPECT_EQ(cache().getKeyWithSpacesAndBorders("tiles", &size, &spacing, &border),
              "tiles_FrameSize:16_16_Spaces:0.5_1_Border:1_1");
    // The region is the last argument but comes first in the key, and parts passed as null are
    // left out.
    EXPECT_EQ(cache().getKeyWithSpacesAndBorders("k", &size, nullptr, nullptr, &region),
              "k_Region:0_0_64_32_FrameSize:16_16");
}

// The keep rules of the clearing passes.
TEST_F(BitmapFrontEndTest, ClearingKeepRules)
{
    auto setUp = [&]
    {
        // Every pass below removes graphics, so each starts again from the same four.
        cache().reset();
        auto keep = cached("persist");
        keep->persist = true;
        cached("used")->set_useCount(2);
        cached("unused");
        cached("kept")->set_destroyOnNoUse(false);
    };
    setUp();
    // Held so that the bitmap can still be examined after the cache has dropped the graphic.
    auto kept = cache().get("kept");
    cache().clearCache();
    EXPECT_NE(cache().get("persist"), nullptr);
    EXPECT_NE(cache().get("used"), nullptr);
    EXPECT_EQ(cache().get("unused"), nullptr);
    EXPECT_EQ(cache().get("kept"), nullptr);
    EXPECT_TRUE(kept->bitmap->disposed());

    setUp();
    // Unlike clearCache, this pass respects destroyOnNoUse, so "kept" stays although nobody uses
    // it.
    cache().clearUnused();
    EXPECT_NE(cache().get("persist"), nullptr);
    EXPECT_NE(cache().get("used"), nullptr);
    EXPECT_EQ(cache().get("unused"), nullptr);
    EXPECT_NE(cache().get("kept"), nullptr);

    setUp();
    cache().removeIfNoUse(cache().get("used"));
    // Its use count is 0, so the persist flag alone saves it.
    cache().removeIfNoUse(cache().get("persist"));
    EXPECT_NE(cache().get("used"), nullptr);
    EXPECT_NE(cache().get("persist"), nullptr);

    displaykit::Assets::cache.setBitmapData("persist", BitmapData::create(1, 1));
    // reset ignores every keep rule and also drops the bitmap of the same key from the asset
    // cache.
    cache().reset();
    EXPECT_TRUE(cache()._cache->empty());
    EXPECT_FALSE(displaykit::Assets::cache.hasBitmapData("persist"));
}

// A graphic in use survives state switches; once its last user lets go it leaves the cache.
TEST_F(BitmapFrontEndTest, UseCountThroughStateSwitches)
{
    auto g = PxGraphic::fromAssetKey("assets/images/skull.png");
    g->set_useCount(g->get_useCount() + 1);
    cache().clearCache();
    EXPECT_EQ(cache().get("assets/images/skull.png"), g);
    // Reaching 0 removes the graphic right in the setter, without waiting for another clearing
    // pass.
    g->set_useCount(g->get_useCount() - 1);
    EXPECT_EQ(cache().get("assets/images/skull.png"), nullptr);
    EXPECT_TRUE(g->bitmap->disposed());
    // g is still held here, so the new graphic cannot share its address and the comparison is
    // meaningful.
    EXPECT_NE(PxGraphic::fromAssetKey("assets/images/skull.png"), g);
}

TEST_F(BitmapFrontEndTest, AddDispatchesBySource)
{
    EXPECT_EQ(cache().add(nullptr), nullptr);
    // An unknown asset id gives null rather than an error.
    EXPECT_EQ(cache().add("assets/images/none.png"), nullptr);
    auto fromId = cache().add("assets/images/skull.png");
    EXPECT_EQ(fromId->key, "assets/images/skull.png");
    EXPECT_EQ(cache().add(fromId), fromId);
    auto bitmap = BitmapData::create(3, 3);
    auto fromBitmap = cache().add(bitmap);
    // A bitmap added without a key gets a generated one, which can be found again from the
    // bitmap's address.
    EXPECT_EQ(cache().findKeyForBitmap(bitmap.get()), fromBitmap->key);
    // The key holds the size and the colour as a signed 32-bit number, so 0xFFFFFFFF reads -1.
    EXPECT_EQ(cache().create(4, 4, 0xFFFFFFFF)->key, "4x4:-1");
}

} // namespace
