/*
 * Checks a sprite's loading, sizing, colour state and blit drawing by comparing single pixels or
 * whole buffers with expected values. The fixture builds one 32 x 32 camera, and sprites made by
 * its helper draw to that camera, so a test draws, reads with at(), and clears before the next
 * picture. Much of the code guards the shortcuts of drawing: the straight path must match the
 * step-by-step one, and a skipped repaint of the frame copy must not leave an old picture on
 * screen. Later tests cover clipping, stamping, pixel overlap and access to properties by name.
 */
#include "support/EngineFixture.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/ColorTransform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

class PxSpriteTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        PxG::width = 32;
        PxG::height = 32;
        PxG::initialZoom = 1;
        PxCamera::defaultZoom = 1;
        PxG::renderBlit = true;
        PxG::renderTile = false;
        PxG::get_scaleMode()->scale->set(1, 1);
        camera = rt::make<PxCamera>(0, 0, 32, 32, 1);
        camera->pixelPerfectRender = true;
        cameras = std::make_shared<PxCameraList>(PxCameraList{camera});
        clear();
    }

    // Opaque black is the background the tests look for: a pixel still equal to 0xFF000000
    // normally means that nothing was drawn there. Sprites blend or copy over what is in the
    // buffer, so a second picture needs a clear first.
    void clear() { camera->buffer->fillRect(displaykit::Rectangle(0, 0, 32, 32), 0xFF000000); }

    // The bitmap becomes the graphic's own pixels rather than a copy, which lets tests write to
    // the sheet later and see the change after a repaint.
    std::shared_ptr<PxSprite> sprite(double x, double y, std::shared_ptr<BitmapData> bitmap)
    {
        auto s = rt::make<PxSprite>(x, y);
        s->set_cameras(cameras);
        s->loadGraphic(bitmap);
        return s;
    }

    uint32_t at(int32_t x, int32_t y) const { return camera->buffer->getPixel32(x, y); }

    std::shared_ptr<PxCamera> camera;
    std::shared_ptr<PxCameraList> cameras;
};

// A 4 x 2 bitmap: left half red, right half blue, bottom-right green.
std::shared_ptr<BitmapData> quad()
{
    auto b = BitmapData::create(4, 2, true, 0xFFFF0000);
    b->fillRect(displaykit::Rectangle(2, 0, 2, 2), 0xFF0000FF);
    b->setPixel32(3, 1, 0xFF00FF00);
    return b;
}

TEST_F(PxSpriteTest, NewSpriteIsEmptyAndLoadingSetsSizesKeepingOffsetAndScale)
{
    auto s = rt::make<PxSprite>();
    EXPECT_EQ(s->get_width(), 0);
    EXPECT_EQ(s->frameWidth, 0);
    EXPECT_EQ(s->numFrames, 0);
    EXPECT_EQ(s->get_frame(), nullptr);

    s->offset->set(3, 4);
    s->scale->set(2, 2);
    // Loading resets the size and puts the origin at half the frame, (10 / 2, 6 / 2). The width is
    // 10 and not 20, because the scale of 2 does not enter the hitbox until updateHitbox is
    // called.
    s->makeGraphic(10, 6, 0xFFFFFFFF);
    EXPECT_EQ(s->get_width(), 10);
    EXPECT_EQ(s->get_height(), 6);
    EXPECT_EQ(s->origin->get_x(), 5);
    EXPECT_EQ(s->origin->get_y(), 3);
    EXPECT_EQ(s->offset->get_x(), 3);
    EXPECT_EQ(s->scale->get_x(), 2);
}

TEST_F(PxSpriteTest, AnimatedLoadCutsSquareTilesFromTheSmallerSide)
{
    struct Case
    {
        int32_t w, h;
        bool animated;
        int32_t frames, fw, fh;
    };
    // The smaller side is the tile: 64 x 16 and 16 x 64 both give 64 / 16 = 4 square frames.
    // Without the animated flag the whole bitmap is a single frame.
    for (const Case c :
         {Case{64, 16, true, 4, 16, 16}, Case{16, 64, true, 4, 16, 16}, Case{64, 16, false, 1, 64, 16}})
    {
        auto s = rt::make<PxSprite>();
        s->loadGraphic(BitmapData::create(c.w, c.h), c.animated);
        EXPECT_EQ(s->numFrames, c.frames) << c.w << "x" << c.h;
        EXPECT_EQ(s->frameWidth, c.fw);
        EXPECT_EQ(s->frameHeight, c.fh);
    }
}

