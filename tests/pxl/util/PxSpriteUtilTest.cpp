/*
 * Runs the PxSpriteUtil helpers on small sprites and checks the outcome by reading pixels back or
 * by looking at the recorded drawing commands. A draw call records its shape on the shared canvas
 * PxSpriteUtil::nativeGfx and then stamps it onto the sprite's bitmap. The next draw call starts
 * that canvas afresh, so commands and bounds have to be read before it. Masking, fading and
 * placement do not look at the canvas: those tests check output pixels, alpha and coordinates
 * after a call or after a step of the tween manager.
 */
#include "support/EngineFixture.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/math/PxPoint.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/PxTweenManager.h"
#include "pxl/util/PxSpriteUtil.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pxl;
using displaykit::BitmapData;
using displaykit::GraphicsCommand;

namespace
{

// The expected screen positions rest on a game of 160 by 120 pixels, which the base fixture
// provides: a 16 pixel sprite is bounded at 160 - 16 = 144 and wraps upwards to y 120.
class PxSpriteUtilTest : public testsupport::GameSizeTest
{
protected:
    // A sprite on a transparent bitmap of its own.
    std::shared_ptr<PxSprite> canvas(int32_t w, int32_t h, double x = 0, double y = 0)
    {
        auto s = rt::make<PxSprite>(x, y);
        // The bitmap must not be shared, because some tests hold two canvases of equal size and
        // colour and read them separately.
        s->makeGraphic(w, h, 0, true);
        return s;
    }

    static uint32_t at(const std::shared_ptr<PxSprite>& s, int32_t x, int32_t y)
    {
        // Colours read as 0xAARRGGBB, so an untouched pixel of a canvas is 0 and shifting right by
        // 24 leaves the alpha.
        return s->get_pixels()->getPixel32(x, y);
    }

    // The canvas commands of one kind, in order.
    static std::vector<GraphicsCommand> commands(GraphicsCommand::Op op)
    {
        // Returns copies, so a list taken earlier still describes the old shape after another draw
        // call and has to be fetched again.
        std::vector<GraphicsCommand> out;
        for (const auto& c : PxSpriteUtil::nativeGfx->commands())
            if (c.op == op)
                out.push_back(c);
        return out;
    }
};

TEST_F(PxSpriteUtilTest, FilledShapesAreWhiteWithoutOutlineByDefault)
{
    auto s = canvas(40, 40, 7, 9);
    // The rectangle spans 4 to 14 on both axes: (8, 8) lies inside it, (20, 8) to the right of it.
    PxSpriteUtil::drawRect(s, 4, 4, 10, 10);
    EXPECT_EQ(at(s, 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(at(s, 20, 8), 0u);
    EXPECT_TRUE(commands(GraphicsCommand::Op::LineStyle).empty());

    PxSpriteUtil::drawEllipse(s, 20, 0, 20, 10, int32_t(0xFFFF0000));
    EXPECT_EQ(at(s, 30, 5), 0xFFFF0000u);
    // The box starts at (0, 20), but the rounding cuts its corner off, so that pixel stays clear
    // while the middle at (10, 30) is filled.
    PxSpriteUtil::drawRoundRect(s, 0, 20, 20, 20, 6, 6, int32_t(0xFF00FF00));
    EXPECT_EQ(at(s, 10, 30), 0xFF00FF00u);
    EXPECT_EQ(at(s, 0, 20), 0u);

    // Drawing never moves or resizes the sprite and marks it dirty.
    s->dirty = false;
    // The apex is at (30, 20) and the base runs from (20, 40) to (40, 40). The point (22, 22) is
    // inside the bounding box but left of the sloping side.
    PxSpriteUtil::drawTriangle(s, 20, 20, 20);
    EXPECT_TRUE(s->dirty);
    EXPECT_EQ(at(s, 30, 35), 0xFFFFFFFFu);
    EXPECT_EQ(at(s, 22, 22), 0u);
    EXPECT_EQ(s->get_x(), 7);
    EXPECT_EQ(s->get_y(), 9);
    EXPECT_EQ(s->get_width(), 40);
}

// The test is on the whole colour value, not on its alpha: 0x00FF0000 has alpha 0 and paints
// nothing visible, yet it still begins a fill.
TEST_F(PxSpriteUtilTest, FillColourZeroBeginsNoFillButAnyOtherDoes)
{
    auto s = canvas(10, 10);
    PxSpriteUtil::drawRect(s, 0, 0, 10, 10, 0);
    EXPECT_TRUE(commands(GraphicsCommand::Op::BeginFill).empty());
    EXPECT_EQ(at(s, 5, 5), 0u);

    PxSpriteUtil::drawRect(s, 0, 0, 10, 10, 0x00FF0000);
    auto fills = commands(GraphicsCommand::Op::BeginFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].fill.color, 0xFF0000u);
    EXPECT_EQ(fills[0].fill.alpha, 0);
    EXPECT_EQ(at(s, 5, 5), 0u);
}

TEST_F(PxSpriteUtilTest, LineStylesTakeTheirDefaults)
{
    auto s = canvas(20, 20);
    // A line of thickness 1 centred on y 10.5 covers row 10 exactly, so the pixel gets full alpha
    // instead of being spread over two rows.
    PxSpriteUtil::drawLine(s, 0, 10.5, 20, 10.5);
    auto lines = commands(GraphicsCommand::Op::LineStyle);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line.color, 0xFFFFFFu);
    EXPECT_EQ(lines[0].line.alpha, 1);
    EXPECT_EQ(lines[0].line.thickness, 1);
    EXPECT_TRUE(commands(GraphicsCommand::Op::BeginFill).empty());
    EXPECT_EQ(at(s, 10, 10) >> 24, 0xFFu);

    // beginDraw strokes black for a record without colour and leaves the colour out of it.
    LineStyle noColour;
    // Missing fields other than the colour are written back into the caller's record, which is why
    // thickness, pixelHinting and miterLimit can be read from it afterwards.
    PxSpriteUtil::beginDraw(0, &noColour);
    lines = commands(GraphicsCommand::Op::LineStyle);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line.color, 0u);
    EXPECT_EQ(lines[0].line.alpha, 1);
    EXPECT_FALSE(noColour.color.has_value());
    EXPECT_EQ(noColour.thickness, 1);
    EXPECT_EQ(noColour.pixelHinting, false);
    EXPECT_EQ(noColour.miterLimit, 3);

