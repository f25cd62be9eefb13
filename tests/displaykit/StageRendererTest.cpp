/*
 * Checks when software drawing may skip work without changing the picture. A tracker tells whether
 * a stage differs from the frame it last saw, a stage renderer shows a frame in its window only
 * when something changed, and the background fill is left out under a bitmap that hides it. The
 * tracker and the fill are driven by tables of cases, each run on a freshly built stage, because
 * every call to changed stores the state that the next call compares with. Pixels are compared
 * with a full software render, or between two targets that started with different contents.
 */
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/Shape.h"
#include "displaykit/display/SoftwareStageRenderer.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/FrameChanges.h"
#include "displaykit/render/SoftwareRenderer.h"
#include "hostkit/Window.h"

#include <gtest/gtest.h>

#include <functional>

using namespace displaykit;

namespace
{
// A small stage with a bitmap, a vector drawing with a bitmap fill and a shader fill, a masked
// sprite and a scroll rectangle: every kind of input drawing reads.
struct Scene
{
    // The size matches the 40 × 30 passed to the tracker and given to the window, so tests that
    // use this scene start with no size difference.
    std::shared_ptr<Stage> stage = Stage::create(40, 30, 0x204060);
    std::shared_ptr<BitmapData> pixels = BitmapData::create(4, 4, true, 0xFFFF0000);
    std::shared_ptr<BitmapData> fillBitmap = BitmapData::create(2, 2, true, 0xFF00FF00);
    std::shared_ptr<GraphicsShader> shader = std::make_shared<GraphicsShader>();
    // The bitmap the shader quads were recorded with; the shader reads another one afterwards.
    std::shared_ptr<BitmapData> quadInput = BitmapData::create(2, 2, true, 0xFF0000FF);
    std::shared_ptr<Bitmap> bitmap = Bitmap::create(pixels);
    std::shared_ptr<Shape> shape = Shape::create();
    std::shared_ptr<Sprite> group = Sprite::create();
    std::shared_ptr<Shape> mask = Shape::create();
    std::shared_ptr<Shape> inner = Shape::create();

    Scene()
    {
        stage->scaleMode = StageScaleMode::NO_SCALE;
        // The order of adding counts: bitmap becomes child 0 and shape child 1, so the "child
        // order" case, which moves bitmap to index 1, really swaps two objects.
        stage->addChild(bitmap);
        shape->graphics->beginBitmapFill(fillBitmap);
        shape->graphics->drawRect(0, 0, 6, 6);
        // The input is set before drawQuads and replaced after it. The "recorded shader input"
        // case edits quadInput and expects a redraw, although the shader itself points at another
        // bitmap by then.
        shader->bitmap.input = quadInput;
        shape->graphics->beginShaderFill(shader);
        shape->graphics->drawQuads({0, 0, 2, 2});
        shader->bitmap.input = BitmapData::create(2, 2, true, 0);
        stage->addChild(shape);
        inner->graphics->beginFill(0xFFFFFF);
        inner->graphics->drawRect(0, 0, 10, 10);
        group->addChild(inner);
        mask->graphics->beginFill(0);
        mask->graphics->drawCircle(5, 5, 4);
        stage->addChild(mask);
        // With the mask on group and not on inner, the "mask moved" case changes how group looks
        // without touching group or its child.
        group->mask = mask;
        group->scrollRect = Rectangle(0, 0, 8, 8);
        stage->addChild(group);
    }
};
} // namespace

