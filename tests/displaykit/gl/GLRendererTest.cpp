// The GL stage renderer against the software renderer on small display lists.
#include "GLTestContext.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/Shape.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/render/SoftwareRenderer.h"

#include <cstdlib>

using namespace displaykit;

namespace
{
constexpr int W = 48, H = 40;

// Every channel of every pixel of the stage drawn by GL and by the software renderer (which draws
// `softwareStage` when given) within `tolerance`.
void expectSameAsSoftware(GLTestContext& ctx, const Stage& stage, int tolerance,
                          const Stage* softwareStage = nullptr)
{
    ctx.expectSameAsSoftware(stage, W, H, tolerance, softwareStage);
}

std::shared_ptr<Bitmap> place(Stage& stage, std::shared_ptr<BitmapData> data, double x, double y, double sx,
                              double sy)
{
    auto bmp = Bitmap::create(std::move(data));
    bmp->x = x;
    bmp->y = y;
    bmp->scaleX = sx;
    bmp->scaleY = sy;
    stage.addChild(bmp);
    return bmp;
}

} // namespace

TEST(GLRenderer, OpaqueBitmapsScaledNearestNeighbour)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x102030);
    place(*stage, colourPattern(0xFF, false), 2, 3, 3, 3);
    place(*stage, colourPattern(), 44, 20, -2, 4); // mirrored
    place(*stage, colourPattern(), 20.5, 30.25, 1, 1);
    expectSameAsSoftware(*ctx, *stage, 0);
}

TEST(GLRenderer, AlphaAndColourTransforms)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x336699);
    place(*stage, colourPattern(0x80), 0, 0, 5, 5);
    auto faded = place(*stage, colourPattern(), 20, 2, 4, 4);
    faded->alpha = 0.5;
    auto tinted = place(*stage, colourPattern(0xC0), 4, 18, 5, 5);
    tinted->colorTransform = ColorTransform(0.5, 1, 0.25, 0.75, 40, 0, 10, 0);
    auto parent = Sprite::create();
    parent->alpha = 0.5;
    parent->colorTransform = ColorTransform(1, 0.5, 1, 1, 0, 0, 0, 30);
    parent->addChild(Bitmap::create(colourPattern()));
    parent->x = 30;
    parent->y = 24;
    parent->scaleX = parent->scaleY = 3;
    stage->addChild(parent);
    expectSameAsSoftware(*ctx, *stage, 2);
}

TEST(GLRenderer, BlendModes)
{
    REQUIRE_GL_CONTEXT(ctx);
    // Colours stay below saturation, where every mode has one exact result.
    auto back = BitmapData::create(W, H, false, 0xFF404040);
    auto src = BitmapData::create(4, 4, true, 0x80806020);
    src->fillRect(Rectangle(0, 0, 4, 2), 0xFF603010);
    const BlendMode modes[] = {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN};
    for (BlendMode mode : modes)
    {
        SCOPED_TRACE(toString(mode));
        auto stage = Stage::create(W, H, 0);
        place(*stage, back, 0, 0, 1, 1);
        auto top = place(*stage, src, 4, 4, 8, 8);
        top->blendMode = mode;
        expectSameAsSoftware(*ctx, *stage, 2);
    }
}

TEST(GLRenderer, ScrollRectClipsAndShifts)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0xFFFFFF);
    auto view = Sprite::create();
    view->x = 5;
    view->y = 6;
    view->scrollRect = Rectangle(3, 2, 17, 11);
    auto content = Bitmap::create(colourPattern(0xFF, false));
    content->scaleX = content->scaleY = 6;
    view->addChild(content);
    auto inner = Sprite::create();
    inner->scrollRect = Rectangle(0, 0, 5, 30);
    inner->x = 12;
    inner->addChild(Bitmap::create(colourPattern()));
    inner->getChildAt(0)->scaleX = inner->getChildAt(0)->scaleY = 4;
    view->addChild(inner);
    stage->addChild(view);
    expectSameAsSoftware(*ctx, *stage, 0);
}

