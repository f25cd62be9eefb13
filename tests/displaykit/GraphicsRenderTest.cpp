#include "displaykit/display/Bitmap.h"
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/Shape.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace displaykit;

TEST(Graphics, FillsShapesAwayFromEdges)
{
    auto shape = Shape::create();
    auto& g = *shape->graphics;
    g.beginFill(0x00FF00);
    g.drawRect(0, 0, 10, 10);
    g.endFill();
    g.beginFill(0x0000FF, 0.5);
    g.drawCircle(30, 5, 5);
    g.endFill();
    g.lineStyle(2, 0xFF0000);
    g.moveTo(0, 20);
    g.lineTo(40, 20);
    BitmapData target(40, 30, true, 0);
    target.draw(*shape);
    EXPECT_EQ(target.getPixel32(5, 5), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(30, 5), 0x800000FFu);
    EXPECT_EQ(target.getPixel32(20, 5), 0u);
    EXPECT_EQ(target.getPixel32(20, 20), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(20, 25), 0u);
    Rectangle b = g.bounds();
    EXPECT_DOUBLE_EQ(b.x, -1); // the 2-pixel line reaches one pixel out
    EXPECT_DOUBLE_EQ(b.right(), 41);
}

TEST(Graphics, GradientAndBitmapFills)
{
    auto shape = Shape::create();
    Matrix box;
    box.createGradientBox(100, 10, 0, 0, 0);
    shape->graphics->beginGradientFill(GradientType::LINEAR, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, &box);
    shape->graphics->drawRect(0, 0, 100, 10);
    BitmapData target(100, 10, true, 0);
    target.draw(*shape);
    EXPECT_LT(target.getPixel(2, 5) & 0xFF, 0x10u);
    EXPECT_GT(target.getPixel(97, 5) & 0xFF, 0xF0u);
    uint32_t mid = target.getPixel(50, 5) & 0xFF;
    EXPECT_NEAR(double(mid), 128.0, 6.0);

    auto tile = BitmapData::create(2, 2, false, 0xFF0000FF);
    tile->setPixel32(1, 1, 0xFFFF0000);
    auto s2 = Shape::create();
    s2->graphics->beginBitmapFill(tile);
    s2->graphics->drawRect(0, 0, 6, 6);
    BitmapData t2(6, 6, true, 0);
    t2.draw(*s2);
    EXPECT_EQ(t2.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(t2.getPixel32(3, 3), 0xFFFF0000u); // repeats
    EXPECT_EQ(t2.getPixel32(5, 5), 0xFFFF0000u);
}

TEST(Graphics, QuadsAndTrianglesFromABitmap)
{
    auto sheet = BitmapData::create(4, 2, true, 0xFFFF0000);
    sheet->fillRect(Rectangle(2, 0, 2, 2), 0xFF00FF00);
    auto shader = std::make_shared<GraphicsShader>();
    shader->bitmap.input = sheet;
    auto shape = Shape::create();
    shape->graphics->beginShaderFill(shader);
    // Green frame at (2,0) placed at (10, 10) scaled by 3.
    shape->graphics->drawQuads({2, 0, 2, 2}, {}, {3, 0, 0, 3, 10, 10});
    BitmapData target(20, 20, true, 0);
    target.draw(*shape);
    EXPECT_EQ(target.getPixel32(11, 11), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(15, 15), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(17, 17), 0u);

    auto tri = Shape::create();
    tri->graphics->beginBitmapFill(sheet, nullptr, true, false);
    tri->graphics->drawTriangles({0, 0, 8, 0, 8, 8, 0, 8}, {0, 1, 2, 2, 3, 0}, {0, 0, 1, 0, 1, 1, 0, 1});
    BitmapData t2(8, 8, true, 0);
    t2.draw(*tri);
    EXPECT_EQ(t2.getPixel32(1, 4), 0xFFFF0000u);
    EXPECT_EQ(t2.getPixel32(6, 4), 0xFF00FF00u);
}

// Quads join the bounds where they stand among the other drawing, also when the bounds are first
// read long after; a clear forgets quads not yet taken in.
TEST(Graphics, QuadBoundsKeepTheirPlaceAmongOtherDrawing)
{
    auto bounds = [](const Graphics& g) {
        return std::array{g.bounds().x, g.bounds().y, g.bounds().width, g.bounds().height};
    };
    auto shader = std::make_shared<GraphicsShader>();
    Graphics quadsOnly;
    quadsOnly.beginShaderFill(shader);
    // A 2 × 3 rectangle scaled by 2 at (5, 6), and a 4 × 1 one turned a quarter about (20, 1).
    quadsOnly.drawQuads({0, 0, 2, 3, 0, 0, 4, 1}, {}, {2, 0, 0, 2, 5, 6, 0, 1, -1, 0, 20, 1});
    EXPECT_EQ(bounds(quadsOnly), (std::array<double, 4>{5, 1, 15, 11}));

    Graphics mixed;
    mixed.lineStyle(2, 0);
    mixed.moveTo(0, 0);
    mixed.lineTo(1, 1);
    mixed.beginShaderFill(shader);
    mixed.drawQuads({0, 0, 2, 2}, {}, {1, 0, 0, 1, 30, 40});
    mixed.lineTo(-10, 1); // reaches one pixel out from the line's ends
    EXPECT_EQ(bounds(mixed), (std::array<double, 4>{-11, -1, 43, 43}));

    // The quads before the clear stood after other commands, so a place kept from them would lie past
    // the new ones.
    Graphics cleared;
    cleared.beginFill(0);
    cleared.drawRect(0, 0, 100, 100);
    cleared.beginShaderFill(shader);
    cleared.drawQuads({0, 0, 50, 50});
    cleared.clear();
    cleared.beginShaderFill(shader);
    cleared.drawQuads({0, 0, 3, 4}, {}, {1, 0, 0, 1, 7, 8});
    EXPECT_EQ(bounds(cleared), (std::array<double, 4>{7, 8, 3, 4}));
}

TEST(SoftwareRenderer, StageWithScaledPixelArtMaskAndScrollRect)
{
    auto stage = Stage::create(20, 10, 0x333333);
    stage->scaleMode = StageScaleMode::NO_SCALE;
    auto art = BitmapData::create(2, 1, false, 0xFF0000FF);
    art->setPixel32(1, 0, 0xFFFFFF00);
    auto bmp = Bitmap::create(art);
    bmp->scaleX = bmp->scaleY = 4; // nearest neighbour: hard 4-pixel blocks
    stage->addChild(bmp);

    auto holder = Sprite::create();
    holder->x = 10;
    holder->scrollRect = Rectangle(5, 0, 5, 5);
    auto wide = Shape::create();
    wide->graphics->beginFill(0x00FF00);
    wide->graphics->drawRect(0, 0, 20, 5);
    wide->graphics->beginFill(0xFF0000);
    wide->graphics->drawRect(5, 0, 2, 5);
    holder->addChild(wide);
    stage->addChild(holder);

    BitmapData frame(20, 10, true, 0);
    SoftwareRenderer::renderStage(*stage, frame);
    EXPECT_EQ(frame.getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(frame.getPixel32(4, 3), 0xFFFFFF00u);
    EXPECT_EQ(frame.getPixel32(10, 2), 0xFFFF0000u); // content x 5 is at the holder's origin
    EXPECT_EQ(frame.getPixel32(12, 2), 0xFF00FF00u);
    EXPECT_EQ(frame.getPixel32(16, 2), 0xFF333333u); // clipped by the scroll rectangle
    EXPECT_EQ(frame.getPixel32(12, 7), 0xFF333333u);

    auto maskShape = Shape::create();
    maskShape->graphics->beginFill(0);
    maskShape->graphics->drawRect(0, 0, 2, 10);
    stage->addChild(maskShape);
    bmp->mask = maskShape;
    SoftwareRenderer::renderStage(*stage, frame);
    EXPECT_EQ(frame.getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(frame.getPixel32(3, 1), 0xFF333333u);
}

TEST(SoftwareRenderer, ColorTransformAlphaAndBlendOfChildren)
{
    auto root = Sprite::create();
    auto child = Shape::create();
    child->graphics->beginFill(0xFFFFFF);
    child->graphics->drawRect(0, 0, 4, 4);
    child->alpha = 0.5;
    child->colorTransform = ColorTransform(1, 0, 0, 1);
    root->addChild(child);
    BitmapData t(4, 4, false, 0xFF000000);
    t.draw(*root);
    EXPECT_EQ(t.getPixel32(2, 2), 0xFF7F0000u); // alpha 127.5 truncates to 127

    auto screen = Shape::create();
    screen->graphics->beginFill(0x808080);
    screen->graphics->drawRect(0, 0, 4, 4);
    screen->blendMode = BlendMode::SCREEN;
    auto holder = Sprite::create();
    holder->addChild(screen);
    BitmapData t2(4, 4, false, 0xFF808080);
    t2.draw(*holder);
    EXPECT_EQ(t2.getPixel32(1, 1), 0xFFC0C0C0u);
}

TEST(Graphics, LineStyleWithScaleModeTakesDefaultsForAbsentStyles)
{
    auto shape = Shape::create();
    auto& g = *shape->graphics;
    g.lineStyle(1, 0xFF00FF, 1, false, LineScaleMode::NORMAL, CapsStyle::SQUARE);
    const LineStyle& square = g.commands().back().line;
    EXPECT_EQ(square.caps, CapsStyle::SQUARE);
    EXPECT_EQ(square.joints, JointStyle::ROUND);
    EXPECT_EQ(square.miterLimit, 3);
    g.lineStyle(2, 0xFF00FF, 1, false, std::nullopt, std::nullopt, std::nullopt, 3);
    const LineStyle& plain = g.commands().back().line;
    EXPECT_EQ(plain.scaleMode, LineScaleMode::NORMAL);
    EXPECT_EQ(plain.caps, CapsStyle::ROUND);
    EXPECT_EQ(plain.thickness, 2);
    // Drawn like the short form.
    g.moveTo(0, 5);
    g.lineTo(10, 5);
    BitmapData target(10, 10, true, 0);
    target.draw(*shape);
    EXPECT_EQ(target.getPixel32(5, 5), 0xFFFF00FFu);
    EXPECT_EQ(toString(TriangleCulling::NONE), "none");
}

// Drawn without smoothing (no antialiasing), a line thinner than a pixel still covers one pixel
// across wherever it lies; on whole-pixel positions it used to sample no pixel centre and vanish.
TEST(Graphics, ThinLinesWithoutAntialiasingCoverAPixel)
{
    for (const double at : {2.0, 2.5})
    {
        SCOPED_TRACE(at);
        auto shape = Shape::create();
        shape->graphics->lineStyle(0.9, 0xFF0000, 1);
        shape->graphics->drawRect(at, at, 6, 4);
        BitmapData target(12, 10, true, 0);
        target.draw(*shape);
        auto red = [&](int x, int y) { return target.getPixel32(x, y) == 0xFFFF0000u; };
        // Each side is exactly one pixel wide, at the pixel the line lies in or on the edge of.
        const int near = int(std::floor(at - 0.5)), far = int(std::floor(at + 0.5));
        const int sideY = int(at) + 2, sideX = int(at) + 3;
        EXPECT_NE(red(near, sideY), red(far, sideY)) << "left side";
        EXPECT_NE(red(near + 6, sideY), red(far + 6, sideY)) << "right side";
        EXPECT_NE(red(sideX, near), red(sideX, far)) << "top side";
        EXPECT_NE(red(sideX, near + 4), red(sideX, far + 4)) << "bottom side";
        EXPECT_EQ(target.getPixel32(sideX, sideY), 0u) << "inside";
    }
}