// What a game does every frame, redrawing a picture or a drawing with what it held, is no change;
// anything that draws differently is one.
TEST(FrameChanges, SeesEveryChangeThatDrawingReadsAndNothingElse)
{
    struct Case
    {
        const char* what;
        std::function<void(Scene&)> change;
        // What changed must return right after the edit. This is broader than a difference in
        // pixels: swapping in another bitmap of the same size and colour is expected to count as
        // well.
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, false},
        {"name", [](Scene& s) { s.shape->name = "renamed"; }, false},
        {"position", [](Scene& s) { s.bitmap->x = 1; }, true},
        {"rotation", [](Scene& s) { s.inner->rotation = 10; }, true},
        {"alpha", [](Scene& s) { s.group->alpha = 0.5; }, true},
        {"colour", [](Scene& s) { s.shape->colorTransform.redOffset = 3; }, true},
        {"blend", [](Scene& s) { s.bitmap->blendMode = BlendMode::ADD; }, true},
        {"visible", [](Scene& s) { s.inner->visible = false; }, true},
        {"scroll", [](Scene& s) { s.group->scrollRect = Rectangle(1, 0, 8, 8); }, true},
        {"render target", [](Scene& s) { s.inner->renderTarget = Rectangle(0, 0, 8, 8); }, true},
        {"mask moved", [](Scene& s) { s.mask->x = 2; }, true},
        {"mask removed", [](Scene& s) { s.group->mask = nullptr; }, true},
        {"bitmap pixels", [](Scene& s) { s.pixels->setPixel32(0, 0, 0); }, true},
        {"bitmap refilled alike", [](Scene& s) { s.pixels->fillRect(s.pixels->rect(), 0xFFFF0000); }, false},
        {"bitmap drawn over and restored",
         [](Scene& s)
         {
             // Both fills fall between two calls to changed, so the green is never part of a
             // frame. To answer false the tracker has to compare what the bitmap holds at the end,
             // not the fact that it was written to.
             s.pixels->fillRect(s.pixels->rect(), 0xFF00FF00);
             s.pixels->fillRect(s.pixels->rect(), 0xFFFF0000);
         },
         false},
        {"bitmap swapped",
         [](Scene& s) { s.bitmap->bitmapData = BitmapData::create(4, 4, true, 0xFFFF0000); }, true},
        {"fill bitmap", [](Scene& s) { s.fillBitmap->setPixel32(1, 1, 0); }, true},
        {"recorded shader input", [](Scene& s) { s.quadInput->setPixel32(1, 1, 0); }, true},
        {"drawing", [](Scene& s) { s.inner->graphics->lineTo(3, 3); }, true},
        {"drawing redrawn alike",
         [](Scene& s)
         {
             // The same commands as in the Scene constructor, so the drawing ends up equal to the
             // one it replaces. If the constructor's colour or rectangle changes, this case and
             // rewriteAlike must change with it.
             s.inner->graphics->clear();
             s.inner->graphics->beginFill(0xFFFFFF);
             s.inner->graphics->drawRect(0, 0, 10, 10);
         },
         false},
        {"drawing redrawn in another colour",
         [](Scene& s)
         {
             s.inner->graphics->clear();
             // One step lower in blue than the constructor's 0xFFFFFF: the smallest difference in
             // colour must still be seen.
             s.inner->graphics->beginFill(0xFFFFFE);
             s.inner->graphics->drawRect(0, 0, 10, 10);
         },
         true},
        {"shader value", [](Scene& s) { s.shader->parameter("extra").value = {1}; }, true},
        {"child added", [](Scene& s) { s.group->addChild(Shape::create()); }, true},
        {"child order", [](Scene& s) { s.stage->setChildIndex(s.bitmap, 1); }, true},
        {"stage colour", [](Scene& s) { s.stage->color = 0x123456; }, true},
        {"quality", [](Scene& s) { s.stage->quality = StageQuality::LOW; }, true},
    };
    // Every picture and drawing rewritten with what it holds, as a game does each frame. A picture's
    // first rewrite may count as a change (nothing of it was kept before), later ones must not.
    auto rewriteAlike = [](Scene& s)
    {
        // The colours repeat those of the Scene members. The refilling cases run after this and
        // fill pixels with 0xFFFF0000, so another red here would turn them into real changes.
        for (auto& [bitmap, colour] : {std::pair{s.pixels, 0xFFFF0000u}, std::pair{s.fillBitmap, 0xFF00FF00u},
                                       std::pair{s.quadInput, 0xFF0000FFu}})
            bitmap->fillRect(bitmap->rect(), colour);
        s.inner->graphics->clear();
        s.inner->graphics->beginFill(0xFFFFFF);
        s.inner->graphics->drawRect(0, 0, 10, 10);
    };
    for (const Case& c : cases)
    {
        Scene scene;
        render::FrameChanges tracker;
        // A new tracker has no earlier frame to compare with, so it must answer true; the next
        // call, with nothing touched, shows that this one stored the frame.
        EXPECT_TRUE(tracker.changed(*scene.stage, 40, 30)) << "the first frame is always drawn";
        EXPECT_FALSE(tracker.changed(*scene.stage, 40, 30));
        rewriteAlike(scene);
        // The answer is dropped because either one is allowed here, but the call is needed: it
        // stores the state after the first rewrite, which the second rewrite is then compared
        // with.
        tracker.changed(*scene.stage, 40, 30);
        rewriteAlike(scene);
        EXPECT_FALSE(tracker.changed(*scene.stage, 40, 30)) << c.what << ": rewritten alike";
        c.change(scene);
        EXPECT_EQ(tracker.changed(*scene.stage, 40, 30), c.drawn) << c.what;
        // A change is reported once. The call above has taken the new state in, so asking again
        // without an edit gives false for every case.
        EXPECT_FALSE(tracker.changed(*scene.stage, 40, 30)) << c.what;
        // Only the width differs, 41 instead of 40, while the stage is untouched.
        EXPECT_TRUE(tracker.changed(*scene.stage, 41, 30)) << "window size";
        // The size stays at 41 × 30 and nothing is edited, so the true that follows can come only
        // from this call.
        tracker.invalidate();
        EXPECT_TRUE(tracker.changed(*scene.stage, 41, 30)) << "invalidated";
    }
}