// A render target shows the same pixels as drawing the subtree scaled directly, cut to its
// rectangle (here matched by a scroll rectangle in the software picture), nested targets and the
// object's alpha included.
TEST(GLRenderer, RenderTargetDrawsAtOwnSizeThenScales)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto build = [](bool target)
    {
        auto stage = Stage::create(W, H, 0x203040);
        auto view = Sprite::create();
        view->x = 3;
        view->y = 2;
        view->scaleX = view->scaleY = 4;
        view->alpha = 0.5;
        if (target)
            view->renderTarget = Rectangle(0, 0, 10, 8);
        else
            view->scrollRect = Rectangle(0, 0, 10, 8);
        view->addChild(Bitmap::create(colourPattern(0xFF, false)));
        auto inner = Sprite::create();
        inner->x = 5;
        inner->y = 4;
        if (target)
            inner->renderTarget = Rectangle(0, 0, 4, 3);
        inner->addChild(Bitmap::create(colourPattern(0x80)));
        view->addChild(inner);
        auto outside = Bitmap::create(colourPattern()); // half of it lies past the rectangle
        outside->x = 8;
        view->addChild(outside);
        stage->addChild(view);
        return stage;
    };
    auto targeted = build(true), direct = build(false);
    expectSameAsSoftware(*ctx, *targeted, 1, direct.get());
}

// An exact render target is used only where its picture lands on whole window pixels: elsewhere the
// subtree is drawn directly, as without a target. The content sits half a unit off the grid, so a
// picture and a direct draw tell apart.
TEST(GLRenderer, ExactRenderTargetOnlyOnWholePixels)
{
    REQUIRE_GL_CONTEXT(ctx);
    enum class Kind
    {
        Direct,
        Target,
        Exact
    };
    auto render = [&](Kind kind, double x, double scale, double rotation)
    {
        auto stage = Stage::create(W, H, 0x203040);
        auto view = Sprite::create();
        view->x = x;
        view->y = 2;
        view->scaleX = view->scaleY = scale;
        view->rotation = rotation;
        if (kind != Kind::Direct)
            view->renderTarget = Rectangle(0, 0, 10, 8);
        view->renderTargetExact = kind == Kind::Exact;
        auto content = Bitmap::create(colourPattern());
        content->x = 0.5;
        content->y = 0.5;
        view->addChild(content);
        stage->addChild(view);
        GLRenderer renderer;
        return ctx->render(renderer, *stage, W, H);
    };
    auto same = [](const BitmapData& a, const BitmapData& b)
    {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (a.getPixel32(x, y) != b.getPixel32(x, y))
                    return false;
        return true;
    };
    struct Case
    {
        double x, scale, rotation;
        bool whole;
    };
    for (const Case& c : {Case{3, 4, 0, true}, Case{3, 3, 0, true}, Case{3.5, 4, 0, false},
                          Case{3, 2.5, 0, false}, Case{12, 4, 10, false}})
    {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " scale " << c.scale << " rotation " << c.rotation);
        auto direct = render(Kind::Direct, c.x, c.scale, c.rotation);
        auto target = render(Kind::Target, c.x, c.scale, c.rotation);
        auto exact = render(Kind::Exact, c.x, c.scale, c.rotation);
        ASSERT_FALSE(same(*direct, *target)) << "the fixture must tell a picture from a direct draw";
        EXPECT_TRUE(same(*exact, c.whole ? *target : *direct));
    }
}

TEST(GLRenderer, VectorShapesMatchTheRasterizer)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x000000);
    stage->quality = StageQuality::LOW;
    auto shape = Shape::create();
    shape->graphics->beginFill(0x00FF00);
    shape->graphics->drawRect(2, 2, 20, 10);
    shape->graphics->endFill();
    shape->graphics->beginFill(0xFF0000, 0.5);
    shape->graphics->drawCircle(30, 20, 9);
    shape->graphics->endFill();
    shape->x = 3;
    stage->addChild(shape);
    expectSameAsSoftware(*ctx, *stage, 2);
}

