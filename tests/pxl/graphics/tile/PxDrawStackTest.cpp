/*
 * Queues draws on a camera and checks how they batch. Quads and triangles join the last item of
 * the camera's linked draw stack when their settings agree; otherwise a new item follows it.
 * Rendering turns the items into canvas commands, which the tests read back to check order, blend
 * and shader values. Cleared items go to free lists that are static on the camera class and feed
 * later draws. The draw call counter is static too, so the fixture zeroes it before each test.
 */
#include "support/EngineFixture.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxStrip.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/graphics/tile/PxDrawQuadsItem.h"
#include "pxl/graphics/tile/PxDrawTrianglesItem.h"
#include "pxl/graphics/tile/PxGraphicsShader.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/PxBGSprite.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/geom/ColorTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace pxl;
using displaykit::BitmapData;
using displaykit::BlendMode;
using displaykit::GraphicsCommand;
using displaykit::Vector;

namespace
{

// A 160 by 120 camera drawing with tiles (no GL needed: the batches end as canvas commands).
class PxDrawStackTest : public testsupport::GameSizeTest
{
public:
    void SetUp() override
    {
        // The render flags are set before the camera is made. The blit test keeps the same order:
        // it switches the flags and then makes a camera of its own.
        GameSizeTest::SetUp();
        PxG::renderBlit = false;
        PxG::renderTile = true;
        // The counter is a static that rendering raises, and the tests compare it with absolute
        // numbers, so a count left by an earlier test would break them.
        PxDrawBaseItem::drawCalls = 0;
        camera = rt::make<PxCamera>(0, 0, 160, 120, 1);
        sheet = graphic(16, 16);
        other = graphic(8, 8);
    }

    void TearDown() override
    {
        // The stack's items hold the graphics: the camera lets them go before the graphics go.
        camera->destroy();
        sheet->destroy();
        other->destroy();
        GameSizeTest::TearDown();
    }

    // Makes a graphic filled with one opaque colour, 0xFF336699, which the blit test later looks
    // for in the camera's buffer.
    std::shared_ptr<PxGraphic> graphic(int32_t w, int32_t h)
    {
        return PxGraphic::fromBitmapData(BitmapData::create(w, h, true, 0xFF336699), true);
    }

    // Repeated calls for one graphic reach the same frame object, so a test that changes the
    // frame's rectangle or offset affects later draws of that graphic too.
    std::shared_ptr<PxFrame> frameOf(const std::shared_ptr<PxGraphic>& g)
    {
        return g->get_imageFrame()->get_frame();
    }

    // Queues one quad with an identity matrix. With only the graphic given, two calls agree in
    // every batch setting; each further argument changes one of them.
    void quad(const std::shared_ptr<PxGraphic>& g, const displaykit::ColorTransform* ct = nullptr,
              std::optional<BlendMode> blend = std::nullopt, bool smooth = false,
              const std::shared_ptr<PxGraphicsShader>& shader = nullptr)
    {
        camera->drawPixels(frameOf(g), nullptr, PxMatrix(), ct, blend, smooth, shader);
    }

    // Queues a single right triangle with corners (x0, 10), (x0 + 10, 10) and (x0, 20). Moving x0
    // alone decides whether it meets the 160 wide view: 10 lies inside, 500 misses it, and -10
    // ends exactly on the left edge.
    void strip(const std::shared_ptr<PxGraphic>& g, double x0 = 10, const Vector<int32_t>* colors = nullptr,
               std::optional<BlendMode> blend = std::nullopt)
    {
        Vector<double> v{x0, 10, x0 + 10, 10, x0, 20};
        Vector<int32_t> i{0, 1, 2};
        Vector<double> uv{0, 0, 1, 0, 0, 1};
        camera->drawTriangles(g, v, i, uv, colors, nullptr, blend);
    }

