#include "support/EngineFixture.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/addons/display/PxSliceSprite.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "pxl/util/PxSpriteUtil.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

// A 24 × 24 picture of nine 8 × 8 blocks, each of its own colour; the centre block's right half
// (x 12..15) is a tenth colour, so a cropped centre tile shows which half it came from.
constexpr uint32_t BLOCK[9] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF500000,
                               0xFF600000, 0xFF700000, 0xFF800000, 0xFF900000};
constexpr uint32_t CENTER_RIGHT = 0xFF00FF00;

std::shared_ptr<BitmapData> ninePicture()
{
    auto b = BitmapData::create(24, 24, true, 0);
    for (int32_t i = 0; i < 9; ++i)
        b->fillRect(displaykit::Rectangle((i % 3) * 8, (i / 3) * 8, 8, 8), BLOCK[i]);
    b->fillRect(displaykit::Rectangle(12, 8, 4, 8), CENTER_RIGHT);
    return b;
}

class PxSliceSpriteTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        PxG::width = 64;
        PxG::height = 64;
        PxG::initialZoom = 1;
        PxCamera::defaultZoom = 1;
        PxG::renderBlit = true;
        PxG::renderTile = false;
        PxG::get_scaleMode()->scale->set(1, 1);
        slice = PxRect(8, 8, 8, 8);
    }

    std::shared_ptr<PxSliceSprite> panel(double w, double h, PxRect* source = nullptr)
    {
        return rt::make<PxSliceSprite>(ninePicture(), &slice, w, h, source);
    }

    // The vertex coordinates and texture coordinates of piece n.
    static std::vector<double> piece(const PxSliceSprite& s, int32_t n)
    {
        return {s.vertices.begin() + n * 8, s.vertices.begin() + n * 8 + 8};
    }
    static std::vector<double> pieceUV(const PxSliceSprite& s, int32_t n)
    {
        return {s.uvtData.begin() + n * 8, s.uvtData.begin() + n * 8 + 8};
    }

    PxRect slice;
};

std::vector<double> quad(double x, double y, double w, double h)
{
    return {x, y, x + w, y, x + w, y + h, x, y + h};
}

} // namespace

TEST_F(PxSliceSpriteTest, SlicesFollowTheSliceAndSourceRectangles)
{
    auto s = panel(40, 40);
    s->regenGraphic();
    const double expected[9][4] = {{0, 0, 8, 8},  {8, 0, 8, 8},  {16, 0, 8, 8}, {0, 8, 8, 8},  {8, 8, 8, 8},
                                   {16, 8, 8, 8}, {0, 16, 8, 8}, {8, 16, 8, 8}, {16, 16, 8, 8}};
    for (int i = 0; i < 9; ++i)
    {
        const PxRect& r = s->sliceRects[i];
        EXPECT_EQ((std::vector<double>{r.x, r.y, r.width, r.height}),
                  (std::vector<double>{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}))
            << i;
    }
    EXPECT_FALSE(s->regenSlices);

    // A slice rectangle past the picture is clamped: the right column and bottom row are empty.
    PxRect wide(8, 8, 100, 100);
    s->set_sliceRect(&wide);
    s->regenSliceRects();
    EXPECT_EQ(s->sliceRects[PxSliceSprite::RIGHT].width, 0);
    EXPECT_EQ(s->sliceRects[PxSliceSprite::BOTTOM].height, 0);
    EXPECT_EQ(s->sliceRects[PxSliceSprite::CENTER].width, 16);

    // A source region of a wider picture moves every slice with it.
    PxRect source(24, 0, 24, 24);
    auto twice = rt::make<PxSliceSprite>(BitmapData::create(48, 24), &slice, 40, 40, &source);
    twice->regenSliceRects();
    const PxRect& tl = twice->sliceRects[PxSliceSprite::TOP_LEFT];
    const PxRect& br = twice->sliceRects[PxSliceSprite::BOTTOM_RIGHT];
    EXPECT_EQ((std::vector<double>{tl.x, tl.y, tl.width, tl.height}), (std::vector<double>{24, 0, 8, 8}));
    EXPECT_EQ((std::vector<double>{br.x, br.y, br.width, br.height}), (std::vector<double>{40, 16, 8, 8}));
}