// Quads in their recorded order (the batch writer's own loop) draw the same pixels as the same quads
// listed by index: turned, mirrored, scaled by fractions and placed under a turned parent, whose
// matrix every quad's is concatenated with.
TEST(GLRenderer, QuadsInOrderDrawAsTheSameQuadsByIndex)
{
    REQUIRE_GL_CONTEXT(ctx);
    const std::vector<double> rects = {0, 0, 4, 3, 1, 1, 2, 2, 2, 0, 2, 3};
    const std::vector<double> transforms = {2,    0,   0,    2,   3,     4,    // scaled up
                                            -1.5, 0,   0,    2.5, 30.25, 2.75, // mirrored, fractions
                                            0.8,  0.6, -0.6, 0.8, 20,    18};  // turned
    auto draw = [&](std::vector<int32_t> indices)
    {
        auto stage = Stage::create(W, H, 0x203040);
        auto canvas = Sprite::create();
        canvas->x = 4.5;
        canvas->y = 1;
        canvas->rotation = 5;
        canvas->graphics->beginBitmapFill(colourPattern(0xC0), nullptr, false, false);
        canvas->graphics->drawQuads(rects, std::move(indices), transforms);
        stage->addChild(canvas);
        GLRenderer renderer;
        return ctx->render(renderer, *stage, W, H);
    };
    auto inOrder = draw({});
    auto byIndex = draw({0, 1, 2});
    int differing = 0, drawn = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            differing += inOrder->getPixel32(x, y) != byIndex->getPixel32(x, y);
            drawn += inOrder->getPixel32(x, y) != 0xFF203040u;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 60);
}

TEST(GLRenderer, TrianglesWithoutCulling)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x000000);
    stage->quality = StageQuality::LOW;
    auto strip = Shape::create();
    strip->graphics->beginBitmapFill(colourPattern(), nullptr, true, false);
    // A rectangle as two triangles of opposite winding, then a second one repeating the bitmap twice.
    strip->graphics->drawTriangles({4, 4, 28, 4, 28, 22, 4, 22}, {0, 1, 2, 0, 3, 2},
                                   {0, 0, 1, 0, 1, 1, 0, 1});
    strip->graphics->drawTriangles({30, 24, 46, 24, 46, 36, 30, 36}, {0, 1, 2, 2, 3, 0},
                                   {0, 0, 2, 0, 2, 1, 0, 1});
    strip->graphics->endFill();
    stage->addChild(strip);
    expectSameAsSoftware(*ctx, *stage, 0);
}

TEST(GLRenderer, MaskedSubtreeFallsBackToSoftware)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x102030);
    auto shown = place(*stage, colourPattern(), 0, 0, 10, 10);
    auto mask = Shape::create();
    mask->graphics->beginFill(0xFFFFFF);
    mask->graphics->drawRect(8, 6, 20, 14);
    stage->addChild(mask);
    shown->mask = mask;
    auto group = Sprite::create();
    group->blendMode = BlendMode::ADD;
    group->addChild(Bitmap::create(colourPattern(0x80)));
    group->getChildAt(0)->colorTransform = ColorTransform(0.5, 0.5, 0.5, 1); // no saturation under ADD
    group->scaleX = group->scaleY = 4;
    group->x = 30;
    stage->addChild(group);
    expectSameAsSoftware(*ctx, *stage, 2);
}

// The scratch picture of software-drawn subtrees is redrawn for the second one while the first still
// waits to be shown: the first must show its own pixels.
TEST(GLRenderer, TwoSoftwareDrawnSubtreesInOneFrame)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x102030);
    for (int i = 0; i < 2; ++i)
    {
        auto shown = place(*stage, colourPattern(i ? 0xFF : 0x80), i * 24, 4, 5, 5);
        auto mask = Shape::create();
        mask->graphics->beginFill(0xFFFFFF);
        mask->graphics->drawRect(i * 24 + 2, 6, 14, 10);
        stage->addChild(mask);
        shown->mask = mask;
    }
    expectSameAsSoftware(*ctx, *stage, 2);
}