// A new tile collection keeps the size point it was cut with; a load that finds the collection in
// the cache gives its own point back, and the kept one is never handed out while in use.
TEST_F(PxSpriteTest, AnimatedLoadLeavesTheTileSizeWithItsCollection)
{
    auto& pool = PxPoint::get_pool();
    auto sheet = BitmapData::create(8, 4);
    auto s = rt::make<PxSprite>();
    s->loadGraphic(sheet, true, 4, 4);
    auto tiles = std::dynamic_pointer_cast<PxTileFrames>(s->get_frames());
    ASSERT_TRUE(tiles);
    EXPECT_FALSE(tiles->tileSize->_inPool);
    // The second load must leave this count unchanged: a size point that was not given back would
    // raise it. The opposite error, giving back the point that the collection still uses, would
    // let a later borrower overwrite the tile size, which the _inPool checks catch.
    const int64_t before = pool.outstanding();
    s->loadGraphic(sheet, true, 4, 4);
    EXPECT_EQ(s->get_frames(), tiles);
    EXPECT_EQ(pool.outstanding(), before);
    EXPECT_FALSE(tiles->tileSize->_inPool);
    EXPECT_EQ(tiles->tileSize->get_x(), 4);
}

TEST_F(PxSpriteTest, HitboxAndGraphicSize)
{
    auto s = rt::make<PxSprite>();
    s->makeGraphic(10, 10);
    // The hitbox takes the size of the scale, not its sign: |-2| x 10 = 20. The offset is half the
    // difference between frame and hitbox, (10 - 20) / 2 = -5.
    s->scale->set(-2, 1);
    s->updateHitbox();
    EXPECT_EQ(s->get_width(), 20);
    EXPECT_EQ(s->get_height(), 10);
    EXPECT_EQ(s->offset->get_x(), -5);
    EXPECT_EQ(s->offset->get_y(), 0);

    auto t = rt::make<PxSprite>();
    t->makeGraphic(16, 8);
    // A zero side means keep the proportions: the width gives 32 / 16 = 2, and the height takes
    // the same factor. With both sides zero the scale is left as it was.
    t->setGraphicSize(32, 0);
    EXPECT_EQ(t->scale->get_x(), 2);
    EXPECT_EQ(t->scale->get_y(), 2);
    t->scale->set(1, 1);
    t->setGraphicSize(0, 0);
    EXPECT_EQ(t->scale->get_x(), 1);
    EXPECT_EQ(t->get_width(), 16); // the hitbox is left alone

    t->set_width(10);
    t->set_height(4);
    // The offset centres the 10 x 4 hitbox in the 16 x 8 frame: (16 - 10) / 2 = 3 and (8 - 4) / 2
    // = 2. Passing true also moves the sprite by that offset, so x goes from 0 to 3 and the
    // picture stays in place.
    t->centerOffsets(true);
    EXPECT_EQ(t->offset->get_x(), 3);
    EXPECT_EQ(t->offset->get_y(), 2);
    EXPECT_EQ(t->get_x(), 3);
}

TEST_F(PxSpriteTest, GraphicUseCountsAndClipRectRounding)
{
    auto s = rt::make<PxSprite>();
    s->makeGraphic(16, 16, 0xFFFFFFFF, false, std::string("a"));
    auto a = s->get_graphic();
    EXPECT_EQ(a->get_useCount(), 1);
    // Setting the graphic that the sprite already holds must not count it twice, or the count
    // would not come back down when the sprite lets go.
    s->set_graphic(a);
    EXPECT_EQ(a->get_useCount(), 1);
    auto other = rt::make<PxSprite>();
    // The same key yields the same graphic, so this sprite adds a second use to it; destroy()
    // gives that use back.
    other->makeGraphic(16, 16, 0xFFFFFFFF, false, std::string("a"));
    EXPECT_EQ(a->get_useCount(), 2);
    other->destroy();
    EXPECT_EQ(a->get_useCount(), 1);

    PxRect rect(0.4, 1.5, 10.49, 3.5);
    // The caller's rectangle is rounded in place, halves upward: 1.5 becomes 2 and 3.5 becomes 4,
    // while 10.49 becomes 10.
    s->set_clipRect(&rect);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 2);
    EXPECT_EQ(rect.width, 10);
    EXPECT_EQ(rect.height, 4);
    // The rectangle is a local passed by address and goes out of scope before the sprite does, so
    // the clip is taken off first.
    s->set_clipRect(nullptr);
}