// An object replaced by another alike, even at the same address, counts as a change.
TEST(FrameChanges, ANewObjectInTheSamePlaceIsAChange)
{
    auto stage = Stage::create(10, 10, 0);
    render::FrameChanges tracker;
    // Repeated because reuse of an address is up to the allocator; with twenty rounds it is likely
    // to happen at least once.
    for (int i = 0; i < 20; ++i)
    {
        auto shape = Shape::create();
        stage->addChild(shape);
        EXPECT_TRUE(tracker.changed(*stage, 10, 10));
        // The tracker is not asked between this removal and the next addChild. It therefore goes
        // from one stage with a single shape straight to another, and a comparison by address
        // alone could take the new shape for the old one.
        stage->removeChild(shape);
    }
}

// The software stage renderer draws and shows a frame only when something changed, and then the
// same pixels as a full render; an opaque bitmap covering the stage replaces its background.
TEST(SoftwareStageRenderer, SkipsUnchangedFramesAndShowsChangedOnes)
{
    hostkit::WindowAttributes attributes;
    attributes.width = 40;
    attributes.height = 30;
    attributes.context.type = "software";
    hostkit::Window window(attributes);
    Scene scene;
    SoftwareStageRenderer renderer(window);
    // ASSERT_EQ returns from this lambda only, so each call reports at most one wrong pixel and
    // the test then carries on with its next step.
    auto expectShown = [&]
    {
        BitmapData expected(40, 30, false, 0);
        // The reference is drawn from scratch into its own bitmap, without the renderer's record
        // of earlier frames, so a change that the renderer missed shows up as a differing pixel.
        SoftwareRenderer::renderStage(*scene.stage, expected);
        hostkit::Image shown = window.snapshot();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(shown.pixel(x, y), expected.getPixel32(x, y)) << x << ", " << y;
    };
    renderer.render(*scene.stage);
    // Nothing changed since the first call, so this one must not show a frame and the count stays
    // at 1.
    renderer.render(*scene.stage);
    EXPECT_EQ(renderer.framesShown(), 1);
    expectShown();
    scene.bitmap->x = 20;
    renderer.render(*scene.stage);
    renderer.render(*scene.stage);
    EXPECT_EQ(renderer.framesShown(), 2);
    expectShown();
    // The window system asks for the picture again after a resize, even when nothing changed.
    window.resize(44, 30);
    renderer.render(*scene.stage);
    EXPECT_EQ(renderer.framesShown(), 3);
    // Back to the stage's own size, because expectShown compares exactly 40 × 30 pixels. This
    // second resize again costs one shown frame, hence the count of 4.
    window.resize(40, 30);
    renderer.render(*scene.stage);
    EXPECT_EQ(renderer.framesShown(), 4);
    expectShown();

    // A full-window opaque picture at the bottom: the background is not filled, the pixels stay.
    auto cover = Bitmap::create(BitmapData::create(8, 6, false, 0xFF445566));
    cover->scaleX = cover->scaleY = 5;
    // Index 0 puts the cover below everything already on the stage, so the rest of the scene must
    // still appear on top of it.
    scene.stage->addChildAt(cover, 0);
    renderer.render(*scene.stage);
    expectShown();
    // The bottom right pixel lies outside everything else: the bitmap now spans x 20 to 23 and the
    // other objects stay near the top left corner. The cover's own colour must therefore show
    // there.
    EXPECT_EQ(window.snapshot().pixel(39, 29), 0xFF445566u);
}