// Opaque solid rectangles drawn normally are clears; every other case still blends, and a clear keeps
// to its clip and to the picture of a render target.
TEST(GLRenderer, OpaqueRectanglesAndTheirNeighbours)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto build = [](bool target)
    {
        auto stage = Stage::create(W, H, 0x203040);
        place(*stage, colourPattern(), 0, 0, 12, 12);
        struct Case
        {
            double x, y;
            uint32_t color;
            double alpha;
            BlendMode blend;
            ColorTransform ct;
        } cases[] = {
            {2, 2, 0xFF8000, 1, BlendMode::NORMAL, {}},
            {14, 2, 0x00FF80, 0.5, BlendMode::NORMAL, {}},
            {26, 2, 0x4080C0, 1, BlendMode::ADD, {}},
            {2, 20, 0xC04080, 1, BlendMode::NORMAL, ColorTransform(1, 1, 1, 0.5)},
            {14, 20, 0x808080, 1, BlendMode::NORMAL, ColorTransform(0.5, 1, 1, 1, 0, 40)},
        };
        for (const Case& c : cases)
        {
            auto shape = Shape::create();
            shape->graphics->beginFill(c.color, c.alpha);
            shape->graphics->drawRect(c.x, c.y, 10, 12);
            shape->blendMode = c.blend;
            shape->colorTransform = c.ct;
            stage->addChild(shape);
        }
        // Half outside its clip.
        auto clipped = Sprite::create();
        clipped->x = 30;
        clipped->y = 18;
        clipped->scrollRect = Rectangle(0, 0, 8, 8);
        clipped->graphics->beginFill(0xFFFF00);
        clipped->graphics->drawRect(4, 4, 20, 20);
        if (target)
            clipped->renderTarget = Rectangle(0, 0, 8, 8);
        stage->addChild(clipped);
        return stage;
    };
    auto direct = build(false), targeted = build(true);
    expectSameAsSoftware(*ctx, *direct, 2);
    expectSameAsSoftware(*ctx, *targeted, 2, direct.get());
    GLRenderer renderer;
    renderer.renderStage(*direct, W, H);
    EXPECT_EQ(renderer.vectorRasterizations(), 0) << "solid rectangles on whole pixels are never rasterized";
}

TEST(GLRenderer, ReuploadsAfterSetPixelAndFreesDisposedTextures)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x000000);
    auto data = BitmapData::create(2, 2, false, 0xFF0000FF);
    place(*stage, data, 0, 0, 8, 8);
    GLRenderer renderer;
    EXPECT_EQ(ctx->render(renderer, *stage, W, H)->getPixel32(12, 12), 0xFF0000FFu);
    EXPECT_EQ(renderer.textureCount(), 1u);
    data->setPixel(1, 1, 0xFF0000);
    EXPECT_EQ(ctx->render(renderer, *stage, W, H)->getPixel32(12, 12), 0xFFFF0000u);
    data->lock();
    data->setPixel(1, 1, 0x00FF00);
    EXPECT_EQ(ctx->render(renderer, *stage, W, H)->getPixel32(12, 12), 0xFFFF0000u)
        << "locked: not uploaded yet";
    data->unlock();
    EXPECT_EQ(ctx->render(renderer, *stage, W, H)->getPixel32(12, 12), 0xFF00FF00u);
    data->dispose();
    EXPECT_EQ(ctx->render(renderer, *stage, W, H)->getPixel32(12, 12), 0xFF000000u);
    EXPECT_EQ(renderer.textureCount(), 0u);
}

TEST(GLRenderer, RedrawsChangedVectorsAndFreesUnusedTextures)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x000000);
    auto shape = Shape::create();
    shape->graphics->beginFill(0xFF0000);
    shape->graphics->drawRect(0, 0, 10, 10);
    stage->addChild(shape);
    auto bmp = place(*stage, colourPattern(), 20, 20, 2, 2);
    GLRenderer renderer;
    EXPECT_EQ(ctx->render(renderer, *stage, W, H)->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(renderer.textureCount(), 1u) << "an opaque rectangle is a clear, and needs no texture";
    shape->graphics->clear();
    shape->graphics->beginFill(0x0000FF);
    shape->graphics->drawRect(0, 0, 10, 10);
    EXPECT_EQ(ctx->render(renderer, *stage, W, H)->getPixel32(5, 5), 0xFF0000FFu);
    stage->removeChild(bmp);
    for (int frame = 0; frame < 100; ++frame)
        renderer.renderStage(*stage, W, H);
    EXPECT_EQ(renderer.textureCount(), 0u) << "the bitmap no longer shown keeps no texture";
}