TEST_F(PxSpriteTest, AlphaAndColourSetters)
{
    auto s = rt::make<PxSprite>();
    s->makeGraphic(2, 2);
    // Alpha is clamped to the range 0 to 1, and the setter returns the stored value, not the one
    // passed in.
    EXPECT_EQ(s->set_alpha(1.7), 1);
    EXPECT_EQ(s->set_alpha(-0.2), 0);
    // Cleared by hand, so that the check below shows that setting an unchanged alpha asks for no
    // repaint.
    s->dirty = false;
    s->set_alpha(0);
    EXPECT_FALSE(s->dirty);
    s->set_alpha(1);
    s->set_color(0xFF0000);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform.greenMultiplier, 0);
    // White at alpha 1 changes no pixel, so the transform is switched off again.
    s->set_color(0xffffff);
    EXPECT_FALSE(s->useColorTransform);

    s->setColorTransform(0.5, 1, 1, 1, 0, 0, 0, 10);
    // The red multiplier becomes a colour byte: 0.5 x 255 = 127.5, rounded to 128. Green and blue
    // stay at 255.
    EXPECT_EQ(s->get_color(), (128 << 16) | 0xFFFF);
    EXPECT_EQ(s->colorTransform.alphaOffset, 10);
    EXPECT_TRUE(s->useColorTransform);
    // The alpha offset is still 10, yet the transform is off: here it was the red multiplier that
    // switched it on.
    s->setColorTransform(1, 1, 1, 1, 0, 0, 0, 10);
    EXPECT_FALSE(s->useColorTransform);
}

TEST_F(PxSpriteTest, PlainCopyLandsAtTheFlooredPosition)
{
    auto s = sprite(5.7, 3.2, quad());
    s->draw();
    EXPECT_EQ(at(5, 3), 0xFFFF0000u);
    EXPECT_EQ(at(7, 3), 0xFF0000FFu);
    EXPECT_EQ(at(8, 4), 0xFF00FF00u);
    EXPECT_EQ(at(4, 3), 0xFF000000u);
    EXPECT_EQ(at(9, 3), 0xFF000000u);

    // offset is subtracted from the position
    clear();
    // The subtraction comes before the rounding down: 5.7 - 2 = 3.7 lands at 3, and 3.2 - 1 = 2.2
    // lands at 2.
    s->offset->set(2, 1);
    s->draw();
    EXPECT_EQ(at(3, 2), 0xFFFF0000u);
}

// The steps of draw on one camera, each through its own method (the draw keeps the common case's
// position in registers instead): the reference the draw must match.
class PartsSprite : public PxSprite
{
public:
    using PxSprite::PxSprite;
    // The order matters: the screen position is written to _point, then the offset is taken from
    // it, and the chosen draw method follows. Neither dirty nor alpha is looked at here, so the
    // test calls this right after draw(), on the same sprite and camera.
    void drawByParts(const std::shared_ptr<PxCamera>& camera)
    {
        if (!isOnScreen(camera))
            return;
        getScreenPosition(_point, camera)->subtractPoint(offset);
        if (PxG::renderTile || !isSimpleRenderBlit(camera))
            drawComplex(camera);
        else
            drawSimple(camera);
    }
    // Writable, so that a case can narrow or shift the part of framePixels to be copied, including
    // past its edge.
    displaykit::Rectangle& nativeRect() { return _nativeRect; }
    const PxPoint& point() const { return *_point; }
    // Each step that reads the offset then reads what the step before wrote.
    void aimOffsetAtPoint() { offset = _point; }
};

