/*
 * Checks pixel-exact collision between sprites, the test of a single point against a sprite, and
 * the building of walls around a camera. Sprites are small coloured squares whose positions are
 * chosen so that the overlap can be worked out by hand. Sprite pairs are compared as a camera
 * shows them, so scroll, scroll factor, rotation and alpha all affect the outcome. The wall tests
 * read back the geometry of the four blocks and the world bounds.
 */
#include "support/EngineFixture.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/tile/PxTileblock.h"
#include "pxl/util/PxBitmapDataPool.h"
#include "pxl/util/PxCollision.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pxl;

namespace
{

// Supplies a known default camera and a helper that makes square sprites.
class PxCollisionTest : public testsupport::GameSizeTest
{
protected:
    void SetUp() override
    {
        GameSizeTest::SetUp();
        // Checks without a camera argument use this one. With no scroll and a zoom of 1, world and
        // screen positions agree, so expected overlaps can be read from the coordinates. It is set
        // after the base set-up so that it stays in force.
        PxG::camera = rt::make<PxCamera>(0, 0, 160, 120, 1);
    }

    static std::shared_ptr<PxSprite> box(double x, double y, uint32_t color = 0xFFFFFFFF, int32_t size = 10)
    {
        auto s = rt::make<PxSprite>(x, y);
        s->makeGraphic(size, size, color, true);
        return s;
    }
};

TEST_F(PxCollisionTest, OverlapOfAtLeastOnePixelCollides)
{
    struct Case
    {
        double bx, by;
        bool expected;
    };
    // Boxes are 10 wide, so x = 10 only touches, 9 shares one column and 9.5 shares half a pixel,
    // which is not enough. At (9, 9) a single corner pixel collides.
    for (const Case& c : {Case{10, 0, false}, Case{9, 0, true}, Case{9.5, 0, false}, Case{9, 9, true},
                          Case{0, 10, false}, Case{-9, -9, true}, Case{30, 30, false}})
        EXPECT_EQ(PxCollision::pixelPerfectCheck(box(0, 0), box(c.bx, c.by)), c.expected)
            << c.bx << "," << c.by;
}

TEST_F(PxCollisionTest, AlphaTolerance)
{
    auto solid = box(0, 0);
    auto half = box(5, 5, 0x80FFFFFF);
    auto clear = box(5, 5, 0);
    EXPECT_TRUE(PxCollision::pixelPerfectCheck(solid, half));
    // The alpha 0x80 is 128 and the tolerance is inclusive: 128 passes, 129 does not.
    EXPECT_TRUE(PxCollision::pixelPerfectCheck(solid, half, 128));
    EXPECT_FALSE(PxCollision::pixelPerfectCheck(solid, half, 129));
    // The PxG shortcut has a stricter default: alpha 128 fails there, while alpha 255 passes.
    EXPECT_FALSE(PxG::pixelPerfectOverlap(solid, half));
    EXPECT_TRUE(PxG::pixelPerfectOverlap(solid, box(5, 5)));
    EXPECT_FALSE(PxCollision::pixelPerfectCheck(solid, clear));
    // With tolerance 0 even alpha 0 counts, so overlapping boxes are enough.
    EXPECT_TRUE(PxCollision::pixelPerfectCheck(solid, clear, 0));
}

TEST_F(PxCollisionTest, OnlyOpaquePixelsInTheOverlapCount)
{
    // A ring: opaque border one pixel wide around a transparent middle.
    auto ring = box(0, 0, 0);
    auto pixels = ring->get_pixels();
    pixels->fillRect(displaykit::Rectangle(0, 0, 10, 10), 0xFFFFFFFF);
    pixels->fillRect(displaykit::Rectangle(1, 1, 8, 8), 0);
    // The pixels were written directly, so the sprite must be told that its drawn frame is out of
    // date.
    ring->dirty = true;
    // The small box covers 3 to 6, inside the clear middle from 1 to 8. Moved to x = 8 it reaches
    // the ring's border column 9.
    EXPECT_FALSE(PxCollision::pixelPerfectCheck(ring, box(3, 3, 0xFFFFFFFF, 4)));
    EXPECT_TRUE(PxCollision::pixelPerfectCheck(ring, box(8, 3, 0xFFFFFFFF, 4)));
}

TEST_F(PxCollisionTest, RotatedSpritesAreTestedAsDrawn)
{
    auto turned = box(0, 0);
    auto other = box(11, 0);
    EXPECT_FALSE(PxCollision::pixelPerfectCheck(turned, other));
    // Turned by 45 degrees about its centre, its right corner reaches past x = 11.
    turned->set_angle(45);
    EXPECT_TRUE(PxCollision::pixelPerfectCheck(turned, other));
    // The scratch bitmaps went back to the pool.
    EXPECT_EQ(PxBitmapDataPool::get_length(), 2);
    // The half diagonal of the box is about 7.07, so its corner reaches 5 + 7.07 = 12.07: past 11,
    // but short of 13.
    other->set_x(13);
    EXPECT_FALSE(PxCollision::pixelPerfectCheck(turned, other));
}

TEST_F(PxCollisionTest, ComparedWhereTheCameraShowsThem)
{
    auto a = box(0, 0);
    auto b = box(0, 0);
    // A scroll factor of 0 pins this sprite to the screen. Scrolling by 20 then moves only the
    // other one, and the two separate although their world positions are equal.
    b->scrollFactor->set(0, 0);
    EXPECT_TRUE(PxCollision::pixelPerfectCheck(a, b));
    PxG::camera->scroll->set(20, 0);
    EXPECT_FALSE(PxCollision::pixelPerfectCheck(a, b));
    // An unscrolled camera passed explicitly overrides the default, so the sprites meet again.
    auto other = rt::make<PxCamera>(0, 0, 160, 120, 1);
    EXPECT_TRUE(PxCollision::pixelPerfectCheck(a, b, 1, other));
}

TEST_F(PxCollisionTest, PointCheck)
{
    auto s = box(0, 0);
    EXPECT_TRUE(PxCollision::pixelPerfectPointCheck(5, 5, s));
    // The right edge of the box passes the box test and reads a pixel beyond the frame as 0.
    EXPECT_FALSE(PxCollision::pixelPerfectPointCheck(10, 5, s));
    EXPECT_TRUE(PxCollision::pixelPerfectPointCheck(10, 5, s, 0));
    EXPECT_FALSE(PxCollision::pixelPerfectPointCheck(11, 5, s, 0));
    EXPECT_FALSE(PxCollision::pixelPerfectPointCheck(5, -1, s, 0));
    // The pixel is taken at the point's distance from the unfloored position.
    s->set_x(0.5);
    // 10 - 0.5 = 9.5 falls in pixel column 9, the last opaque one.
    EXPECT_TRUE(PxCollision::pixelPerfectPointCheck(10, 5, s));

    // The flags are switched before the sprite is made, so it is created for tile rendering. Its
    // own alpha then scales the pixel's: 255 * 0.5 is about 127, below 255 but above 60.
    PxG::renderBlit = false;
    PxG::renderTile = true;
    auto tiled = box(0, 0, 0xFFFFFFFF);
    EXPECT_TRUE(PxCollision::pixelPerfectPointCheck(5, 5, tiled, 255));
    tiled->set_alpha(0.5);
    EXPECT_FALSE(PxCollision::pixelPerfectPointCheck(5, 5, tiled, 255));
    EXPECT_TRUE(PxCollision::pixelPerfectPointCheck(5, 5, tiled, 60));
    tiled->set_alpha(0);
    EXPECT_FALSE(PxCollision::pixelPerfectPointCheck(5, 5, tiled));
}

TEST_F(PxCollisionTest, CameraWalls)
{
    auto camera = rt::make<PxCamera>(0, 0, 160, 120, 1);
    struct Wall
    {
        double x, y, w, h;
    };
    // Expects the walls in the order left, right, top, bottom. The size is asserted first because
    // the loop indexes four members.
    auto expectWalls = [](const std::shared_ptr<PxTypedGroup<PxTileblock>>& group, std::vector<Wall> walls)
    {
        ASSERT_EQ(group->members->size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            const auto& wall = (*group->members)[i];
            EXPECT_EQ(wall->get_x(), walls[i].x) << i;
            EXPECT_EQ(wall->get_y(), walls[i].y) << i;
            EXPECT_EQ(wall->get_width(), walls[i].w) << i;
            EXPECT_EQ(wall->get_height(), walls[i].h) << i;
            EXPECT_FALSE(wall->active);
            EXPECT_TRUE(wall->get_immovable());
            EXPECT_FALSE(wall->get_moves());
        }
    };
    // Outside walls sit just beyond the view. Top and bottom run from -10 to 170, 180 wide, to
    // close the corners.
    expectWalls(PxCollision::createCameraWall(camera, true, 10),
                {{-10, 0, 10, 120}, {160, 0, 10, 120}, {-10, -10, 180, 10}, {-10, 120, 180, 10}});
    // The world bounds change only when the last argument asks for it.
    EXPECT_EQ(PxG::worldBounds->width, 0);
    // Inside walls take room from the view: the side walls start at 10 and are 120 - 2 * 10 = 100
    // high, fitting between top and bottom.
    expectWalls(PxCollision::createCameraWall(camera, false, 10, true),
                {{0, 10, 10, 100}, {150, 10, 10, 100}, {0, 0, 160, 10}, {0, 110, 160, 10}});
    EXPECT_EQ(PxG::worldBounds->width, 160);
    // With outside walls the bounds include them: x is -10 and the height 120 + 2 * 10 = 140.
    PxCollision::createCameraWall(camera, true, 10, true);
    EXPECT_EQ(PxG::worldBounds->x, -10);
    EXPECT_EQ(PxG::worldBounds->height, 140);

    // Inside walls thicker than half the height leave side walls of no height.
    auto thick = PxCollision::createCameraWall(camera, false, 70);
    // 120 - 2 * 70 would be -20, so the height is held at 0.
    EXPECT_EQ((*thick->members)[0]->get_height(), 0);
}

} // namespace
