/*
 * Checks how a graphic gets its cache key, when callers share one, and what survives when it is
 * destroyed. The factories enter graphics in a shared cache, and the tests then look them up
 * through cache() or call the factory again to see whether the same object comes back. Use count,
 * persist and destroyOnNoUse together steer removal, which also disposes the bitmap unless another
 * graphic still shows it. Colours appear in keys as signed 32-bit decimals, so 0xFFFF0000 is
 * written as -65536.
 */
#include "pxl/graphics/PxGraphic.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Make.h"
#include "support/GraphicCache.h"
#include "support/PooledObjects.h"

#include <gtest/gtest.h>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

class PxGraphicTest : public testsupport::GraphicCacheTest
{
};

TEST_F(PxGraphicTest, PersistArgumentAndNullBitmap)
{
    EXPECT_FALSE(PxGraphic("a", nullptr).persist);
    EXPECT_FALSE(PxGraphic("a", nullptr, false).persist);
    EXPECT_TRUE(PxGraphic("a", nullptr, true).persist);

    auto bitmap = BitmapData::create(4, 3);
    PxGraphic g("g", bitmap);
    // Setting a null bitmap is ignored: the old bitmap and its 4x3 size stay.
    g.set_bitmap(nullptr);
    EXPECT_EQ(g.bitmap, bitmap);
    EXPECT_EQ(g.width, 4);
    EXPECT_EQ(g.height, 3);
}

// Use count, persist and destroyOnNoUse decide when a cached graphic leaves the cache.
TEST_F(PxGraphicTest, UseCountLifeCycle)
{
    struct Case
    {
        bool persist, destroyOnNoUse;
        int32_t count;
        bool removed;
    };
    // The graphic goes when persist is off, destroyOnNoUse is on and the count is zero or below,
    // so -1 counts as unused too. Each of the last three rows breaks one of these conditions, and
    // the graphic stays.
    const Case cases[] = {{false, true, 0, true},
                          {false, true, -1, true},
                          {true, true, 0, false},
                          {false, false, 0, false},
                          {false, true, 1, false}};
    for (const Case& c : cases)
    {
        auto g = PxGraphic::fromRectangle(4, 4, 0xFF00FF00);
        g->persist = c.persist;
        g->set_useCount(1);
        auto bitmap = g->bitmap;
        if (!c.destroyOnNoUse)
            g->set_destroyOnNoUse(false);
        g->set_useCount(c.count);
        EXPECT_EQ(g->get_useCount(), c.count);
        EXPECT_EQ(cache().get("4x4:-16711936") == nullptr, c.removed)
            << c.persist << c.destroyOnNoUse << c.count;
        EXPECT_EQ(bitmap->disposed(), c.removed);
        // Without the reset, a graphic that stayed would be returned by fromRectangle for the same
        // key, and the next case would start with its flags and count.
        cache().reset();
    }
}

TEST_F(PxGraphicTest, DestroyOnNoUseRemovesOnlyCachedUnusedGraphics)
{
    auto cached = PxGraphic::fromRectangle(2, 2, 0xFFFFFFFF);
    cached->set_destroyOnNoUse(false);
    EXPECT_NE(cache().get("2x2:-1"), nullptr);
    // The count was never raised, so switching the flag back on removes the graphic at once,
    // without waiting for a change of count.
    cached->set_destroyOnNoUse(true);
    EXPECT_EQ(cache().get("2x2:-1"), nullptr);
    EXPECT_TRUE(cached->bitmap->disposed());

    auto loose = PxGraphic::fromBitmapData(BitmapData::create(2, 2), false, std::nullopt, false);
    EXPECT_FALSE(loose->key.has_value());
    // With no key and no cache entry, switching the flag leaves the bitmap intact; setting the
    // count to 0 is what disposes it.
    loose->set_destroyOnNoUse(true);
    EXPECT_FALSE(loose->bitmap->disposed());
    loose->set_useCount(0);
    EXPECT_TRUE(loose->bitmap->disposed());
}

