/*
 * Checks the static cache that maps a key to a loaded image or sprite sheet. Lookups go by key
 * before a path is considered, and what gets loaded is also registered in the engine's bitmap
 * cache with flags that keep it when unused. Sheets add a frame collection under the same key,
 * whose parent is the cached graphic. The remaining tests cover a state switch and the keys that
 * preloading derives from file names.
 */
#include "quorlib/GraphicsCache.h"

#include "support/GameHarness.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"

#include <gtest/gtest.h>

using quorlib::GraphicsCache;

namespace
{

constexpr const char* POP = "assets/images/pop.png";
constexpr const char* SHEET = "assets/images/explosion.png";
constexpr const char* SHEET_XML = "assets/images/explosion.xml";

class GraphicsCacheTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // The cache is static and its keys win over paths, so an entry left by another test would
        // be returned in place of a fresh load. It is emptied before and after each test.
        GraphicsCache::reset();
        start();
    }
    void TearDown() override
    {
        GraphicsCache::reset();
        GameHarness::TearDown();
    }

    // Both flags matter: persist has to be set and destroyOnNoUse has to be off for a graphic to
    // count as permanent.
    static bool permanent(const pxl::PxGraphic& graphic)
    {
        return graphic.persist && !graphic.get_destroyOnNoUse();
    }
};

} // namespace

TEST_F(GraphicsCacheTest, AKeyLoadsItsImageOnceAsAPermanentUniqueGraphic)
{
    EXPECT_FALSE(GraphicsCache::initialized);
    // Even a lookup that finds nothing initialises the cache.
    EXPECT_EQ(GraphicsCache::getGraphic("pop"), nullptr);
    EXPECT_TRUE(GraphicsCache::initialized) << "the first call initialises";

    auto pop = GraphicsCache::loadGraphic("pop", POP);
    ASSERT_TRUE(pop);
    EXPECT_TRUE(permanent(*pop));
    EXPECT_TRUE(pop->unique);
    EXPECT_EQ(pxl::PxG::bitmap->get(pop->key), pop) << "registered in the engine's cache";
    // The key is already taken, so the new path is ignored and the first graphic comes back.
    EXPECT_EQ(GraphicsCache::loadGraphic("pop", "assets/images/other.png"), pop) << "the key decides";
    EXPECT_EQ(GraphicsCache::getGraphic("pop"), pop);

    // The same file under a second key gives a second graphic with its own bitmap, so changes to
    // one leave the other's pixels alone.
    auto again = GraphicsCache::loadGraphic("pop2", POP);
    ASSERT_TRUE(again);
    EXPECT_NE(again, pop);
    EXPECT_NE(again->bitmap, pop->bitmap) << "each key has its own copy";

    EXPECT_EQ(GraphicsCache::loadGraphic("none", "assets/images/none.png"), nullptr);
    EXPECT_EQ(GraphicsCache::getGraphic("none"), nullptr) << "nothing is stored for a missing image";

    auto other = GraphicsCache::loadGraphic("x", POP);
    // setGraphic replaces an existing entry and returns the graphic it was given.
    EXPECT_EQ(GraphicsCache::setGraphic("pop", other), other);
    EXPECT_EQ(GraphicsCache::getGraphic("pop"), other);
}

TEST_F(GraphicsCacheTest, ASheetSharesOneFrameCollectionAndParentUnderItsKey)
{
    auto graphic = GraphicsCache::loadGraphicFromAtlas("explosion", SHEET, SHEET_XML);
    ASSERT_TRUE(graphic);
    EXPECT_TRUE(permanent(*graphic));
    // The sheet is already cached, so this returns the collection tied to the graphic above
    // instead of building a second pair.
    auto frames = GraphicsCache::loadAtlasFrames("explosion", SHEET, SHEET_XML);
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->parent, graphic);
    EXPECT_EQ(graphic->get_atlasFrames(), frames);
    EXPECT_GT(frames->get_numFrames(), 0);

    // The `graphics` entry is looked up first, whichever loader made it.
    EXPECT_EQ(GraphicsCache::loadGraphic("explosion", POP), graphic);
    // The reverse case: "pop" already names a plain image, so asking for it as a sheet returns
    // that image and leaves the sheet's paths unused.
    auto pop = GraphicsCache::loadGraphic("pop", POP);
    EXPECT_EQ(GraphicsCache::loadGraphicFromAtlas("pop", SHEET, SHEET_XML), pop);

    // A missing image leaves no entry in either map, even though the XML path is the valid one
    // used above.
    EXPECT_EQ(GraphicsCache::loadGraphicFromAtlas("broken", "assets/images/none.png", SHEET_XML), nullptr);
    EXPECT_EQ(GraphicsCache::getGraphic("broken"), nullptr);
    EXPECT_EQ(GraphicsCache::frames.count("broken"), 0u);

    auto sprite = GraphicsCache::loadPxSpriteFromAtlas("explosion");
    EXPECT_EQ(sprite->get_frames(), frames);
    // An unknown key still yields a sprite, just one with null frames, so callers cannot detect a
    // miss by testing the sprite itself.
    EXPECT_EQ(GraphicsCache::loadPxSpriteFromAtlas("none")->get_frames(), nullptr);
}

TEST_F(GraphicsCacheTest, ItsGraphicsSurviveAStateSwitchUnused)
{
    auto pop = GraphicsCache::loadGraphic("pop", POP);
    auto sheet = GraphicsCache::loadGraphicFromAtlas("explosion", SHEET, SHEET_XML);
    ASSERT_TRUE(pop && sheet);
    // No sprite uses either graphic, so only their permanent flags keep them through the switch.
    // Two frames are run to let it take effect.
    pxl::PxG::switchState(rt::make<pxl::PxState>());
    frame(17);
    frame(17);
    for (const auto& graphic : {pop, sheet})
    {
        EXPECT_EQ(pxl::PxG::bitmap->get(graphic->key), graphic);
        EXPECT_TRUE(graphic->bitmap);
        // The key lookup alone would not reveal a graphic that was destroyed but still listed, so
        // its bitmap and frame collections are checked too.
        EXPECT_TRUE(graphic->frameCollections) << "not destroyed";
    }
    EXPECT_EQ(GraphicsCache::getGraphic("pop"), pop);
}

TEST_F(GraphicsCacheTest, PreloadKeysEachImageByTheNameBeforeItsFirstDot)
{
    GraphicsCache::preloadGraphics();
    // "assets/images/pop.png" is stored as "pop": the folder and everything from the first dot on
    // are dropped.
    for (const char* key : {"pop", "close_button", "explosion", "quor_logo"})
    {
        SCOPED_TRACE(key);
        auto graphic = GraphicsCache::getGraphic(key);
        ASSERT_TRUE(graphic);
        EXPECT_TRUE(permanent(*graphic));
    }
    // The extension must not become a key of its own.
    EXPECT_EQ(GraphicsCache::getGraphic("png"), nullptr);
    EXPECT_EQ(GraphicsCache::getGraphic("color-logo"), nullptr) << "only assets/images/";
}