    // The kinds of the stack's items in draw order.
    std::vector<PxDrawItemType> kinds() const
    {
        // The stack is a singly linked list, so the walk starts at the head, the item queued
        // first, and follows next until it is null.
        std::vector<PxDrawItemType> out;
        for (auto item = camera->get_headOfDrawStack(); item; item = item->next)
            out.push_back(item->type);
        return out;
    }

    // The pointers refer to entries of the canvas's own command list, so use them before anything
    // more is drawn on that canvas.
    std::vector<const GraphicsCommand*> canvasCommands(GraphicsCommand::Op op) const
    {
        std::vector<const GraphicsCommand*> out;
        for (const auto& c : camera->canvas->graphics->commands())
            if (c.op == op)
                out.push_back(&c);
        return out;
    }

    // The values a drawing command gave the shader parameter of that name; {-1} when it gave none.
    static std::vector<double> shaderValue(const GraphicsCommand* c, const std::string& name)
    {
        for (const auto& p : c->shaderParameters)
            if (p.name == name)
                return p.value;
        // The -1 marker keeps a parameter that was not given apart from one given without values,
        // which comes back as an empty vector.
        return std::vector<double>{-1};
    }

    std::shared_ptr<PxCamera> camera;
    std::shared_ptr<PxGraphic> sheet;
    std::shared_ptr<PxGraphic> other;
};

TEST_F(PxDrawStackTest, DrawsOfOneGraphicAndSettingsMergeIntoOneItemAndOneDrawCall)
{
    // Each quad adds four rectangle numbers, six matrix numbers and four alphas, so two quads in
    // one item make 8, 12 and 8.
    quad(sheet);
    quad(sheet);
    ASSERT_EQ(kinds(), std::vector{PxDrawItemType::TILES});
    auto item = std::static_pointer_cast<PxDrawQuadsItem>(camera->get_headOfDrawStack());
    EXPECT_EQ(item->rects.length(), 8);
    EXPECT_EQ(item->transforms.length(), 12);
    EXPECT_EQ(item->alphas.size(), 8u);

    // Draw calls are counted while rendering, not while queuing, so the count is read after this
    // call.
    camera->render();
    EXPECT_EQ(PxDrawBaseItem::drawCalls, 1);
    auto quads = canvasCommands(GraphicsCommand::Op::DrawQuads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->rects.size(), 8u);
}

// Each case queues a plain quad and then one that differs from it in a single setting. If that
// setting were left out of the comparison, the two would merge and the stack would hold one item.
TEST_F(PxDrawStackTest, AnyDifferenceInTheBatchSettingsStartsANewItem)
{
    // The tint changes a multiplier only, while the second transform leaves the multipliers at 1
    // and sets one offset. Both kinds of change have to split a batch on their own.
    const displaykit::ColorTransform tint(0.5, 1, 1, 1);
    const displaykit::ColorTransform offsets(1, 1, 1, 1, 0, 0, 0, 10);
    struct Case
    {
        const char* name;
        // Receives the fixture as an argument so that lambdas without a capture can use its
        // helpers and graphics.
        std::function<void(PxDrawStackTest&)> second;
    };
    const std::vector<Case> cases = {
        {"graphic", [](PxDrawStackTest& t) { t.quad(t.other); }},
        {"colour", [&](PxDrawStackTest& t) { t.quad(t.sheet, &tint); }},
        {"offsets", [&](PxDrawStackTest& t) { t.quad(t.sheet, &offsets); }},
        {"blend", [](PxDrawStackTest& t) { t.quad(t.sheet, nullptr, BlendMode::ADD); }},
        {"smoothing", [](PxDrawStackTest& t) { t.quad(t.sheet, nullptr, std::nullopt, true); }},
        // The graphic's own shader given explicitly is still another shader object than null.
        {"shader",
         [](PxDrawStackTest& t) { t.quad(t.sheet, nullptr, std::nullopt, false, t.sheet->get_shader()); }},
    };
    for (const Case& c : cases)
    {
        // Without this the items of the previous case would still be linked in and the count of
        // two would be wrong.
        camera->clearDrawStack();
        quad(sheet);
        c.second(*this);
        EXPECT_EQ(kinds().size(), 2u) << c.name;
    }
}

// A draw is compared with the last item only. The third quad matches the first in every setting,
// but joining it would paint the quad below the triangles that were queued in between.
TEST_F(PxDrawStackTest, AnItemBetweenTwoDrawsOfOneGraphicKeepsThemApartAndInOrder)
{
    quad(sheet);
    strip(sheet);
    quad(sheet);
    EXPECT_EQ(kinds(),
              (std::vector{PxDrawItemType::TILES, PxDrawItemType::TRIANGLES, PxDrawItemType::TILES}));
    camera->render();
    EXPECT_EQ(PxDrawBaseItem::drawCalls, 3);
    // Other commands, such as blend overrides, can stand between the draws, so just the two
    // drawing operations are collected.
    std::vector<GraphicsCommand::Op> ops;
    for (const auto& c : camera->canvas->graphics->commands())
        if (c.op == GraphicsCommand::Op::DrawQuads || c.op == GraphicsCommand::Op::DrawTriangles)
            ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector{GraphicsCommand::Op::DrawQuads, GraphicsCommand::Op::DrawTriangles,
                                GraphicsCommand::Op::DrawQuads}));
}