TEST_F(PxGraphicTest, RegistryByTypeAndDestroyKeepsCollections)
{
    auto g = PxGraphic::fromRectangle(8, 8, 0xFF000000);
    // This is a reference to the graphic's own list, so the size of 2 read further down shows that
    // the constructor registers each collection. The one made without a type joins neither the "a"
    // list nor the "b" list.
    auto& users = g->getFramesCollections(PxFrameCollectionType::USER("a"));
    EXPECT_TRUE(users.empty());
    auto a = rt::make<PxFramesCollection>(g, PxFrameCollectionType::USER("a"));
    auto a2 = rt::make<PxFramesCollection>(g, PxFrameCollectionType::USER("a"));
    auto b = rt::make<PxFramesCollection>(g, PxFrameCollectionType::USER("b"));
    rt::make<PxFramesCollection>(g, std::nullopt);
    EXPECT_EQ(users.size(), 2u);
    EXPECT_EQ(g->getFramesCollections(PxFrameCollectionType::USER("b")).size(), 1u);

    auto bitmap = g->bitmap;
    g->destroy();
    EXPECT_EQ(a->parent, g);
    // destroy clears the key and disposes the pixels but keeps the bitmap pointer and the sizes,
    // so collections that still point here can read them.
    EXPECT_EQ(g->bitmap, bitmap);
    EXPECT_TRUE(bitmap->disposed());
    EXPECT_EQ(g->width, 8);
    EXPECT_FALSE(g->key.has_value());
}

// A collection outlives its destroyed graphic for as long as something draws from it; when the
// last holder lets go, every pooled object its frames, its border and its tile layout took is back.
TEST_F(PxGraphicTest, CollectionsOfADestroyedGraphicGiveBackTheirObjectsWithTheirLastHolder)
{
    const testsupport::PooledObjectsCheck before;
    auto g = PxGraphic::fromRectangle(16, 8, 0xFF000000);
    auto tiles = PxTileFrames::fromGraphic(g, PxPoint::get(8, 8));
    ASSERT_TRUE(tiles);
    PxPoint border(1, 1);
    auto bordered = tiles->addTileBorder(&border);
    std::shared_ptr<PxFrame> drawn = bordered->getByIndex(1);
    auto image = g->get_imageFrame();
    std::weak_ptr<PxFramesCollection> gone = image;
    image.reset();
    tiles.reset();
    bordered.reset();

    g->destroy();
    g.reset();
    EXPECT_TRUE(gone.expired());
    // The frame a sprite still holds is whole: its graphic, rectangle and sizes.
    ASSERT_TRUE(drawn->parent);
    ASSERT_TRUE(drawn->frame && drawn->sourceSize && drawn->offset);
    // Tile 1 starts at x 8; the border of 1 moves it to 9 and comes off both sides, so the width
    // of 8 becomes 6.
    EXPECT_EQ(drawn->frame->x, 9);
    EXPECT_EQ(drawn->frame->width, 6);
    EXPECT_EQ(drawn->sourceSize->get_x(), 6);
    EXPECT_NE(testsupport::PooledOut::now(), before.before());

    drawn.reset();
    before.expectBack("after the last holder of the frames let go");
}

TEST_F(PxGraphicTest, FactoryKeys)
{
    EXPECT_EQ(PxGraphic::fromRectangle(16, 16, 0xFFFF0000)->key, "16x16:-65536");
    EXPECT_EQ(PxGraphic::fromRectangle(16, 16, 0xFFFF0000), cache().get("16x16:-65536"));
    auto uniqueRect = PxGraphic::fromRectangle(16, 16, 0xFFFF0000, true);
    // The trailing 1 is a counter that makes the key unique and not part of the colour: -65536
    // followed by 1.
    EXPECT_EQ(uniqueRect->key, "16x16:-655361");
    EXPECT_FALSE(uniqueRect->unique);

    auto tiles = PxGraphic::fromRectangle(64, 64, 0xFF0000FF, false, std::string("tiles"));
    auto frame = rt::make<PxFrame>(tiles);
    frame->set_frame(PxRect::get(0, 16, 16, 16));
    frame->sourceSize->set(16, 16);
    frame->cacheFrameMatrix();
    // An unnamed frame is keyed by its rectangle after the parent's key; once it has a name, the
    // name takes that place.
    EXPECT_EQ(PxGraphic::fromFrame(frame)->key, "tiles:(x: 0 | y: 16 | w: 16 | h: 16)");
    frame->name = "walk0";
    auto walk = PxGraphic::fromFrame(frame);
    EXPECT_EQ(walk->key, "tiles:walk0");
    EXPECT_EQ(walk->get_imageFrame()->get_frame()->name, "walk0");
    EXPECT_EQ(walk->width, 16);
}