    // drawLine and drawCurve complete a record with white.
    LineStyle forCurve;
    // Only the thickness is set, to show that completing the record fills the gap and keeps a
    // value that is already there.
    forCurve.thickness = 3;
    PxSpriteUtil::drawCurve(s, 0, 0, 10, 20, 20, 0, 0, &forCurve);
    EXPECT_EQ(forCurve.color, int32_t(0xFFFFFFFF));
    EXPECT_EQ(forCurve.thickness, 3);
    EXPECT_EQ(commands(GraphicsCommand::Op::CurveTo).size(), 1u);

    // The default record carries colour and thickness; pixelHinting stays empty until a draw call
    // completes it.
    LineStyle fresh = PxSpriteUtil::getDefaultLineStyle();
    EXPECT_EQ(fresh.color, int32_t(0xFFFFFFFF));
    EXPECT_EQ(fresh.thickness, 1);
    EXPECT_FALSE(fresh.pixelHinting.has_value());
}

TEST_F(PxSpriteUtilTest, CircleDefaultsComeFromTheFrame)
{
    auto s = canvas(40, 20, 100, 50);
    // With no arguments the centre is the middle of the 40 by 20 frame, (20, 10), and the radius
    // is 10, half the height. The sprite's own position (100, 50) plays no part.
    PxSpriteUtil::drawCircle(s);
    EXPECT_EQ(at(s, 20, 10), 0xFFFFFFFFu);
    EXPECT_EQ(at(s, 27, 10), 0xFFFFFFFFu);
    EXPECT_EQ(at(s, 33, 10), 0u);
    EXPECT_EQ(at(s, 5, 10), 0u);

    struct Case
    {
        // A coordinate of -1 asks for the middle of the frame on that axis, independently of the
        // other axis.
        double x, y, radius;
        displaykit::Rectangle bounds;
    };
    // Radius 0.5 is replaced by the default 10, giving bounds from (10, 0) with size 20, while
    // radius 1 is taken as it is. Likewise -2 is a real coordinate: centre -2 with radius 1 starts
    // at -3.
    for (const Case& c : {Case{-1, -1, 0.5, {10, 0, 20, 20}}, Case{-1, -1, 1, {19, 9, 2, 2}},
                          Case{-2, 5, 1, {-3, 4, 2, 2}}, Case{6, -1, 2, {4, 8, 4, 4}}})
    {
        PxSpriteUtil::drawCircle(s, c.x, c.y, c.radius);
        const auto b = PxSpriteUtil::nativeGfx->bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-9) << c.x << " " << c.y << " " << c.radius;
        EXPECT_NEAR(b.y, c.bounds.y, 1e-9);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-9);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-9);
    }
}