// Sprites that take the draw's straight path and sprites that miss it on one test or another draw
// the same pixels, and leave the same screen position, as the draw by parts.
TEST_F(PxSpriteTest, DrawMatchesTheDrawByParts)
{
    struct Case
    {
        const char* what;
        double x, y;
        // Runs after the graphic is loaded, and may change the camera as well as the sprite. A
        // null function means that the position alone makes the case.
        std::function<void(PartsSprite&)> setUp;
    };
    const Case cases[] = {
        {"fractional position", 5.7, 3.2, nullptr},
        {"partly off the top left", -2.5, -1.75, nullptr},
        {"partly off the bottom right", 29.5, 31, nullptr},
        {"fractional offset", 6, 6, [](PartsSprite& s) { s.offset->set(0.5, -1.25); }},
        {"offset aimed at the screen position", 6.5, 5, [](PartsSprite& s) { s.aimOffsetAtPoint(); }},
        {"scroll and scroll factor", 6, 6,
         [this](PartsSprite& s)
         {
             // Scroll times factor is 1.5 x 0.5 = 0.75 across and -0.75 x 2 = -1.5 down, so both
             // axes get a fractional shift, with opposite signs.
             camera->scroll->set(1.5, -0.75);
             s.scrollFactor->set(0.5, 2);
         }},
        {"view offsets, truncated toward zero", 1, 2,
         [this](PartsSprite&)
         {
             // Truncation turns 2.5 into 2 and -1.5 into -1. Rounding down would give -2 for the
             // second, so the negative value is what tells the two apart.
             camera->viewOffsetX = 2.5;
             camera->viewOffsetY = -1.5;
         }},
        {"position not snapped", 4.6, 2.4,
         [this](PartsSprite& s)
         {
             s.pixelPerfectPosition = false;
             camera->scroll->set(0.3, 0.9);
         }},
        {"far off screen", 1e12, -1e12, nullptr},
        {"NaN position", std::nan(""), 3, nullptr},
        {"part of the frame copy", 3, 3, [](PartsSprite& s) { s.nativeRect().setTo(2, 0, 2, 2); }},
        {"rectangle past the frame copy", 3, 3, [](PartsSprite& s) { s.nativeRect().setTo(3, 0, 2, 2); }},
        {"fractional rectangle", 3, 3, [](PartsSprite& s) { s.nativeRect().setTo(0.5, 0, 3.5, 2); }},
        {"frame copy changed", 3, 3, [](PartsSprite& s) { s.framePixels->setPixel32(1, 1, 0xFF808080); }},
        {"blended", 3, 3, [](PartsSprite& s) { s.set_blend(displaykit::BlendMode::ADD); }},
        {"not pixel-perfect on the camera", 3.5, 3.5,
         [](PartsSprite& s) { s.set_pixelPerfectRender(false); }},
        {"turned by prerotated frames", 3, 3,
         [](PartsSprite& s)
         {
             // No rotated sheet is loaded here: the step is written to the field by hand, before
             // the angle is set.
             s.bakedRotationAngle = 90;
             s.set_angle(90);
         }},
    };
    for (const Case& c : cases)
    {
        // The cases share one camera, and an earlier setUp may have moved it, so its scroll and
        // view offsets go back to zero each time.
        camera->scroll->set(0, 0);
        camera->viewOffsetX = camera->viewOffsetY = 0;
        auto s = rt::make<PartsSprite>(c.x, c.y);
        s->set_cameras(cameras);
        s->loadGraphic(quad());
        if (c.setUp)
            c.setUp(*s);
        clear();
        s->draw();
        // The pixels and the position are both saved before the second draw, which reuses the
        // buffer and writes _point again.
        const auto drawn = camera->buffer->getPixels(displaykit::Rectangle(0, 0, 32, 32));
        const double px = s->point().get_x(), py = s->point().get_y();
        clear();
        s->drawByParts(camera);
        EXPECT_EQ(drawn, camera->buffer->getPixels(displaykit::Rectangle(0, 0, 32, 32))) << c.what;
        // Compared as bits because NaN is not equal to itself, which would fail the NaN case even
        // when both draws agree. The bits also tell -0.0 from 0.0, which == does not.
        EXPECT_EQ(std::bit_cast<uint64_t>(px), std::bit_cast<uint64_t>(s->point().get_x())) << c.what;
        EXPECT_EQ(std::bit_cast<uint64_t>(py), std::bit_cast<uint64_t>(s->point().get_y())) << c.what;
    }
}