TEST_F(PxGraphicTest, FromBitmapDataAndFromGraphic)
{
    auto bitmap = BitmapData::create(4, 4);
    auto g = PxGraphic::fromBitmapData(bitmap);
    EXPECT_EQ(g->key, "pixels");
    // The same bitmap finds the graphic already cached for it. A unique graphic gets another
    // bitmap and a counter after the base key, and the next one takes 2 because 1 is in use.
    EXPECT_EQ(PxGraphic::fromBitmapData(bitmap), g);
    auto copy = PxGraphic::fromBitmapData(bitmap, true);
    EXPECT_EQ(copy->key, "pixels1");
    EXPECT_NE(copy->bitmap, bitmap);
    EXPECT_TRUE(copy->unique);
    EXPECT_EQ(PxGraphic::fromGraphic(g), g);
    auto copy2 = PxGraphic::fromGraphic(g, true);
    EXPECT_EQ(copy2->key, "pixels2");
    EXPECT_NE(copy2->bitmap, bitmap);
}

// Two keys for one bitmap: each graphic keeps its pixels until the last of them goes.
TEST_F(PxGraphicTest, TwoKeysForOneBitmapDoNotDisposeEachOther)
{
    auto bitmap = BitmapData::create(4, 4);
    auto first = PxGraphic::fromBitmapData(bitmap, false, std::string("k"));
    auto second = PxGraphic::fromBitmapData(bitmap, false, std::string("k2"));
    ASSERT_NE(first, second);
    EXPECT_EQ(second->bitmap, bitmap);
    cache().removeByKey("k");
    EXPECT_FALSE(bitmap->disposed());
    EXPECT_EQ(second->bitmap->width(), 4);
    cache().removeByKey("k2");
    EXPECT_TRUE(bitmap->disposed());
}

TEST_F(PxGraphicTest, AssetGraphicsLoadOnceAndReload)
{
    const std::string id = "assets/images/skull.png";
    auto g = PxGraphic::fromAssetKey(id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->key, id);
    EXPECT_EQ(g->assetsKey, id);
    EXPECT_EQ(PxGraphic::fromAssetKey(id), g);
    auto u = PxGraphic::fromAssetKey(id, true);
    EXPECT_EQ(u->key, id + "1");
    EXPECT_TRUE(u->unique);
    EXPECT_EQ(PxGraphic::fromAssetKey("assets/images/none.png"), nullptr);
    auto loose = PxGraphic::fromAssetKey(id, false, std::nullopt, false);
    EXPECT_FALSE(loose->key.has_value());
    EXPECT_FALSE(loose->assetsKey.has_value());

    auto before = g->bitmap;
    // A reload swaps the bitmap under the same graphic, so a bitmap pointer saved earlier no
    // longer matches it.
    g->onAssetsReload();
    EXPECT_NE(g->bitmap, before);
    EXPECT_EQ(g->width, 8);
}

TEST_F(PxGraphicTest, EmptyFrame)
{
    auto g = PxGraphic::fromRectangle(4, 4, 0);
    auto frame = g->getEmptyFrame(PxPoint::weak(10, 20));
    EXPECT_EQ(frame->type, PxFrameType::EMPTY);
    EXPECT_EQ(frame->sourceSize->get_x(), 10);
    // The size asked for is kept as the source size, while the rectangle itself has no width.
    EXPECT_EQ(frame->frame->width, 0);
}

} // namespace