// The background is left out only where the first thing drawn is an opaque bitmap over every pixel:
// then what was in the target before cannot show, so two targets holding different pixels end up
// alike. Every case is drawn over two such targets; where the fill is wrongly skipped they differ.
TEST(SoftwareRenderer, LeavesOutTheBackgroundOnlyUnderAnOpaqueBitmapOverEveryPixel)
{
    // 8 × 6 pixels scaled by 5 cover the 40 × 30 stage exactly.
    auto opaque = [] { return Bitmap::create(BitmapData::create(8, 6, false, 0xFF445566)); };
    // A transparent bitmap that is opaque everywhere, as the engine's camera picture is after its fill
    // and the sprites merged over it.
    auto camera = []
    {
        auto pixels = BitmapData::create(8, 6, true, 0);
        pixels->fillRect(pixels->rect(), 0xFF102030);
        auto sprite = BitmapData::create(3, 3, true, 0x80FFFFFF);
        // The last argument merges by alpha instead of replacing. Pixels (2, 2) to (4, 4) change
        // colour but keep alpha 0xFF; a plain copy would leave them at 0x80 and the picture would
        // no longer be opaque.
        pixels->copyPixels(*sprite, sprite->rect(), Point(2, 2), nullptr, nullptr, true);
        return Bitmap::create(pixels);
    };
    // Scales the object in place and returns the same pointer as a DisplayObject. Cases that need
    // members of Bitmap, such as smoothing or bitmapData, therefore set them through their own
    // pointer.
    auto scaled = [](std::shared_ptr<DisplayObject> o, double s = 5)
    {
        o->scaleX = o->scaleY = s;
        return o;
    };
    // Returns the outer of two sprites, so an alpha or a mask set on the result sits two levels
    // above the bitmap and has to be found through its ancestors.
    auto nested = [](std::shared_ptr<DisplayObject> o)
    {
        auto outer = Sprite::create(), inner = Sprite::create();
        inner->addChild(std::move(o));
        outer->addChild(inner);
        return outer;
    };
    struct Case
    {
        const char* name;
        std::function<void(Stage&)> build;
        // The expected result of renderStage: true when the background was filled, false when it
        // was left out.
        bool filled;
    };
    const Case cases[] = {
        {"opaque bitmap over the stage", [&](Stage& s) { s.addChild(scaled(opaque())); }, false},
        {"camera picture in sprites under a scroll rectangle",
         [&](Stage& s)
         {
             auto clipped = Sprite::create();
             // Bitmap columns 1 to 6 and rows 1 to 4 remain visible. At scale 10 from -5 they span
             // -5 to 55 across and -5 to 35 down, so the clip still reaches past every edge of the
             // stage.
             clipped->scrollRect = Rectangle(1, 1, 6, 4);
             clipped->addChild(camera());
             clipped->scaleX = clipped->scaleY = 10;
             clipped->x = clipped->y = -5;
             s.addChild(nested(clipped));
         },
         false},
        {"smoothed at a fractional scale",
         [&](Stage& s)
         {
             auto b = camera();
             b->smoothing = true;
             // 8 × 5.3 is 42.4 and 6 × 5.3 is 31.8, so the smoothed right and bottom edges fall
             // outside the stage, and mixing opaque neighbours gives opaque pixels.
             s.addChild(nested(scaled(b, 5.3)));
         },
         false},
        {"after an empty sprite and a hidden shape",
         [&](Stage& s)
         {
             s.addChild(Sprite::create());
             auto hidden = Shape::create();
             hidden->graphics->beginFill(0xFF0000);
             hidden->graphics->drawRect(0, 0, 10, 10);
             // A visible shape here would be the first thing drawn, and the background would be
             // needed as in the last case of the table.
             hidden->visible = false;
             s.addChild(hidden);
             s.addChild(scaled(opaque()));
         },
         false},
        {"one translucent pixel",
         [&](Stage& s)
         {
             auto b = camera();
             // The very last pixel of the bitmap, so a scan that samples or stops early would miss
             // it. Scaled, it covers (35, 25) to (39, 29).
             b->bitmapData->setPixel32(7, 5, 0x80FF0000);
             s.addChild(scaled(b));
         },
         true},
        {"transparent bitmap with no opaque fill",
         [&](Stage& s) { s.addChild(scaled(Bitmap::create(BitmapData::create(8, 6, true, 0x00FFFFFF)))); },
         true},
        {"a pixel short on the right",
         [&](Stage& s)
         {
             auto b = scaled(opaque());
             // The bitmap now spans x 1 to 41, which leaves column 0 of the stage bare.
             b->x = 1;
             s.addChild(b);
         },
         true},
        {"a scroll rectangle narrower than the stage",
         [&](Stage& s)
         {
             auto clipped = Sprite::create();
             // Seven columns at scale 5 reach x 35. The bitmap itself is wide enough, but its clip
             // leaves columns 35 to 39 bare.
             clipped->scrollRect = Rectangle(0, 0, 7, 6);
             clipped->addChild(opaque());
             clipped->scaleX = clipped->scaleY = 5;
             s.addChild(clipped);
         },
         true},
        {"parent alpha",
         [&](Stage& s)
         {
             auto n = nested(scaled(opaque()));
             n->alpha = 0.99;
             s.addChild(n);
         },
         true},
        {"colour transform",
         [&](Stage& s)
         {
             auto b = scaled(opaque());
             // An offset on red leaves alpha whole, so the pixels would still hide the background;
             // the case pins the cautious answer, which is to fill.
             b->colorTransform.redOffset = 10;
             s.addChild(b);
         },
         true},
        {"blend mode",
         [&](Stage& s)
         {
             auto b = scaled(opaque());
             // Multiplying reads the colour underneath, so the background shapes the result even
             // below opaque pixels.
             b->blendMode = BlendMode::MULTIPLY;
             s.addChild(b);
         },
         true},
        {"mirrored",
         [&](Stage& s)
         {
             auto b = scaled(opaque());
             // Runs from x 40 back to 0 and so covers every column, yet a negative scale is
             // expected to keep the fill.
             b->scaleX = -5;
             b->x = 40;
             s.addChild(b);
         },
         true},
        {"masked parent",
         [&](Stage& s)
         {
             auto n = nested(scaled(opaque()));
             auto m = Shape::create();
             m->graphics->beginFill(0xFFFFFF);
             // The mask is as large as the stage and hides nothing, but a masked ancestor alone is
             // enough to expect the fill.
             m->graphics->drawRect(0, 0, 40, 30);
             n->mask = m;
             s.addChild(m);
             s.addChild(n);
         },
         true},
        {"a sibling's mask",
         [&](Stage& s)
         {
             auto cover = scaled(opaque());
             auto other = Shape::create();
             other->graphics->beginFill(0x00FF00);
             other->graphics->drawRect(0, 0, 10, 10);
             // An object used as a mask is not drawn itself, so cover hides nothing although it is
             // the first child. The link is held by a later sibling and cannot be seen from
             // cover's place in the list.
             other->mask = cover;
             s.addChild(cover);
             s.addChild(other);
         },
         true},
        {"a drawing first",
         [&](Stage& s)
         {
             auto first = Shape::create();
             first->graphics->beginFill(0x00FF00);
             first->graphics->drawRect(0, 0, 10, 10);
             s.addChild(first);
             s.addChild(scaled(opaque()));
         },
         true},
    };
    for (const Case& c : cases)
    {
        auto stage = Stage::create(40, 30, 0x112233);
        c.build(*stage);
        // Any pixel that drawing leaves unwritten is magenta in one target and green in the other.
        BitmapData a(40, 30, false, 0xFFFF00FF), b(40, 30, false, 0xFF00FF00);
        EXPECT_EQ(SoftwareRenderer::renderStage(*stage, a), c.filled) << c.name;
        EXPECT_EQ(SoftwareRenderer::renderStage(*stage, b), c.filled) << c.name;
        // Here ASSERT_EQ ends the whole test at the first differing pixel, so the cases after a
        // failing one are not run.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(a.getPixel32(x, y), b.getPixel32(x, y)) << c.name << " at " << x << ", " << y;
    }
}