TEST_F(PxSliceSpriteTest, TiledMeshPiecesAndOrder)
{
    auto s = panel(40, 40);
    EXPECT_EQ(s->get_snappedWidth(), 40);
    EXPECT_EQ(s->get_snappedHeight(), 40);
    // 9 centre tiles, 3 each for top, bottom, left and right, 4 corners.
    EXPECT_EQ(s->numVertices, 100);
    EXPECT_EQ(s->vertices.get_length(), 200);
    EXPECT_EQ(s->uvtData.get_length(), 200);
    EXPECT_EQ(s->indices.get_length(), 150);
    EXPECT_EQ((std::vector<int32_t>(s->indices.begin(), s->indices.begin() + 12)),
              (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Centre pieces column by column, then top, bottom, left, right, then the corners TL, BL, TR, BR.
    EXPECT_EQ(piece(*s, 1), quad(8, 16, 8, 8));
    EXPECT_EQ(piece(*s, 9), quad(8, 0, 8, 8));
    EXPECT_EQ(piece(*s, 12), quad(8, 32, 8, 8));
    EXPECT_EQ(piece(*s, 15), quad(0, 8, 8, 8));
    EXPECT_EQ(piece(*s, 18), quad(32, 8, 8, 8));
    EXPECT_EQ(piece(*s, 21), quad(0, 0, 8, 8));
    EXPECT_EQ(piece(*s, 22), quad(0, 32, 8, 8));
    EXPECT_EQ(piece(*s, 23), quad(32, 0, 8, 8));
    EXPECT_EQ(piece(*s, 24), quad(32, 32, 8, 8));
    EXPECT_EQ(pieceUV(*s, 24), (std::vector<double>{16. / 24, 16. / 24, 1, 16. / 24, 1, 1, 16. / 24, 1}));
    EXPECT_FALSE(s->regen);
}

TEST_F(PxSliceSpriteTest, TheLastTileIsCroppedUnlessTheWidthSnaps)
{
    auto s = panel(44, 40);
    EXPECT_EQ(s->get_snappedWidth(), 44);
    // Four columns: 12 centre tiles, 4 top, 4 bottom, 3 left, 3 right, 4 corners.
    EXPECT_EQ(s->numVertices, 30 * 4);
    // Centre column 3 starts at piece 9 and shows the left 4 pixels of the centre slice.
    EXPECT_EQ(piece(*s, 9), quad(32, 8, 4, 8));
    EXPECT_EQ(pieceUV(*s, 9), (std::vector<double>{8. / 24, 8. / 24, 12. / 24, 8. / 24, 12. / 24, 16. / 24,
                                                   8. / 24, 16. / 24}));

    s->set_snapWidth(true);
    EXPECT_EQ(s->get_snappedWidth(), 40);
    EXPECT_EQ(s->numVertices, 100);
    s->set_width(10);
    EXPECT_EQ(s->get_snappedWidth(), 24); // never below one centre tile
}

TEST_F(PxSliceSpriteTest, StretchedPiecesAndAnEmptyCentre)
{
    auto s = panel(40, 30);
    for (auto setter :
         {&PxSliceSprite::set_stretchLeft, &PxSliceSprite::set_stretchTop, &PxSliceSprite::set_stretchRight,
          &PxSliceSprite::set_stretchBottom, &PxSliceSprite::set_stretchCenter})
        ((*s).*setter)(true);
    s->regenGraphic();
    EXPECT_EQ(s->numVertices, 36);
    EXPECT_EQ(s->indices.get_length(), 54);
    EXPECT_EQ(piece(*s, 0), quad(8, 8, 24, 14));
    EXPECT_EQ(pieceUV(*s, 0), (std::vector<double>{8. / 24, 8. / 24, 16. / 24, 8. / 24, 16. / 24, 16. / 24,
                                                   8. / 24, 16. / 24}));

    s->set_fillCenter(false);
    s->regenGraphic();
    EXPECT_EQ(s->numVertices, 32);
    EXPECT_EQ(piece(*s, 7), quad(32, 22, 8, 8)); // the corners stay last

    // Narrower than the two side columns: no tiles across, a stretched top is mirrored.
    auto narrow = panel(12, 40);
    narrow->set_stretchTop(true);
    narrow->regenGraphic();
    EXPECT_EQ(piece(*narrow, 0), quad(8, 0, -4, 8)); // no centre tiles come first
}

TEST_F(PxSliceSpriteTest, ChangesMarkTheMeshOnlyWhenTheyChangeSomething)
{
    auto s = panel(40, 40);
    s->regenGraphic();
    s->set_stretchTop(false);
    EXPECT_FALSE(s->regen);
    s->set_stretchTop(true);
    EXPECT_TRUE(s->regen);
    s->regenGraphic();
    s->set_width(40);
    EXPECT_FALSE(s->regen);
    EXPECT_EQ(s->set_width(0), 0);
    EXPECT_EQ(s->set_width(-5), -5);
    EXPECT_EQ(s->get_width(), 40);
    EXPECT_FALSE(s->regen);
    // The same rectangle assigned again marks both.
    s->set_sliceRect(s->get_sliceRect());
    EXPECT_TRUE(s->regen);
    EXPECT_TRUE(s->regenSlices);
}

TEST_F(PxSliceSpriteTest, WithoutAGraphicNothingIsBuilt)
{
    auto s = rt::make<PxSliceSprite>("no/such/picture.png", &slice, 40, 40);
    EXPECT_EQ(s->get_graphic(), nullptr);
    EXPECT_EQ(s->get_snappedWidth(), -1);
    EXPECT_TRUE(s->regen);
    s->draw();
    EXPECT_EQ(s->numVertices, 0);
}

TEST_F(PxSliceSpriteTest, TilesCarryAlphaAndColourInEveryVertex)
{
    PxG::renderBlit = false;
    PxG::renderTile = true;
    auto s = panel(40, 40);
    s->regenGraphic();
    ASSERT_EQ(s->colors.get_length(), 100);
    EXPECT_EQ(static_cast<uint32_t>(s->colors[0]), 0xFFFFFFFFu);
    s->set_alpha(0.5);
    for (int32_t c : s->colors)
        EXPECT_EQ(static_cast<uint32_t>(c), 0x80FFFFFFu);
    s->set_color(0x336699);
    EXPECT_EQ(static_cast<uint32_t>(s->colors[99]), 0x80336699u);
}

TEST_F(PxSliceSpriteTest, BlittingPaintsThePanelOnce)
{
    auto camera = rt::make<PxCamera>(0, 0, 64, 64, 1);
    camera->pixelPerfectRender = true;
    camera->buffer->fillRect(displaykit::Rectangle(0, 0, 64, 64), 0xFF000000);
    auto s = panel(44, 40);
    s->set_cameras(std::make_shared<PxCameraList>(PxCameraList{camera}));
    s->set_x(4);
    s->set_y(2);
    s->draw();
    auto at = [&](int32_t x, int32_t y) { return camera->buffer->getPixel32(4 + x, 2 + y); };
    EXPECT_EQ(at(0, 0), BLOCK[0]);
    EXPECT_EQ(at(43, 0), BLOCK[2]);
    EXPECT_EQ(at(0, 39), BLOCK[6]);
    EXPECT_EQ(at(43, 39), BLOCK[8]);
    EXPECT_EQ(at(20, 3), BLOCK[1]);
    EXPECT_EQ(at(3, 20), BLOCK[3]);
    EXPECT_EQ(at(40, 20), BLOCK[5]);
    EXPECT_EQ(at(9, 9), BLOCK[4]);
    EXPECT_EQ(at(13, 9), CENTER_RIGHT);
    // The cropped last column shows the centre slice's left half only.
    EXPECT_EQ(at(35, 20), BLOCK[4]);
    EXPECT_EQ(at(30, 20), CENTER_RIGHT);
    EXPECT_EQ(camera->buffer->getPixel32(48, 2), 0xFF000000u);
    // The engine's shared canvas painted it and is left clear for its next user.
    ASSERT_TRUE(PxSpriteUtil::nativeGfx);
    EXPECT_TRUE(PxSpriteUtil::nativeGfx->commands().empty());

    // A rebuild at the same whole-pixel size reuses the bitmap; another size makes a new one.
    const auto pixels = s->renderSprite->get_pixels();
    s->set_stretchCenter(true);
    s->regenGraphic();
    EXPECT_EQ(s->renderSprite->get_pixels(), pixels);
    s->set_height(48);
    s->regenGraphic();
    EXPECT_NE(s->renderSprite->get_pixels(), pixels);
    EXPECT_EQ(s->renderSprite->get_pixels()->height(), 48);

    // Alpha is applied once, by the render sprite.
    camera->buffer->fillRect(displaykit::Rectangle(0, 0, 64, 64), 0xFF000000);
    s->set_alpha(0.5);
    s->draw();
    const uint32_t half = at(0, 0);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 0x08, 1);
}