TEST_F(PxSpriteUtilTest, TriangleAndPolygonPaths)
{
    auto s = canvas(20, 20);
    // The third line returns to the apex (5, 0), so the outline is closed, unlike that of a
    // polygon.
    PxSpriteUtil::drawTriangle(s, 0, 0, 10);
    auto moves = commands(GraphicsCommand::Op::MoveTo);
    auto lines = commands(GraphicsCommand::Op::LineTo);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(moves[0].x, 5);
    EXPECT_EQ(moves[0].y, 0);
    EXPECT_EQ(lines[0].x, 10);
    EXPECT_EQ(lines[0].y, 10);
    EXPECT_EQ(lines[1].x, 0);
    EXPECT_EQ(lines[1].y, 10);

    PxPoint a(2, 2), b(18, 2), c(18, 18);
    std::vector<PxPoint*> vertices{&a, &b, &c};
    LineStyle red;
    red.color = int32_t(0xFFFF0000);
    red.thickness = 2;
    // Clears the triangle, so that the pixels read below come from the polygon alone.
    PxSpriteUtil::fill(s, 0);
    // Three vertices give one move and two lines. With thickness 2 the side at y 2 covers rows 1
    // and 2, and the side at x 18 covers columns 17 and 18, so both sampled pixels are solid red.
    PxSpriteUtil::drawPolygon(s, vertices, 0, &red);
    EXPECT_EQ(commands(GraphicsCommand::Op::LineTo).size(), 2u);
    EXPECT_EQ(vertices, (std::vector<PxPoint*>{&a, &b, &c}));
    // Two stroked sides; no closing side from (18, 18) back to (2, 2).
    EXPECT_EQ(at(s, 10, 2), 0xFFFF0000u);
    EXPECT_EQ(at(s, 18, 10), 0xFFFF0000u);
    // This point lies on the diagonal from (18, 18) to (2, 2) and would be red if the outline were
    // closed.
    EXPECT_EQ(at(s, 10, 10), 0u);

    PxSpriteUtil::drawPolygon(s, {}, -1);
    EXPECT_EQ(at(s, 10, 10), 0u);
}

TEST_F(PxSpriteUtilTest, DrawStyleIsCompletedAndApplied)
{
    auto s = canvas(20, 20);
    DrawStyle style;
    style.matrix = displaykit::Matrix(1, 0, 0, 1, 10, 0);
    // The matrix moves the shape 10 to the right, so the square from 0 to 5 lands on columns 10 to
    // 14. The missing smoothing value is filled in as false in the caller's record.
    PxSpriteUtil::drawRect(s, 0, 0, 5, 5, -1, nullptr, &style);
    EXPECT_EQ(style.smoothing, false);
    EXPECT_EQ(at(s, 2, 2), 0u);
    EXPECT_EQ(at(s, 12, 2), 0xFFFFFFFFu);

    // The canvas is kept: another sprite can be stamped with the same shape.
    auto other = canvas(20, 20);
    // Stamped without a style, the shape appears at its original place: the matrix acts on the
    // stamping, not on the recorded commands.
    PxSpriteUtil::updateSpriteGraphic(other);
    EXPECT_EQ(at(other, 2, 2), 0xFFFFFFFFu);
}

