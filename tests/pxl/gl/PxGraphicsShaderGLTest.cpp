// The engine's batch shader through the platform's GL renderer, against the software renderer's
// reading of the same parameters (what a batch under a mask falls back to).
#include "displaykit/gl/GLTestContext.h"

#include "pxl/graphics/tile/PxGraphicsShader.h"

#include "displaykit/display/Shape.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace displaykit;

namespace
{
constexpr int W = 48, H = 40;
} // namespace

TEST(PxGraphicsShaderGL, QuadsWithTheirOwnAlphaAndColourDrawAsInSoftware)
{
    REQUIRE_GL_CONTEXT(ctx);
    auto sheet = colourPattern(0xFF);
    sheet->setPixel32(3, 2, 0x80FF8000);
    auto shader = std::make_shared<pxl::PxGraphicsShader>();
    shader->bitmap.input = sheet;
    // Two quads: the left half as is at half alpha, the right half scaled, tinted and offset.
    shader->alpha->value = {0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1};
    shader->colorMultiplier->value = {1,   1, 1, 1, 1,   1, 1, 1, 1,   1, 1, 1, 1,   1, 1, 1,
                                      0.5, 1, 0, 1, 0.5, 1, 0, 1, 0.5, 1, 0, 1, 0.5, 1, 0, 1};
    shader->colorOffset->value = {0,  0, 0,  0, 0,  0, 0,  0, 0,  0, 0,  0, 0,  0, 0,  0,
                                  20, 0, 60, 0, 20, 0, 60, 0, 20, 0, 60, 0, 20, 0, 60, 0};
    pxl::PxGraphicsShader::setBool(*shader->hasTransform, true);
    for (bool colored : {false, true})
    {
        SCOPED_TRACE(colored ? "coloured" : "plain");
        pxl::PxGraphicsShader::setBool(*shader->hasColorTransform, colored);
        auto stage = Stage::create(W, H, 0x203040);
        stage->quality = StageQuality::LOW;
        auto canvas = Sprite::create();
        canvas->graphics->beginFill(0x808080);
        canvas->graphics->drawRect(0, 0, 10, 10);
        canvas->graphics->overrideBlendMode(std::nullopt);
        canvas->graphics->beginShaderFill(shader);
        canvas->graphics->drawQuads({0, 0, 2, 3, 2, 0, 2, 3}, {}, {4, 0, 0, 4, 2, 2, 5, 0, 0, 3, 20, 8});
        stage->addChild(canvas);
        ctx->expectSameAsSoftware(*stage, W, H, 2);
    }
}

// Shaders of the same texts share one linked program (a graphic made every frame brings a new shader
// each time), and each draw still reads its own shader's values.
TEST(PxGraphicsShaderGL, ShadersOfTheSameTextsShareAProgram)
{
    REQUIRE_GL_CONTEXT(ctx);
    GLRenderer renderer;
    std::weak_ptr<ShaderProgramState> first;
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        auto stage = Stage::create(W, H, 0x203040);
        std::vector<std::shared_ptr<pxl::PxGraphicsShader>> shaders;
        for (double alpha : {1.0, 0.5})
        {
            auto shader = std::make_shared<pxl::PxGraphicsShader>();
            shader->bitmap.input = colourPattern();
            shader->alpha->value = {alpha};
            pxl::PxGraphicsShader::setBool(*shader->hasTransform, true);
            pxl::PxGraphicsShader::setBool(*shader->hasColorTransform, false);
            auto canvas = Shape::create();
            canvas->x = alpha == 1 ? 2 : 12;
            canvas->graphics->beginShaderFill(shader);
            canvas->graphics->drawQuads({0, 0, 4, 3});
            stage->addChild(canvas);
            shaders.push_back(shader);
        }
        auto gl = ctx->render(renderer, *stage, W, H);
        BitmapData sw(W, H, true, 0);
        SoftwareRenderer::renderStage(*stage, sw);
        for (int x : {2, 5, 12, 15})
            EXPECT_EQ(gl->getPixel32(x, 1), sw.getPixel32(x, 1)) << x;
        ASSERT_NE(shaders[0]->glState, nullptr);
        EXPECT_EQ(shaders[0]->glState, shaders[1]->glState);
        // The shaders of earlier frames are gone; their program was kept for these.
        if (frame == 0)
            first = shaders[0]->glState;
        EXPECT_EQ(shaders[0]->glState, first.lock());
    }
}
