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
    std::shared_ptr<Stage> stage = Stage::create(40, 30, 0x204060);
    std::shared_ptr<BitmapData> pixels = BitmapData::create(4, 4, true, 0xFFFF0000);
    std::shared_ptr<BitmapData> fillBitmap = BitmapData::create(2, 2, true, 0xFF00FF00);
    std::shared_ptr<GraphicsShader> shader = std::make_shared<GraphicsShader>();
    std::shared_ptr<Bitmap> bitmap = Bitmap::create(pixels);
    std::shared_ptr<Shape> shape = Shape::create();
    std::shared_ptr<Sprite> group = Sprite::create();
    std::shared_ptr<Shape> mask = Shape::create();
    std::shared_ptr<Shape> inner = Shape::create();

    Scene()
    {
        stage->scaleMode = StageScaleMode::NO_SCALE;
        stage->addChild(bitmap);
        shape->graphics->beginBitmapFill(fillBitmap);
        shape->graphics->drawRect(0, 0, 6, 6);
        shape->graphics->beginShaderFill(shader);
        shape->graphics->drawQuads({0, 0, 2, 2});
        stage->addChild(shape);
        inner->graphics->beginFill(0xFFFFFF);
        inner->graphics->drawRect(0, 0, 10, 10);
        group->addChild(inner);
        mask->graphics->beginFill(0);
        mask->graphics->drawCircle(5, 5, 4);
        stage->addChild(mask);
        group->mask = mask;
        group->scrollRect = Rectangle(0, 0, 8, 8);
        stage->addChild(group);
    }
};
} // namespace

TEST(FrameChanges, SeesEveryChangeThatDrawingReadsAndNothingElse)
{
    const std::pair<const char*, std::function<void(Scene&)>> changes[] = {
        {"nothing", [](Scene&) {}},
        {"name", [](Scene& s) { s.shape->name = "renamed"; }},
        {"position", [](Scene& s) { s.bitmap->x = 1; }},
        {"rotation", [](Scene& s) { s.inner->rotation = 10; }},
        {"alpha", [](Scene& s) { s.group->alpha = 0.5; }},
        {"colour", [](Scene& s) { s.shape->colorTransform.redOffset = 3; }},
        {"blend", [](Scene& s) { s.bitmap->blendMode = BlendMode::ADD; }},
        {"visible", [](Scene& s) { s.inner->visible = false; }},
        {"scroll", [](Scene& s) { s.group->scrollRect = Rectangle(1, 0, 8, 8); }},
        {"mask moved", [](Scene& s) { s.mask->x = 2; }},
        {"mask removed", [](Scene& s) { s.group->mask = nullptr; }},
        {"bitmap pixels", [](Scene& s) { s.pixels->setPixel32(0, 0, 0); }},
        {"bitmap swapped",
         [](Scene& s) { s.bitmap->bitmapData = BitmapData::create(4, 4, true, 0xFFFF0000); }},
        {"fill bitmap", [](Scene& s) { s.fillBitmap->setPixel32(1, 1, 0); }},
        {"drawing", [](Scene& s) { s.inner->graphics->lineTo(3, 3); }},
        {"shader value", [](Scene& s) { s.shader->parameter("extra").value = {1}; }},
        {"child added", [](Scene& s) { s.group->addChild(Shape::create()); }},
        {"child order", [](Scene& s) { s.stage->setChildIndex(s.bitmap, 1); }},
        {"stage colour", [](Scene& s) { s.stage->color = 0x123456; }},
        {"quality", [](Scene& s) { s.stage->quality = StageQuality::LOW; }},
    };
    for (const auto& [what, change] : changes)
    {
        Scene scene;
        render::FrameChanges tracker;
        EXPECT_TRUE(tracker.changed(*scene.stage, 40, 30)) << "the first frame is always drawn";
        EXPECT_FALSE(tracker.changed(*scene.stage, 40, 30));
        change(scene);
        const bool drawn = std::string(what) != "nothing" && std::string(what) != "name";
        EXPECT_EQ(tracker.changed(*scene.stage, 40, 30), drawn) << what;
        EXPECT_FALSE(tracker.changed(*scene.stage, 40, 30)) << what;
        EXPECT_TRUE(tracker.changed(*scene.stage, 41, 30)) << "window size";
        tracker.invalidate();
        EXPECT_TRUE(tracker.changed(*scene.stage, 41, 30)) << "invalidated";
    }
}

// An object replaced by another alike, even at the same address, counts as a change.
TEST(FrameChanges, ANewObjectInTheSamePlaceIsAChange)
{
    auto stage = Stage::create(10, 10, 0);
    render::FrameChanges tracker;
    for (int i = 0; i < 20; ++i)
    {
        auto shape = Shape::create();
        stage->addChild(shape);
        EXPECT_TRUE(tracker.changed(*stage, 10, 10));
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
    auto expectShown = [&]
    {
        BitmapData expected(40, 30, false, 0);
        SoftwareRenderer::renderStage(*scene.stage, expected);
        hostkit::Image shown = window.snapshot();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(shown.pixel(x, y), expected.getPixel32(x, y)) << x << ", " << y;
    };
    renderer.render(*scene.stage);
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
    window.resize(40, 30);
    renderer.render(*scene.stage);
    EXPECT_EQ(renderer.framesShown(), 4);
    expectShown();

    // A full-window opaque picture at the bottom: the background is not filled, the pixels stay.
    auto cover = Bitmap::create(BitmapData::create(8, 6, false, 0xFF445566));
    cover->scaleX = cover->scaleY = 5;
    scene.stage->addChildAt(cover, 0);
    renderer.render(*scene.stage);
    expectShown();
    EXPECT_EQ(window.snapshot().pixel(39, 29), 0xFF445566u);
}