TEST_F(PxSpriteUtilTest, FillReplacesPixelsAndMarksDirtyOnlyForAnotherBitmap)
{
    auto s = canvas(4, 4);
    s->dirty = false;
    PxSpriteUtil::fill(s, 0x80FF0000);
    EXPECT_EQ(at(s, 3, 3), 0x80FF0000u);
    EXPECT_TRUE(s->dirty);

    // Once framePixels is the very bitmap being filled, the change already shows there, so the
    // pixels change but dirty stays false.
    s->framePixels = s->get_pixels();
    s->dirty = false;
    PxSpriteUtil::fill(s, 0);
    EXPECT_EQ(at(s, 3, 3), 0u);
    EXPECT_FALSE(s->dirty);

    // A sprite without a graphic is returned unchanged.
    auto bare = rt::make<PxSprite>();
    EXPECT_EQ(PxSpriteUtil::drawRect(bare, 0, 0, 2, 2), bare);
    EXPECT_EQ(PxSpriteUtil::fill(bare, 0), bare);
}

TEST_F(PxSpriteUtilTest, AlphaMaskTakesColoursFromTheSourceAndAlphaFromTheMask)
{
    auto source = BitmapData::create(4, 4, true, 0xFF112233);
    auto mask = BitmapData::create(4, 4, true, 0);
    // One half transparent pixel in an otherwise clear mask: the result there joins alpha 0x80
    // with the source colour 112233.
    mask->setPixel32(1, 1, 0x80000000);
    auto output = rt::make<PxSprite>();
    EXPECT_EQ(PxSpriteUtil::alphaMask(output, source, mask), output);
    EXPECT_EQ(output->get_pixels()->getPixel32(1, 1), 0x80112233u);
    EXPECT_EQ(output->get_pixels()->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(source->getPixel32(1, 1), 0xFF112233u);

    auto shown = output->get_pixels();
    // An asset that cannot be found gives null, and the output keeps the bitmap it had.
    EXPECT_EQ(PxSpriteUtil::alphaMask(output, "no/such/asset.png", mask), nullptr);
    EXPECT_EQ(output->get_pixels(), shown);
}

TEST_F(PxSpriteUtilTest, AlphaMaskOfSpritesCoversTheHitboxOnly)
{
    auto sprite = rt::make<PxSprite>();
    sprite->makeGraphic(4, 4, 0xFF00FF00, true);
    // Narrows the hitbox to 2 by 4 while the pixels stay 4 by 4. The clear mask therefore wipes
    // columns 0 and 1 and leaves column 3 opaque green.
    sprite->set_width(2);
    auto mask = rt::make<PxSprite>();
    mask->makeGraphic(4, 4, 0, true);
    auto output = rt::make<PxSprite>();
    PxSpriteUtil::alphaMaskPxSprite(sprite, mask, output);
    EXPECT_EQ(output->get_pixels()->getPixel32(1, 1) >> 24, 0u);
    EXPECT_EQ(output->get_pixels()->getPixel32(3, 1), 0xFF00FF00u);
}

TEST_F(PxSpriteUtilTest, ScreenWrapAndBound)
{
    auto s = canvas(16, 16);
    struct Case
    {
        double x;
        bool left, right;
        double expected;
    };
    // The left edge goes by the middle of the sprite: at -8 the middle of 16 pixels is exactly 0
    // and it wraps, at -7 it is 1 and it stays. The right edge goes by x itself, so 160 wraps to
    // 0. A switched off side leaves x alone.
    for (const Case& c : {Case{-8, true, true, 160}, Case{-7, true, true, -7}, Case{160, true, true, 0},
                          Case{-8, false, true, -8}, Case{170, false, true, 0}, Case{170, true, false, 170}})
    {
        s->set_x(c.x);
        PxSpriteUtil::screenWrap(s, c.left, c.right);
        EXPECT_EQ(s->get_x(), c.expected) << c.x << " " << c.left << c.right;
    }
    s->set_y(-8);
    PxSpriteUtil::screenWrap(s);
    EXPECT_EQ(s->get_y(), 120);
    // One call wraps an axis once: -8 became 120, and only this second call takes 120 on to 0.
    PxSpriteUtil::screenWrap(s);
    EXPECT_EQ(s->get_y(), 0);

    s->set_x(500);
    s->set_y(-3);
    PxSpriteUtil::bound(s);
    EXPECT_EQ(s->get_x(), 144);
    EXPECT_EQ(s->get_y(), 0);
    s->set_x(150);
    // A maximum of -5 is not used as a limit; the game width applies again and 150 becomes 144.
    PxSpriteUtil::bound(s, 0, -5);
    EXPECT_EQ(s->get_x(), 144);

    auto wide = canvas(200, 10, 30, 0);
    // For a sprite wider than the screen the right edge wins: 160 - 200 = -40, although that lies
    // beyond the left limit 0.
    PxSpriteUtil::bound(wide);
    EXPECT_EQ(wide->get_x(), -40);
}

TEST_F(PxSpriteUtilTest, SpaceStepsAlongTheAxesWithSpacing)
{
    std::vector<std::shared_ptr<PxObject>> objects;
    for (int i = 0; i < 3; ++i)
    {
        auto o = rt::make<PxObject>(0, 5.0 * i, 8, 8);
        objects.push_back(o);
    }
    // No vertical spacing is given, so the third object keeps its own y of 10.
    PxSpriteUtil::space(objects, 10, 0, 20);
    EXPECT_EQ(objects[0]->get_x(), 10);
    EXPECT_EQ(objects[1]->get_x(), 30);
    EXPECT_EQ(objects[2]->get_x(), 50);
    EXPECT_EQ(objects[2]->get_y(), 10);

    // Now the gap is measured from the previous object's far edge: 10 + 8 + 20 = 38, then 38 + 8 +
    // 20 = 66.
    PxSpriteUtil::space(objects, 10, 0, 20, std::nullopt, true);
    EXPECT_EQ(objects[1]->get_x(), 38);
    EXPECT_EQ(objects[2]->get_x(), 66);

    std::vector<std::tuple<PxObject*, double, double>> placed;
    // A position callback replaces the move. The third call gets 1 + 2 * 3 = 7 and 2 + 2 * 4 = 10,
    // and the objects stay where they were.
    PxSpriteUtil::space(objects, 1, 2, 3, 4, false,
                        [&](const std::shared_ptr<PxObject>& o, double x, double y)
                        { placed.emplace_back(o.get(), x, y); });
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0], std::make_tuple(objects[0].get(), 1.0, 2.0));
    EXPECT_EQ(placed[2], std::make_tuple(objects[2].get(), 7.0, 10.0));
    EXPECT_EQ(objects[0]->get_x(), 10);

    PxSpriteUtil::space({}, 0, 0, 1);
}