TEST(GLRenderer, BatchesQuadsOfOneTextureAndState)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x000000);
    auto sheet = colourPattern();
    for (int i = 0; i < 5; ++i)
        place(*stage, sheet, i * 8, 0, 2, 2);
    GLRenderer renderer;
    ctx->render(renderer, *stage, W, H);
    EXPECT_EQ(renderer.drawCalls(), 1);
    stage->getChildAt(2)->blendMode = BlendMode::ADD;
    ctx->render(renderer, *stage, W, H);
    EXPECT_EQ(renderer.drawCalls(), 3);
    EXPECT_EQ(renderer.vertexUploads(), 1) << "the frame's vertices go to the GL at once";
}

TEST(GLRenderer, BrokenShaderIsReportedAndSkipped)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto shader = std::make_shared<GraphicsShader>("void main(void) { this is not GLSL }", "");
    shader->bitmap.input = colourPattern();
    auto stage = Stage::create(W, H, 0x000000);
    auto canvas = Shape::create();
    canvas->graphics->beginShaderFill(shader);
    canvas->graphics->drawQuads({0, 0, 4, 3});
    stage->addChild(canvas);
    GLRenderer renderer;
    auto out = ctx->render(renderer, *stage, W, H);
    EXPECT_EQ(out->getPixel32(1, 1), 0xFF000000u);
    EXPECT_EQ(renderer.drawCalls(), 0);
}

// Shaders of the same texts share one program, yet each draw reads its own shader's uniforms (one
// never given a value reads zero, whatever the shader before it set); the program goes once no shader
// holds it and it has not drawn for a while.
TEST(GLRenderer, ShadersOfTheSameTextsShareOneProgram)
{
    REQUIRE_GL_CONTEXT(ctx);
    const std::string fragment = std::string(GraphicsShader::defaultFragmentHeader()) +
                                 "uniform vec4 tint;\nvoid main(void) {\n" +
                                 GraphicsShader::defaultFragmentBody() + "  gl_FragColor *= tint;\n}\n";
    auto white = BitmapData::create(2, 2, true, 0xFFFFFFFF);
    auto stage = Stage::create(W, H, 0x000000);
    stage->quality = StageQuality::LOW;
    const std::vector<std::vector<double>> tints = {{1, 0, 0, 1}, {0, 1, 0, 1}, {}, {0, 0, 1, 1}};
    std::vector<std::shared_ptr<GraphicsShader>> shaders;
    for (size_t i = 0; i < tints.size(); ++i)
    {
        auto shader = std::make_shared<GraphicsShader>("", fragment);
        shader->bitmap.input = white;
        if (!tints[i].empty())
            shader->parameter("tint").value = tints[i];
        shaders.push_back(shader);
        auto canvas = Shape::create();
        canvas->graphics->beginShaderFill(shader);
        canvas->graphics->drawQuads({0, 0, 2, 2}, {}, {4, 0, 0, 4, double(i) * 10, 0});
        stage->addChild(canvas);
    }
    GLRenderer renderer;
    auto out = ctx->render(renderer, *stage, W, H);
    for (auto [x, expected] :
         {std::pair{4, 0xFFFF0000u}, {14, 0xFF00FF00u}, {24, 0xFF000000u}, {34, 0xFF0000FFu}})
        EXPECT_EQ(out->getPixel32(x, 4), expected) << "quad at " << x;
    EXPECT_EQ(renderer.programCount(), 1u);

    stage->removeChildren();
    shaders.clear();
    for (int frame = 0; frame < 70; ++frame)
        renderer.renderStage(*stage, W, H);
    EXPECT_EQ(renderer.programCount(), 0u);
}