// The canvas keeps a blend override until the next one, so every batch states its own; triangle
// batches always draw normally, whatever blend their strip asked for.
TEST_F(PxDrawStackTest, EachBatchDrawsWithItsOwnBlend)
{
    quad(sheet, nullptr, BlendMode::ADD);
    strip(sheet);
    strip(other, 10, nullptr, BlendMode::MULTIPLY);
    quad(sheet);
    camera->render();
    // Replays the canvas state: an override command replaces the current blend, and each drawing
    // command records the blend in force at that point. An empty value means no override.
    std::optional<BlendMode> current;
    std::vector<std::optional<BlendMode>> drawnWith;
    for (const auto& c : camera->canvas->graphics->commands())
        if (c.op == GraphicsCommand::Op::OverrideBlend)
            current = c.blend;
        else if (c.op == GraphicsCommand::Op::DrawQuads || c.op == GraphicsCommand::Op::DrawTriangles)
            drawnWith.push_back(current);
    // The second entry shows that the ADD of the first batch is lifted again, and the third that
    // the strip's MULTIPLY never reaches the canvas.
    EXPECT_EQ(drawnWith, (std::vector<std::optional<BlendMode>>{BlendMode::ADD, std::nullopt, std::nullopt,
                                                                std::nullopt}));
}

TEST_F(PxDrawStackTest, ClearingReturnsEveryItemAndTheNextFrameReusesThemOldestFirst)
{
    // Gives tiles, triangles, tiles, so the first and the last item belong to the same free list
    // and their order in it can be checked.
    quad(sheet);
    strip(sheet);
    quad(other);
    // Both items are taken before clearing, which unlinks them; afterwards the second one could
    // not be reached from the first.
    const auto first = camera->get_headOfDrawStack();
    const auto last = first->next->next;
    camera->clearDrawStack();
    EXPECT_EQ(camera->get_headOfDrawStack(), nullptr);
    EXPECT_EQ(camera->get_currentDrawItem(), nullptr);
    // There is one free list per kind of item. The oldest tile item is at its head, so it is the
    // next one handed out.
    EXPECT_EQ(PxCamera::_storageTilesHead, first);
    ASSERT_NE(PxCamera::_storageTrianglesHead, nullptr);
    // Reset: no graphic, links or quads left.
    EXPECT_EQ(first->graphics, nullptr);
    EXPECT_EQ(PxCamera::_storageTilesHead->rects.length(), 0);

    // The first draw takes the head of the free list and the second, with another graphic, needs a
    // new item and takes the one after it.
    quad(other);
    EXPECT_EQ(camera->get_headOfDrawStack(), first);
    quad(sheet);
    EXPECT_EQ(camera->get_currentDrawItem(), last);
    // Two tile items were returned and two taken. The null also relies on the list holding no
    // items left over from elsewhere.
    EXPECT_EQ(PxCamera::_storageTilesHead, nullptr);

    // A camera that drew nothing leaves the free lists as they are.
    auto idle = rt::make<PxCamera>(0, 0, 160, 120, 1);
    idle->clearDrawStack();
    EXPECT_EQ(PxCamera::_storageTilesHead, nullptr);
}