TEST_F(PxSpriteUtilTest, FadesRunOnTheGlobalTweenManager)
{
    // The fades need a manager to run on, and time passes for them only through its update.
    PxTween::globalManager = rt::make<PxTweenManager>();
    auto s = canvas(4, 4);
    PxSpriteUtil::fadeIn(s, 1, true);
    EXPECT_EQ(s->get_alpha(), 0);
    PxTween::globalManager->update(0.5);
    EXPECT_NEAR(s->get_alpha(), 0.5, 1e-9);
    // The step overshoots the length of 1 by 0.1, and the alpha still ends exactly on 1.
    PxTween::globalManager->update(0.6);
    EXPECT_EQ(s->get_alpha(), 1);

    s->set_alpha(0.5);
    // Without the reset flag the fade starts from the current alpha: halfway from 0.5 to 1 is
    // 0.75.
    PxSpriteUtil::fadeIn(s, 1);
    PxTween::globalManager->update(0.5);
    EXPECT_NEAR(s->get_alpha(), 0.75, 1e-9);
    PxTween::globalManager->update(0.6);

    PxTween* completed = nullptr;
    auto done = rt::Delegate<void(PxTween*)>([&](PxTween* t) { completed = t; });
    EXPECT_EQ(PxSpriteUtil::fadeOut(s, 1, done), s);
    PxTween::globalManager->update(1.1);
    EXPECT_EQ(s->get_alpha(), 0);
    EXPECT_NE(completed, nullptr);
}

} // namespace
