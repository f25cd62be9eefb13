/*
 * Checks the sheets of turned frames that a sprite builds from an image or a single frame, and how
 * a set angle then picks a cell instead of turning pixels while drawing. Load tests read sizes,
 * keys and pixels straight from the sprite's graphic; the drawing test goes through the fixture's
 * camera, where drawn() paints and at() reads the buffer afterwards. The last test covers
 * replacing a colour in a loaded graphic.
 */
#include "support/EngineFixture.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t BLACK = 0xFF000000;

// Blitting onto a 16 x 16 pixel-perfect camera.
class PxSpriteRotationTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        PxG::width = 16;
        PxG::height = 16;
        PxG::initialZoom = 1;
        PxCamera::defaultZoom = 1;
        PxG::renderBlit = true;
        PxG::renderTile = false;
        PxG::get_scaleMode()->scale->set(1, 1);
        camera = rt::make<PxCamera>(0, 0, 16, 16, 1);
        camera->pixelPerfectRender = true;
        cameras = std::make_shared<PxCameraList>(PxCameraList{camera});
    }

    // Clears to opaque black before drawing, so a pixel left by an earlier draw in the same test
    // cannot satisfy a later at().
    uint32_t drawn(PxSprite& s)
    {
        camera->buffer->fillRect(displaykit::Rectangle(0, 0, 16, 16), BLACK);
        s.draw();
        return 0;
    }
    uint32_t at(int32_t x, int32_t y) const { return camera->buffer->getPixel32(x, y); }

    // 4 x 2: left half red, right half blue.
    static std::shared_ptr<BitmapData> halves()
    {
        auto b = BitmapData::create(4, 2, true, RED);
        b->fillRect(displaykit::Rectangle(2, 0, 2, 2), BLUE);
        return b;
    }

    std::shared_ptr<PxCamera> camera;
    std::shared_ptr<PxCameraList> cameras;
};

TEST_F(PxSpriteRotationTest, TheSheetHasOneSquareCellPerStep)
{
    struct Case
    {
        int32_t rotations;
        bool pad;
        int32_t frames, cell, sheetW, sheetH, width, height;
        double offsetX, offsetY;
    };
    // For the 20 x 10 image a cell is the longer side, 20, or with padding 20 + 10 = 30. Sixteen
    // cells make a 4 x 4 grid; ten are rounded up to 4 columns by 3 rows, hence 12 frames. With
    // padding the hitbox stays 20 x 10 and the offset centres it: (30 - 20) / 2 = 5 and (30 - 10)
    // / 2 = 10.
    const Case cases[] = {
        {16, false, 16, 20, 80, 80, 20, 20, 0, 0},
        {16, true, 16, 30, 120, 120, 20, 10, 5, 10},
        {10, false, 12, 20, 80, 60, 20, 20, 0, 0},
    };
    for (const Case& c : cases)
    {
        auto s = rt::make<PxSprite>();
        s->loadRotatedGraphic(BitmapData::create(20, 10), c.rotations, -1, false, c.pad);
        EXPECT_EQ(s->numFrames, c.frames) << c.rotations << c.pad;
        EXPECT_EQ(s->frameWidth, c.cell);
        EXPECT_EQ(s->frameHeight, c.cell);
        EXPECT_EQ(s->get_graphic()->width, c.sheetW);
        EXPECT_EQ(s->get_graphic()->height, c.sheetH);
        EXPECT_EQ(s->get_width(), c.width);
        EXPECT_EQ(s->get_height(), c.height);
        EXPECT_EQ(s->offset->get_x(), c.offsetX);
        EXPECT_EQ(s->offset->get_y(), c.offsetY);
        // The step follows the number asked for, not the cells made: ten rotations give 36
        // degrees.
        EXPECT_DOUBLE_EQ(s->bakedRotationAngle, 360.0 / c.rotations);
        EXPECT_NE(s->animation->get_prerotated(), nullptr);
    }
}

TEST_F(PxSpriteRotationTest, CellsHoldTheImageTurnedAboutItsCentre)
{
    auto s = rt::make<PxSprite>();
    // Four cells of 4 x 4 form a 2 x 2 grid, so the sheet is 8 wide and the 90 degree cell starts
    // at x = 4. The turned image is 2 wide and 4 tall and fills columns 5 and 6, red on top.
    s->loadRotatedGraphic(halves(), 4);
    const auto& sheet = *s->get_pixels();
    ASSERT_EQ(sheet.get_width(), 8);
    EXPECT_EQ(sheet.getPixel32(0, 1), RED); // 0 degrees: rows 1 and 2 of the cell
    EXPECT_EQ(sheet.getPixel32(3, 2), BLUE);
    EXPECT_EQ(sheet.getPixel32(0, 0), 0u);
    EXPECT_EQ(sheet.getPixel32(6, 0), RED); // 90 degrees, clockwise on screen
    EXPECT_EQ(sheet.getPixel32(5, 3), BLUE);
    EXPECT_EQ(sheet.getPixel32(5, 0), RED);
    EXPECT_EQ(sheet.getPixel32(4, 0), 0u);
}