// Boolean uniforms a draw sets are built into the program it draws with, yet every draw of one frame
// still takes its own values: shaders of one program text with their switches on and off side by side,
// a switch with loose spacing, one declared with another in one statement (left a uniform), and one
// never given a value (zero).
TEST(GLRenderer, BooleanSwitchesTakeEachDrawsValue)
{
    REQUIRE_GL_CONTEXT(ctx);
    const std::string fragment = std::string(GraphicsShader::defaultFragmentHeader()) +
                                 "uniform   bool\tred ;\n"
                                 "uniform bool green, blue;\n"
                                 "uniform bool dim;\n"
                                 "void main(void) {\n"
                                 "  vec4 c = vec4(0.0, 0.0, 0.0, 1.0);\n"
                                 "  if (red) c.r = 1.0;\n"
                                 "  if (green) c.g = 1.0;\n"
                                 "  if (blue) c.b = 1.0;\n"
                                 "  if (dim) c.rgb *= 0.5;\n"
                                 "  gl_FragColor = c * texture2D(bitmap, displaykit_TextureCoordv).a;\n"
                                 "}\n";
    auto white = BitmapData::create(2, 2, true, 0xFFFFFFFF);
    struct Case
    {
        std::vector<double> red, green, blue, dim;
        uint32_t expected;
    };
    const std::vector<Case> cases = {{{1}, {0}, {0}, {0}, 0xFFFF0000u},
                                     {{0}, {1}, {1}, {}, 0xFF00FFFFu},
                                     {{1}, {1}, {0}, {1}, 0xFF808000u},
                                     {{}, {}, {1}, {1}, 0xFF000080u},
                                     {{1}, {0}, {0}, {0}, 0xFFFF0000u}};
    GLRenderer renderer;
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        auto stage = Stage::create(W, H, 0x000000);
        stage->quality = StageQuality::LOW;
        std::vector<std::shared_ptr<GraphicsShader>> shaders;
        for (size_t i = 0; i < cases.size(); ++i)
        {
            auto shader = std::make_shared<GraphicsShader>("", fragment);
            shader->bitmap.input = white;
            for (auto [name, value] : {std::pair{"red", &cases[i].red},
                                       {"green", &cases[i].green},
                                       {"blue", &cases[i].blue},
                                       {"dim", &cases[i].dim}})
                if (!value->empty())
                    shader->parameter(name).value = *value;
            shaders.push_back(shader);
            auto canvas = Shape::create();
            canvas->graphics->beginShaderFill(shader);
            canvas->graphics->drawQuads({0, 0, 2, 2}, {}, {4, 0, 0, 4, double(i) * 9, 0});
            stage->addChild(canvas);
        }
        auto out = ctx->render(renderer, *stage, W, H);
        for (size_t i = 0; i < cases.size(); ++i)
        {
            const uint32_t got = out->getPixel32(int(i) * 9 + 4, 4), want = cases[i].expected;
            for (int s = 0; s < 32; s += 8)
                EXPECT_NEAR(int((got >> s) & 0xFF), int((want >> s) & 0xFF), 1)
                    << "quad " << i << std::hex << " got " << got << " want " << want;
        }
        EXPECT_EQ(renderer.programCount(), 1u);
    }
}

// A render target's picture that its first draw covers with an opaque colour is shown without
// blending; one left partly see-through, or shown in another blend mode, still blends with what is
// below. Each is compared with the same content drawn directly.
TEST(GLRenderer, OpaqueRenderTargetPictures)
{
    REQUIRE_GL_CONTEXT(ctx);
    struct Case
    {
        double fillWidth; // the target is 10 wide
        BlendMode mode;
    };
    for (const Case& c : {Case{10, BlendMode::NORMAL}, Case{14, BlendMode::NORMAL},
                          Case{6, BlendMode::NORMAL}, Case{10, BlendMode::ADD}})
    {
        SCOPED_TRACE(testing::Message() << "fill " << c.fillWidth << " mode " << int(c.mode));
        auto build = [&](bool target)
        {
            auto stage = Stage::create(W, H, 0x203040);
            auto under = Bitmap::create(colourPattern());
            under->scaleX = under->scaleY = 6;
            stage->addChild(under);
            auto view = Sprite::create();
            view->x = 3;
            view->y = 2;
            view->scaleX = view->scaleY = 3;
            view->blendMode = c.mode;
            if (target)
            {
                view->renderTarget = Rectangle(0, 0, 10, 8);
                view->renderTargetExact = true;
            }
            else
                view->scrollRect = Rectangle(0, 0, 10, 8);
            auto fill = Shape::create();
            fill->graphics->beginFill(0x406080);
            fill->graphics->drawRect(0, 0, c.fillWidth, 8);
            fill->graphics->endFill();
            view->addChild(fill);
            auto top = Bitmap::create(colourPattern(0x80));
            top->x = 5;
            top->y = 4;
            view->addChild(top);
            stage->addChild(view);
            return stage;
        };
        auto targeted = build(true), direct = build(false);
        expectSameAsSoftware(*ctx, *targeted, 1, direct.get());
    }
}