// A subclass's isOnScreen and getScreenPosition are asked on every path, and their answers used.
TEST_F(PxSpriteTest, DrawAsksTheOverridesOfPlacement)
{
    class Placed : public PxSprite
    {
    public:
        using PxSprite::PxSprite;
        bool hidden = false;
        bool isOnScreen(const std::shared_ptr<PxCamera>& camera) override
        {
            return !hidden && PxSprite::isOnScreen(camera);
        }
        PxPoint* getScreenPosition(PxPoint* point, const std::shared_ptr<PxCamera>& camera) override
        {
            // The shift is added to the base result, so a sprite at (2, 2) is drawn at (5, 3).
            return PxSprite::getScreenPosition(point, camera)->add(3, 1);
        }
    };
    auto s = rt::make<Placed>(2, 2);
    s->set_cameras(cameras);
    s->loadGraphic(quad());
    s->draw();
    // Drawn from the base position, this pixel would be blue, since it is (2, 0) of the picture.
    // Black here shows that the overridden position was used.
    EXPECT_EQ(at(4, 2), 0xFF000000u);
    EXPECT_EQ(at(5, 3), 0xFFFF0000u);
    EXPECT_EQ(at(8, 4), 0xFF00FF00u);
    clear();
    s->hidden = true;
    s->draw();
    EXPECT_EQ(at(5, 3), 0xFF000000u);
}