TEST_F(PxSpriteRotationTest, TheAngleChoosesTheFrameThatIsDrawn)
{
    auto s = rt::make<PxSprite>();
    s->set_cameras(cameras);
    s->loadRotatedGraphic(halves(), 4);
    drawn(*s);
    EXPECT_EQ(at(0, 1), RED);
    EXPECT_EQ(at(3, 2), BLUE);

    s->set_angle(80); // the nearest step is 90: a frame is chosen, nothing is turned when drawing
    EXPECT_EQ(s->animation->get_frameIndex(), 1);
    EXPECT_TRUE(s->isSimpleRenderBlit(camera));
    drawn(*s);
    EXPECT_EQ(at(2, 0), RED);
    EXPECT_EQ(at(1, 3), BLUE);
    EXPECT_EQ(at(0, 0), BLACK);

    // The clone carries the step of 90 and chooses frames by itself: 180 / 90 = 2.
    auto copy = std::static_pointer_cast<PxSprite>(s->clone());
    EXPECT_EQ(copy->bakedRotationAngle, 90);
    copy->set_angle(180);
    EXPECT_EQ(copy->animation->get_frameIndex(), 2);

    s->makeGraphic(2, 2); // any new frames end the prerotated mode
    EXPECT_EQ(s->bakedRotationAngle, 0);
    EXPECT_EQ(s->animation->get_prerotated(), nullptr);
}

TEST_F(PxSpriteRotationTest, AStripCellIsCutOutAndSheetsAreCachedByImageAndOptions)
{
    auto strip = BitmapData::create(8, 2, true, RED);
    strip->fillRect(displaykit::Rectangle(2, 0, 2, 2), BLUE);
    auto s = rt::make<PxSprite>();
    // The strip's height gives four cells of 2 x 2, and the index wraps: 5 mod 4 = 1. The key
    // holds the wrapped index, so asking for cell 1 below finds the same graphic.
    s->loadRotatedGraphic(strip, 4, 5);
    const auto key = s->get_graphic()->key.value_or("");
    EXPECT_NE(key.find(":1:4:false"), std::string::npos) << key;
    EXPECT_EQ(s->get_pixels()->getPixel32(0, 0), BLUE);
    EXPECT_EQ(s->frameWidth, 2);

    auto t = rt::make<PxSprite>();
    t->loadRotatedGraphic(strip, 4, 1);
    EXPECT_EQ(t->get_graphic(), s->get_graphic());
    auto padded = rt::make<PxSprite>();
    padded->loadRotatedGraphic(strip, 4, 1, false, true);
    EXPECT_NE(padded->get_graphic(), s->get_graphic());

    auto narrow = rt::make<PxSprite>();
    try
    {
        // The cell side is the height, 4, and a width of 2 holds no whole cell, so wrapping the
        // index is a modulo by zero, which throws.
        narrow->loadRotatedGraphic(BitmapData::create(2, 4), 4, 0);
        FAIL() << "a strip without a whole cell was accepted";
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
}

TEST_F(PxSpriteRotationTest, ARotatedFrameIsCachedUnderItsNameOrRectangle)
{
    auto source = rt::make<PxSprite>();
    source->loadGraphic(BitmapData::create(8, 4), true, 4, 4);
    // Tile 1 of the 8 x 4 sheet starts at x = 4. Its key is built from that rectangle, and the
    // rotated sheet's key appends the rotation count.
    const auto frame = source->get_frames()->frames[1];
    auto s = rt::make<PxSprite>();
    s->loadRotatedFrame(frame, 8);
    const std::string graphicKey = frame->parent->key.value_or("");
    const std::string frameKey = graphicKey + ":" + "(x: 4 | y: 0 | w: 4 | h: 4)";
    EXPECT_NE(PxG::bitmap->get(frameKey), nullptr);
    EXPECT_EQ(s->get_graphic()->key, frameKey + ":8:false");
    EXPECT_EQ(s->numFrames, 8);
}

TEST_F(PxSpriteRotationTest, ReplaceColorChangesTheSharedGraphic)
{
    auto s = rt::make<PxSprite>();
    s->loadGraphic(halves());
    s->updateFramePixels();
    auto positions = s->replaceColor(BLUE, RED, true);
    ASSERT_TRUE(positions.has_value());
    ASSERT_EQ(positions->size(), 4u);
    EXPECT_EQ((*positions)[1]->get_x(), 3); // row by row
    EXPECT_EQ((*positions)[2]->get_y(), 1);
    EXPECT_TRUE(s->dirty);
    EXPECT_EQ(s->get_pixels()->getPixel32(3, 1), RED);

    s->updateFramePixels();
    // No blue is left, so there is no result and dirty stays clear. A replacement made without
    // asking for positions gives an empty list instead, and a sprite with no graphic gives no
    // result.
    EXPECT_FALSE(s->replaceColor(BLUE, RED).has_value());
    EXPECT_FALSE(s->dirty);
    auto changed = s->replaceColor(RED, BLUE);
    ASSERT_TRUE(changed.has_value());
    EXPECT_TRUE(changed->empty());
    EXPECT_FALSE(rt::make<PxSprite>()->replaceColor(RED, BLUE).has_value());
}

} // namespace