TEST_F(PxDrawStackTest, EmptyItemsAndItemsOfDestroyedGraphicsDrawNothing)
{
    // Starting a batch links an item before it has content, so rendering has to pass over items
    // that hold no quads or triangles.
    camera->startQuadBatch(sheet, false);
    camera->startTrianglesBatch(sheet);
    strip(sheet, 500); // entirely outside the view: culled
    camera->render();
    EXPECT_EQ(PxDrawBaseItem::drawCalls, 0);

    camera->clearDrawStack();
    quad(other);
    // The graphic goes after its quad was queued, so the item is still on the stack and is skipped
    // when rendering. The teardown destroys this graphic a second time, which it has to bear.
    other->destroy();
    camera->render();
    EXPECT_EQ(PxDrawBaseItem::drawCalls, 0);
    EXPECT_TRUE(canvasCommands(GraphicsCommand::Op::DrawQuads).empty());
}

TEST_F(PxDrawStackTest, OnlyItemsWithAColourChangeCarryColourArrays)
{
    // An alpha multiplier alone is no colour change: 0.5 goes into the alphas, once for each of
    // the quad's four entries, and the item keeps no multiplier array.
    const displaykit::ColorTransform alphaOnly(1, 1, 1, 0.5);
    quad(sheet, &alphaOnly);
    auto plain = std::static_pointer_cast<PxDrawQuadsItem>(camera->get_currentDrawItem());
    EXPECT_FALSE(plain->colored);
    EXPECT_FALSE(plain->colorMultipliers.has_value());
    EXPECT_EQ(plain->alphas, std::vector<double>(4, 0.5));

    const displaykit::ColorTransform tint(0.5, 0.25, 1, 1, 10, 20, 30, 40);
    quad(sheet, &tint);
    auto tinted = std::static_pointer_cast<PxDrawQuadsItem>(camera->get_currentDrawItem());
    EXPECT_TRUE(tinted->colored);
    EXPECT_TRUE(tinted->hasColorOffsets);
    ASSERT_TRUE(tinted->colorMultipliers.has_value());
    // The first four entries belong to one corner, in the order red, green, blue, alpha; the
    // offsets below follow the same order.
    EXPECT_EQ(std::vector<double>(tinted->colorMultipliers->begin(), tinted->colorMultipliers->begin() + 4),
              (std::vector<double>{0.5, 0.25, 1, 1}));
    EXPECT_EQ(std::vector<double>(tinted->colorOffsets->begin(), tinted->colorOffsets->begin() + 4),
              (std::vector<double>{10, 20, 30, 40}));

    // Both items use the graphic's shader: each drawQuads keeps its own values.
    camera->render();
    auto quads = canvasCommands(GraphicsCommand::Op::DrawQuads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(shaderValue(quads[0], "hasColorTransform"), std::vector<double>{0});
    EXPECT_EQ(shaderValue(quads[0], "alpha"), std::vector<double>(4, 0.5));
    EXPECT_EQ(shaderValue(quads[1], "hasColorTransform"), std::vector<double>{1});
    // The tint's alpha multiplier is 1, so the alphas stay at 1.0. Its alpha offset of 40 travels
    // with the colour offsets instead.
    EXPECT_EQ(shaderValue(quads[1], "alpha"), std::vector<double>(4, 1.0));
    EXPECT_EQ(shaderValue(quads[1], "hasTransform"), std::vector<double>{1});
}

TEST_F(PxDrawStackTest, ABatchThatChangesNothingSamplesItsBitmapUnchanged)
{
    // Opaque quads without a colour change: the shader is told to sample as is and gets no alphas.
    quad(sheet, nullptr);
    const displaykit::ColorTransform alphaOnly(1, 1, 1, 0.5);
    // A second batch with nothing but a lower alpha shows the other side: it still needs the
    // transform although its colours are unchanged.
    quad(other, &alphaOnly);
    camera->render();
    auto quads = canvasCommands(GraphicsCommand::Op::DrawQuads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(shaderValue(quads[0], "hasTransform"), std::vector<double>{0});
    EXPECT_EQ(shaderValue(quads[0], "hasColorTransform"), std::vector<double>{0});
    // Empty means the parameter was given without values. Had it not been given at all, the helper
    // would return -1 and this check would fail.
    EXPECT_TRUE(shaderValue(quads[0], "alpha").empty());
    EXPECT_EQ(shaderValue(quads[1], "hasTransform"), std::vector<double>{1});
    EXPECT_EQ(shaderValue(quads[1], "alpha"), std::vector<double>(4, 0.5));
}

TEST_F(PxDrawStackTest, CopyPixelsPlacesTheFrameAtTheDestinationPlusItsOffset)
{
    auto frame = frameOf(sheet);
    // Changes the graphic's own frame. It needs no restoring, since each test gets a new sheet.
    frame->offset->set(2, 3);
    camera->copyPixels(frame, nullptr, nullptr, displaykit::Point(10, 20));
    auto item = std::static_pointer_cast<PxDrawQuadsItem>(camera->get_currentDrawItem());
    // The last two numbers are the position: 10 + 2 = 12 and 20 + 3 = 23. The four before them are
    // the unscaled, unturned part of the matrix.
    EXPECT_EQ(item->transforms.data(), (std::vector<double>{1, 0, 0, 1, 12, 23}));
    EXPECT_EQ(item->rects.data(), (std::vector<double>{0, 0, 16, 16}));
}

TEST_F(PxDrawStackTest, TrianglesAreCulledAgainstTheViewAndIndexTheirOwnVertices)
{
    strip(sheet, 10);
    strip(sheet, 20);
    auto item = camera->get_currentDrawItem();
    ASSERT_EQ(kinds(), std::vector{PxDrawItemType::TRIANGLES});
    auto tri = std::static_pointer_cast<PxDrawTrianglesItem>(item);
    // Both strips pass the indices 0, 1, 2. The second finds three vertices in the item already,
    // so its indices are moved up to 3, 4, 5.
    EXPECT_EQ(tri->indices.data(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(tri->get_numVertices(), 6);
    EXPECT_EQ(tri->get_numTriangles(), 2);

    // Right edge exactly at x = 0 only touches the view: culled, nothing added.
    strip(sheet, -10);
    // Still two strips of three points, each with an x and a y: 2 * 3 * 2 = 12. A culled strip
    // must leave no vertices, indices or texture coordinates behind, or later indices would point
    // at the wrong vertices.
    EXPECT_EQ(tri->vertices.length(), 12);
    EXPECT_EQ(tri->indices.length(), 6);
    EXPECT_EQ(tri->uvtData.length(), 12);

    // A blend mode does not split triangles; colours do.
    strip(sheet, 30, nullptr, BlendMode::ADD);
    EXPECT_EQ(kinds().size(), 1u);
    // One colour per vertex, with all bits set, which is opaque white. Passing colours is what
    // makes the item coloured, whatever their values are.
    const Vector<int32_t> colors{-1, -1, -1};
    strip(sheet, 40, &colors);
    EXPECT_EQ(kinds().size(), 2u);
    EXPECT_TRUE(std::static_pointer_cast<PxDrawTrianglesItem>(camera->get_currentDrawItem())->colored);
    // An empty list counts as no colours, so this strip cannot join the coloured item before it
    // and starts a third.
    const Vector<int32_t> none;
    strip(sheet, 50, &none);
    EXPECT_EQ(kinds().size(), 3u);
}

TEST_F(PxDrawStackTest, TriangleItemsTakeAFrameAsTwoTriangles)
{
    auto g = graphic(40, 40);
    auto frame = frameOf(g);
    // Narrows the frame to 10 by 20 inside the 40 by 40 graphic, so the vertices below show that
    // the frame's size is used and not the bitmap's.
    frame->frame->set(0, 0, 10, 20);
    auto item = camera->startTrianglesBatch(g, false, true);
    item->addQuad(*frame, PxMatrix());
    EXPECT_EQ(item->vertices.data(), (std::vector<double>{0, 0, 10, 0, 10, 20, 0, 20}));
    // Four corners are shared by two triangles that meet along the diagonal from corner 0 to
    // corner 2.
    EXPECT_EQ(item->indices.data(), (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(item->colors.data(), (std::vector<int32_t>(4, -1)));
    // Four vertices are present by now, so the second quad's indices start at 4.
    item->addQuad(*frame, PxMatrix(1, 0, 0, 1, 5, 5));
    EXPECT_EQ(std::vector<int32_t>(item->indices.begin() + 6, item->indices.end()),
              (std::vector<int32_t>{4, 5, 6, 6, 7, 4}));
}

TEST_F(PxDrawStackTest, ABackgroundSpriteStretchesItsPixelOverEachVisibleCamera)
{
    auto bg = rt::make<PxBGSprite>();
    auto hidden = rt::make<PxCamera>(0, 0, 160, 120, 1);
    hidden->set_visible(false);
    bg->set_cameras(std::make_shared<PxCameraList>(PxCameraList{camera, hidden}));
    bg->draw();
    auto item = std::static_pointer_cast<PxDrawQuadsItem>(camera->get_currentDrawItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rects.data(), (std::vector<double>{0, 0, 1, 1}));
    // The bitmap is a single pixel, so the scale equals the camera's size: 160 across and 120
    // down.
    EXPECT_EQ(item->transforms.data(), (std::vector<double>{160, 0, 0, 120, 0, 0}));
    EXPECT_EQ(hidden->get_headOfDrawStack(), nullptr);

    // Two background sprites must not end up with one shared graphic, or a change to one pixel
    // would show in both.
    auto second = rt::make<PxBGSprite>();
    EXPECT_NE(bg->get_graphic()->key, second->get_graphic()->key);
}

TEST_F(PxDrawStackTest, AStripDrawsOnlyWhileVisibleAndNotFullyTransparent)
{
    auto s = rt::make<PxStrip>(5, 0);
    s->set_cameras(std::make_shared<PxCameraList>(PxCameraList{camera}));
    s->set_pixels(BitmapData::create(4, 4, true, 0xFFFFFFFF));
    s->vertices = {0, 0, 4, 0, 0, 4};
    s->indices = {0, 1, 2};
    s->uvtData = {0, 0, 1, 0, 0, 1};
    // At alpha 0 nothing is queued at all, so the stack stays empty rather than holding an
    // invisible item.
    s->set_alpha(0);
    s->draw();
    EXPECT_EQ(camera->get_headOfDrawStack(), nullptr);
    s->set_alpha(0.5);
    s->draw();
    auto item = std::static_pointer_cast<PxDrawTrianglesItem>(camera->get_currentDrawItem());
    ASSERT_NE(item, nullptr);
    // The strip's x of 5 is added to each vertex: 0 becomes 5 and 4 becomes 9. Its y is 0, so the
    // heights stay as they were.
    EXPECT_EQ(item->vertices.data(), (std::vector<double>{5, 0, 9, 0, 5, 4}));
}

// Blitting: triangles that miss the view leave no vertices behind and draw nothing.
TEST_F(PxDrawStackTest, BlitTrianglesOutsideTheViewDrawNothing)
{
    PxG::renderBlit = true;
    PxG::renderTile = false;
    auto blit = rt::make<PxCamera>(0, 0, 160, 120, 1);
    // Opaque black as a background lets the pixel checks tell drawn from untouched pixels.
    blit->buffer->fillRect(blit->buffer->rect(), 0xFF000000);
    Vector<double> v{170, 0, 180, 0, 170, 10};
    Vector<int32_t> i{0, 1, 2};
    Vector<double> uv{0, 0, 1, 0, 0, 1};
    blit->drawTriangles(sheet, v, i, uv);
    // This vertex list is a static of the camera class that shows what the latest call kept. The
    // triangle starts at x = 170, past the 160 wide view.
    EXPECT_EQ(PxCamera::drawVertices.length(), 0);
    Vector<double> inside{0, 0, 16, 0, 0, 16};
    blit->drawTriangles(sheet, inside, i, uv);
    EXPECT_EQ(PxCamera::drawVertices.length(), 6);
    EXPECT_EQ(blit->buffer->getPixel32(1, 1), 0xFF336699u);
    // The slanted edge runs along x + y = 16. Pixel (1, 1) lies inside it and takes the sheet's
    // colour; (15, 15) lies beyond it and stays black.
    EXPECT_EQ(blit->buffer->getPixel32(15, 15), 0xFF000000u);
}

} // namespace

// A batch stays on whole pixels while every quad is its frame's whole texels moved by whole pixels and
// scaled by whole numbers, without turn or skew; one quad off them takes the whole batch off.
TEST_F(PxDrawStackTest, ABatchIsOnWholePixelsOnlyWhileEveryQuadIs)
{
    const double nan = std::nan("");
    struct Case
    {
        const char* name;
        PxMatrix matrix;
        bool whole;
    };
    // The far values guard the conversion to integers: -4294967296 is a multiple of 2^32 and would
    // wrap to 0 in 32 bits, and -0.0000001 would be cut to 0, so both would look whole if
    // converted before being checked.
    const Case cases[] = {
        {"moved", PxMatrix(1, 0, 0, 1, 12, -7), true},
        {"scaled and mirrored", PxMatrix(-3, 0, 0, 2, 40, 0), true},
        {"near the range's end", PxMatrix(1, 0, 0, 1, 999999999, -999999999), true},
        {"past the range", PxMatrix(1, 0, 0, 1, 1e9, 0), false},
        {"past an int32", PxMatrix(1, 0, 0, 1, 0, -4294967296.0), false},
        {"between pixels", PxMatrix(1, 0, 0, 1, 0.5, 0), false},
        {"just below a pixel", PxMatrix(1, 0, 0, 1, -0.0000001, 0), false},
        {"a fraction of a scale", PxMatrix(1.5, 0, 0, 1, 0, 0), false},
        {"turned", PxMatrix(0, 1, -1, 0, 0, 0), false},
        {"squashed flat", PxMatrix(0, 0, 0, 1, 0, 0), false},
        {"not a number", PxMatrix(1, 0, 0, 1, nan, 0), false},
        {"infinite", PxMatrix(1, 0, 0, 1, 0, INFINITY), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->clearDrawStack();
        // The quad under test sits between two whole ones. The last one shows that a later whole
        // quad does not switch the flag back on.
        camera->drawPixels(frameOf(sheet), nullptr, PxMatrix(2, 0, 0, 2, 4, 4));
        camera->drawPixels(frameOf(sheet), nullptr, c.matrix);
        camera->drawPixels(frameOf(sheet), nullptr, PxMatrix());
        auto item = std::static_pointer_cast<PxDrawQuadsItem>(camera->get_headOfDrawStack());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->wholePixels, c.whole);
    }
    // The frame's own rectangle counts as well.
    camera->clearDrawStack();
    PxFrame& frame = *frameOf(sheet);
    // The width is put back before the check. The flag was settled when the quad was added, so
    // restoring the frame does not alter it.
    const double width = frame.frame->width;
    frame.frame->width = 7.25;
    camera->drawPixels(frameOf(sheet), nullptr, PxMatrix());
    frame.frame->width = width;
    EXPECT_FALSE(std::static_pointer_cast<PxDrawQuadsItem>(camera->get_headOfDrawStack())->wholePixels);
}