// A simple draw shows the frame as last painted: a change of the graphic's pixels shows once the
// sprite is dirty, and a change of framePixels shows at once.
TEST_F(PxSpriteTest, SimpleDrawShowsTheFrameAsLastPainted)
{
    auto sheet = quad();
    auto s = sprite(0, 0, sheet);
    s->loadGraphic(sheet, true, 2, 2);
    // Frame 1 is the right half of the sheet, so screen (0, 0) shows sheet pixel (2, 0). The cases
    // below change that one pixel, in the sheet or in the frame copy.
    s->animation->set_frameIndex(1);
    s->draw();
    EXPECT_EQ(at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(at(1, 1), 0xFF00FF00u);

    struct Case
    {
        const char* what;
        std::function<void()> change;
        uint32_t shown;
    };
    const Case cases[] = {
        {"graphic changed, sprite not dirty", [&] { sheet->setPixel32(2, 0, 0xFFFFFF00); }, 0xFF0000FFu},
        {"framePixels changed", [&] { s->framePixels->setPixel32(0, 0, 0xFF808080); }, 0xFF808080u},
        {"framePixels replaced by a bitmap at the same version",
         [&]
         {
             auto other = BitmapData::create(2, 2, true, 0xFF808080);
             // Raises the new bitmap's version to that of the old one, so that a draw which
             // compared version numbers alone would take the replacement for the unchanged copy
             // and show blue.
             while (other->version() < s->framePixels->version())
                 other->markChanged();
             ASSERT_EQ(other->version(), s->framePixels->version());
             s->framePixels = other;
         },
         0xFF808080u},
        {"graphic changed, sprite dirty",
         [&]
         {
             sheet->setPixel32(2, 0, 0xFFFFFF00);
             s->dirty = true;
         },
         0xFFFFFF00u},
        // Inside a lock as outside it, before the unlock as after it.
        {"graphic changed inside its lock, sprite not dirty",
         [&]
         {
             sheet->lock();
             sheet->setPixel32(2, 0, 0xFFFFFF00);
         },
         0xFF0000FFu},
        {"framePixels changed inside its lock",
         [&]
         {
             s->framePixels->lock();
             s->framePixels->setPixel32(0, 0, 0xFF808080);
         },
         0xFF808080u},
    };
    for (const Case& c : cases)
    {
        // Undoes the case before: the sheet's right half is filled with blue, and dirty makes the
        // draw paint the frame copy again, losing anything written to it.
        s->dirty = true;
        sheet->fillRect(displaykit::Rectangle(2, 0, 2, 2), 0xFF0000FF);
        s->draw(); // painted anew from the restored sheet
        clear();
        // Held because a case may put another bitmap in framePixels, while the unlock below has to
        // reach the one that could have been locked.
        const auto copy = s->framePixels;
        c.change();
        s->draw();
        EXPECT_EQ(at(0, 0), c.shown) << c.what;
        // The frame is 2 wide, so a pixel here would mean that more than the frame had been
        // copied.
        EXPECT_EQ(at(2, 0), 0xFF000000u) << c.what;
        sheet->unlock();
        copy->unlock();
        clear();
        s->draw();
        EXPECT_EQ(at(0, 0), c.shown) << c.what << ", drawn again after any unlock";
    }
}

// Setting the shown frame again (as a button's look is set each update) over a frame copy and a
// graphic nobody has changed leaves the copy as it is; any change that a paint would show paints it.
TEST_F(PxSpriteTest, FrameSetAgainIsPaintedOnlyWhenThePaintWouldDiffer)
{
    struct Case
    {
        const char* what;
        std::function<void(PxSprite&, BitmapData& sheet)> change;
        // Whether the draw is expected to paint the frame copy again, as opposed to reusing it.
        bool painted;
        int32_t x, y;
        uint32_t shown;
        bool locked = false; // the change is made inside a lock, undone after the draw
    };
    // Each case starts from frame 1, blue with green at its bottom right. Flipping moves that
    // green from (1, 1) to (0, 1), and a red tint turns it black. Where the copy itself was
    // written, the expected colour is the sheet's blue, because painting replaces the written
    // pixel.
    const Case cases[] = {
        {"nothing changed", [](PxSprite&, BitmapData&) {}, false, 0, 0, 0xFF0000FFu},
        {"graphic changed", [](PxSprite&, BitmapData& sheet) { sheet.setPixel32(2, 0, 0xFFFFFF00); }, true, 0,
         0, 0xFFFFFF00u},
        {"frame copy written", [](PxSprite& s, BitmapData&) { s.framePixels->setPixel32(0, 0, 0xFF808080); },
         true, 0, 0, 0xFF0000FFu},
        {"flipped", [](PxSprite& s, BitmapData&) { s.set_flipX(true); }, true, 0, 1, 0xFF00FF00u},
        {"tinted", [](PxSprite& s, BitmapData&) { s.set_color(0xFF0000); }, true, 1, 1, 0xFF000000u},
        // A bitmap changed inside a lock is a changed bitmap: its version moves only at the unlock, so
        // the copy's pixels tell whether it was painted.
        {"graphic changed inside its lock",
         [](PxSprite&, BitmapData& sheet)
         {
             sheet.lock();
             sheet.setPixel32(2, 0, 0xFFFFFF00);
         },
         true, 0, 0, 0xFFFFFF00u, true},
        {"frame copy written inside its lock",
         [](PxSprite& s, BitmapData&)
         {
             s.framePixels->lock();
             s.framePixels->setPixel32(0, 0, 0xFF808080);
         },
         true, 0, 0, 0xFF0000FFu, true},
    };
    for (const Case& c : cases)
    {
        auto sheet = quad();
        auto s = sprite(0, 0, sheet);
        s->loadGraphic(sheet, true, 2, 2);
        s->animation->set_frameIndex(1);
        s->draw();
        const auto copy = s->framePixels;
        // Taken after the first draw, so that the painting done there is not counted.
        const uint64_t version = copy->version();
        c.change(*s, *sheet);
        s->animation->set_frameIndex(1);
        // Setting the same index again still marks the sprite dirty. Without that the draw would
        // have no repaint to skip, and the case would prove nothing.
        ASSERT_TRUE(s->dirty) << c.what;
        clear();
        s->draw();
        if (!c.locked)
        {
            // A repaint may write into the same bitmap, which moves its version, or put a new one
            // in its place; either counts. Writing to the copy moves the version too, so for that
            // case the pixel checks are what show the paint.
            EXPECT_EQ(s->framePixels != copy || s->framePixels->version() != version, c.painted) << c.what;
        }
        EXPECT_EQ(at(c.x, c.y), c.shown) << c.what;
        // Needed besides the screen check: the tinted pixel is black like the cleared buffer, so
        // only the copy can show that the tint was painted.
        EXPECT_EQ(s->framePixels->getPixel32(c.x, c.y), c.shown) << c.what;
        // The unlock shows nothing new: the picture drawn inside the lock was already the right one.
        sheet->unlock();
        copy->unlock();
        clear();
        s->draw();
        EXPECT_EQ(at(c.x, c.y), c.shown) << c.what << ", drawn again after any unlock";
    }
    auto sheet = quad();
    auto s = sprite(0, 0, sheet);
    s->loadGraphic(sheet, true, 2, 2);
    s->animation->set_frameIndex(1);
    s->draw();
    // A different frame must be painted even though sheet and copy are both unchanged. Frame 0 is
    // the left half, red throughout.
    s->animation->set_frameIndex(0);
    clear();
    s->draw();
    EXPECT_EQ(at(0, 0), 0xFFFF0000u) << "another frame";
    EXPECT_EQ(s->framePixels->getPixel32(1, 1), 0xFFFF0000u);
}

// Sprites on one graphic each draw their own frame copy once it has changed, and only theirs.
TEST_F(PxSpriteTest, SimpleDrawSeesWhichSpritesFrameCopyChanged)
{
    auto sheet = quad();
    auto a = sprite(0, 0, sheet);
    auto b = sprite(0, 4, sheet);
    auto c = sprite(0, 8, sheet);
    for (int round = 0; round < 2; ++round)
    {
        clear();
        for (const auto& s : {a, b, c})
            s->draw();
        EXPECT_EQ(at(0, 0), round == 0 ? 0xFFFF0000u : 0xFF808080u);
        EXPECT_EQ(at(0, 4), 0xFFFF0000u);
        EXPECT_EQ(at(0, 8), round == 0 ? 0xFFFF0000u : 0xFF404040u);
        // Written after the reads, so round 0 sees untouched copies and round 1 sees the changes.
        // Sprite b is never written and must stay red in both rounds, though it shares the sheet
        // with the others.
        a->framePixels->setPixel32(0, 0, 0xFF808080);
        c->framePixels->setPixel32(0, 0, 0xFF404040);
    }
}

TEST_F(PxSpriteTest, FlipsTintAndAlphaGoThroughFramePixels)
{
    auto s = sprite(0, 0, quad());
    s->set_flipX(true);
    s->draw();
    EXPECT_EQ(at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(at(0, 1), 0xFF00FF00u);
    EXPECT_EQ(at(3, 0), 0xFFFF0000u);

    clear();
    s->set_flipX(false);
    // Multiplying by pure green removes the red and blue channels: the red pixel turns black with
    // its alpha intact, and the green one is unchanged.
    s->set_color(0x00FF00); // red becomes black, green stays
    s->draw();
    EXPECT_EQ(at(0, 0), 0xFF000000u);
    EXPECT_EQ(at(3, 1), 0xFF00FF00u);

    // Half alpha: the frame's pixels carry the transform, then merge over the buffer.
    clear();
    s->set_color(0xffffff);
    s->set_alpha(0.5);
    s->draw();
    // The expected picture is built with the same two bitmap steps, a colour transform and then a
    // merge over black, so the comparison is exact and needs no tolerance for rounding.
    auto expected = BitmapData::create(4, 2, true, 0);
    expected->copyPixels(*quad(), displaykit::Rectangle(0, 0, 4, 2), displaykit::Point(0, 0));
    expected->colorTransform(displaykit::Rectangle(0, 0, 4, 2), displaykit::ColorTransform(1, 1, 1, 0.5));
    auto black = BitmapData::create(4, 2, true, 0xFF000000);
    black->copyPixels(*expected, displaykit::Rectangle(0, 0, 4, 2), displaykit::Point(0, 0), nullptr, nullptr,
                      true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(x, y), black->getPixel32(x, y)) << x << "," << y;
    // Neither pure black nor pure red, so the pixel was really mixed.
    EXPECT_NE(at(0, 0), 0xFF000000u);
    EXPECT_NE(at(0, 0), 0xFFFF0000u);

    // alpha 0 draws nothing
    clear();
    s->set_alpha(0);
    s->draw();
    EXPECT_EQ(at(0, 0), 0xFF000000u);
}

TEST_F(PxSpriteTest, ScaledAndRotatedSpritesTakeTheMatrixPath)
{
    auto s = sprite(10, 10, quad());
    EXPECT_TRUE(s->isSimpleRenderBlit(camera));
    s->scale->set(2, 2);
    EXPECT_FALSE(s->isSimpleRenderBlit(camera));
    s->draw();
    // Scaled about the centre (2, 1): the 8 x 4 picture starts at (8, 9).
    EXPECT_EQ(at(8, 9), 0xFFFF0000u);
    EXPECT_EQ(at(11, 12), 0xFFFF0000u);
    EXPECT_EQ(at(12, 9), 0xFF0000FFu);
    // Each source pixel covers 2 x 2, so the single green one fills (14, 11) to (15, 12).
    EXPECT_EQ(at(15, 12), 0xFF00FF00u);
    EXPECT_EQ(at(7, 9), 0xFF000000u);
    EXPECT_EQ(at(16, 9), 0xFF000000u);

    // A half turn about the centre mirrors both ways.
    clear();
    s->scale->set(1, 1);
    // With the scale back at 1, the angle alone takes the sprite off the simple path. The green
    // pixel at (3, 1) moves to (0, 0), and the red one at (0, 0) to (3, 1).
    s->set_angle(180);
    s->draw();
    EXPECT_EQ(at(10, 10), 0xFF00FF00u);
    EXPECT_EQ(at(13, 11), 0xFFFF0000u);
}

TEST_F(PxSpriteTest, ClipRectShowsPartOfTheFrame)
{
    auto s = sprite(0, 0, quad());
    PxRect rect(2, 0, 2, 2);
    // Clipping hides the left half without moving the rest: frame pixel (2, 0) is still drawn at x
    // = 2.
    s->set_clipRect(&rect);
    s->draw();
    EXPECT_EQ(at(0, 0), 0xFF000000u);
    EXPECT_EQ(at(2, 0), 0xFF0000FFu);
    EXPECT_EQ(at(3, 1), 0xFF00FF00u);
    s->set_clipRect(nullptr);
}

TEST_F(PxSpriteTest, StampDrawsIntoTheGraphicAtTheFramePosition)
{
    auto target = rt::make<PxSprite>();
    target->makeGraphic(8, 8, 0xFF000000, true);
    auto brush = rt::make<PxSprite>();
    brush->loadGraphic(quad());
    // No camera takes part: the brush's pixels go into the target's graphic, shifted by (3, 4), so
    // green (3, 1) arrives at (6, 5).
    target->stamp(*brush, 3, 4);
    const auto& bmp = target->get_pixels();
    EXPECT_EQ(bmp->getPixel32(3, 4), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(6, 5), 0xFF00FF00u);
    EXPECT_EQ(bmp->getPixel32(2, 4), 0xFF000000u);
    // framePixels follows in blit mode
    EXPECT_EQ(target->framePixels->getPixel32(6, 5), 0xFF00FF00u);

    try
    {
        // a target without graphic
        auto none = rt::make<PxSprite>();
        none->stamp(*brush);
        FAIL();
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Cannot stamp to or from a PxSprite with no graphics.");
    }
}

TEST_F(PxSpriteTest, PixelOverlapReadsTheFrame)
{
    // The overlap calls below name no camera, so the global one is set for them and put back to
    // null at the end of the test.
    PxG::camera = camera;
    auto b = BitmapData::create(4, 4, true, 0);
    b->setPixel32(1, 1, 0xFFFFFFFF);
    auto s = sprite(10, 10, b);
    EXPECT_TRUE(s->pixelsOverlapPoint(PxPoint::get(11, 11)));
    // Points are turned into frame pixels by taking off the sprite's position: (11, 11) reads the
    // one opaque pixel, (1, 1), while (12, 11) reads (2, 1), which is transparent.
    EXPECT_FALSE(s->pixelsOverlapPoint(PxPoint::get(12, 11)));
    // On the right edge the bounds test passes, the read is outside: transparent.
    EXPECT_FALSE(s->pixelsOverlapPoint(PxPoint::get(14, 11), 1));
    EXPECT_FALSE(s->pixelsOverlapPoint(PxPoint::get(20, 11)));
    PxG::camera = nullptr;
}

TEST_F(PxSpriteTest, NamedPropertiesForTweens)
{
    auto s = rt::make<PxSprite>();
    s->makeGraphic(2, 2);
    rt::resolveNumericPath(s, "alpha").write(0.25);
    // This colour is above the largest signed 32-bit number, so it is written as a positive
    // double, which holds it exactly, and compared as unsigned after reading back.
    rt::resolveNumericPath(s, "color").write(static_cast<double>(0xFF336699u));
    // A dotted path reaches into the object that the first name gives, here the x of the scale
    // point.
    rt::resolveNumericPath(s, "scale.x").write(3);
    EXPECT_EQ(s->get_alpha(), 0.25);
    EXPECT_EQ(static_cast<uint32_t>(s->get_color()), 0xFF336699u);
    EXPECT_EQ(s->scale->get_x(), 3);
    EXPECT_EQ(rt::findClass("pxl.PxSprite"), rt::classOf<PxSprite>());
}

} // namespace