TEST(GLRenderer, ReportsTheMaximumTextureSize)
{
    REQUIRE_GL_CONTEXT(ctx);
    EXPECT_GE(GLRenderer::maxTextureSize(), 2048);
}

// Moving a vector drawing by whole pixels reuses its raster; solid rectangles are never rasterized.
// Each position must still match the software renderer.
TEST(GLRenderer, MovingShapesKeepTheirRasters)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x000000);
    auto rect = Shape::create();
    rect->graphics->beginFill(0x00FF00, 0.75);
    rect->graphics->drawRect(0, 0, 12, 7);
    rect->graphics->endFill();
    auto ball = Shape::create();
    ball->graphics->beginFill(0xFF0000, 0.5);
    ball->graphics->drawCircle(6, 6, 6);
    ball->graphics->endFill();
    stage->addChild(rect);
    stage->addChild(ball);
    GLRenderer renderer;
    int64_t expected = 0;
    struct Step
    {
        double x, y;
        int rasterizes;
    };
    // Whole-pixel moves keep the ball's raster, even partly outside the stage; a new sub-pixel offset
    // rasterizes it once more, and the rectangle too, which is no longer on whole pixels.
    const Step steps[] = {{0, 0, 1}, {5, 3, 0}, {-4, 30, 0}, {40, -2, 0}, {3.5, 2, 2}, {7.5, 9, 0}};
    for (const Step& s : steps)
    {
        rect->x = s.x;
        rect->y = s.y;
        ball->x = s.x + 20;
        ball->y = s.y + 4;
        renderer.renderStage(*stage, W, H);
        expected += s.rasterizes;
        EXPECT_EQ(renderer.vectorRasterizations(), expected) << "at " << s.x << ", " << s.y;
        expectSameAsSoftware(*ctx, *stage, 1);
    }
    ball->scaleX = 2;
    renderer.renderStage(*stage, W, H);
    EXPECT_EQ(renderer.vectorRasterizations(), expected + 1) << "a new scale rasterizes";
}

// Rectangles that are not solid fills on whole pixels take the rasterizer and still match.
TEST(GLRenderer, RectanglesOffWholePixelsOrWithLines)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto stage = Stage::create(W, H, 0x000000);
    auto half = Shape::create();
    half->graphics->beginFill(0x3366FF);
    half->graphics->drawRect(1.5, 2, 10, 8.25);
    auto outlined = Shape::create();
    outlined->graphics->lineStyle(1, 0xFFFFFF);
    outlined->graphics->beginFill(0xFF8000);
    outlined->graphics->drawRect(20, 4, 10, 10);
    auto overlapping = Shape::create();
    overlapping->graphics->beginFill(0x00FF00, 0.5);
    overlapping->graphics->drawRect(4, 20, 10, 10);
    overlapping->graphics->drawRect(8, 24, 10, 10);
    stage->addChild(half);
    stage->addChild(outlined);
    stage->addChild(overlapping);
    GLRenderer renderer;
    renderer.renderStage(*stage, W, H);
    EXPECT_EQ(renderer.vectorRasterizations(), 3);
    expectSameAsSoftware(*ctx, *stage, 2);
}
