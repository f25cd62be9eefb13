/*
 * Tests sprites for overlap pixel by pixel and builds walls around a camera. The sprite test first
 * compares screen rectangles and reads pixels only where these overlap, drawing turned sprites
 * into pooled scratch bitmaps so that both are read as upright images. The point test works in
 * world coordinates and reads a single frame pixel. The small helpers before the class methods
 * place a sprite on screen, size its bounds and read alpha with out-of-range places counted as
 * empty. Frames must be redrawn before their pixels are read, and pooled bitmaps handed back
 * afterwards.
 */
#include "pxl/util/PxCollision.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/math/PxMath.h"
#include "pxl/math/PxMatrix.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/tile/PxTileblock.h"
#include "pxl/util/PxBitmapDataPool.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <cmath>
#include <numbers>

namespace pxl
{

namespace
{

// The sprite's frame on the camera's screen: its world position less the part of the scroll it
// follows (truncated) and its offset.
void screenPosition(const PxSprite& sprite, const PxPoint* scroll, double& x, double& y)
{
    // An absent scroll or offset counts as 0 and an absent scroll factor as 1. With a scroll of 15
    // and a factor of 0.5, the product 7.5 is cut to 7, so a sprite at 100 with an offset of 4
    // lands at 89.
    const double scrollX = scroll ? scroll->get_x() : 0, scrollY = scroll ? scroll->get_y() : 0;
    const double factorX = sprite.scrollFactor ? sprite.scrollFactor->get_x() : 1;
    const double factorY = sprite.scrollFactor ? sprite.scrollFactor->get_y() : 1;
    const double offsetX = sprite.offset ? sprite.offset->get_x() : 0;
    const double offsetY = sprite.offset ? sprite.offset->get_y() : 0;
    x = sprite.get_x() - rt::toInt(scrollX * factorX) - offsetX;
    y = sprite.get_y() - rt::toInt(scrollY * factorY) - offsetY;
}

// Screen bounds of the sprite's pixels: the frame, or for a rotated sprite the square around its
// origin that holds the frame at every angle.
void screenBounds(const PxSprite& sprite, bool rotated, double x, double y, PxRect& bounds)
{
    if (!rotated)
    {
        bounds.set(x, y, sprite.frameWidth, sprite.frameHeight);
        return;
    }
    // The radius is the distance from the origin to the frame's top-left corner. A 30 by 40 frame
    // with its origin at (15, 20) gives 25, hence a 50 by 50 square centred on the origin.
    const double cx = sprite.origin ? sprite.origin->get_x() : 0;
    const double cy = sprite.origin ? sprite.origin->get_y() : 0;
    const double r = std::sqrt(cx * cx + cy * cy);
    bounds.set(x + cx - r, y + cy - r, 2 * r, 2 * r);
}

// The sprite's frame pixels turned by its angle about its origin into a pooled bitmap the size of
// its rotated bounds, the origin at the centre.
std::shared_ptr<displaykit::BitmapData>
rotatedPixels(const PxSprite& sprite, const displaykit::BitmapData& pixels, const PxRect& bounds)
{
    // The order matters: the origin moves to (0, 0) so that the turn happens about it, then the
    // result moves to the middle of the bitmap. Turning first would swing the frame around its
    // corner.
    PxMatrix testMatrix;
    testMatrix.translate(-(sprite.origin ? sprite.origin->get_x() : 0),
                         -(sprite.origin ? sprite.origin->get_y() : 0));
    testMatrix.rotate(sprite.get_angle() * std::numbers::pi / 180);
    testMatrix.translate(bounds.width * 0.5, bounds.height * 0.5);
    // The bitmap belongs to the pool, so the caller has to put it back once it has read the
    // pixels.
    auto bitmap =
        PxBitmapDataPool::get(rt::floorInt(bounds.width), rt::floorInt(bounds.height), true, 0, false);
    bitmap->draw(pixels, &testMatrix, nullptr, displaykit::BlendMode::NORMAL, nullptr, false);
    return bitmap;
}

uint32_t alphaAt(const displaykit::BitmapData* bitmap, int64_t x, int64_t y)
{
    // Places outside the bitmap read as transparent, so rounding at the edges of an overlap cannot
    // cause an out-of-range read. The test runs on 64-bit values, before they are narrowed.
    if (!bitmap || x < 0 || y < 0 || x >= bitmap->width() || y >= bitmap->height())
        return 0;
    return bitmap->getPixel32(int32_t(x), int32_t(y)) >> 24;
}

} // namespace

// Works from cheap to costly: rectangles first, then frame drawing, then rotation, then the pixel
// loop. If one sprite is turned, both take the rotated path.
bool PxCollision::pixelPerfectCheck(const std::shared_ptr<PxSprite>& contact,
                                    const std::shared_ptr<PxSprite>& target, int32_t alphaTolerance,
                                    std::shared_ptr<PxCamera> camera)
{
    if (!contact || !target)
        return false;
    // NaN counts as turned.
    const bool rotated = !(contact->get_angle() == 0) || !(target->get_angle() == 0);
    // The default camera may be null as well; the scroll then counts as 0.
    if (!camera)
        camera = PxG::camera;
    const PxPoint* scroll = camera ? camera->scroll : nullptr;

    double ax, ay, bx, by;
    screenPosition(*contact, scroll, ax, ay);
    screenPosition(*target, scroll, bx, by);
    PxRect boundsA, boundsB, intersect;
    screenBounds(*contact, rotated, ax, ay, boundsA);
    screenBounds(*target, rotated, bx, by, boundsB);

    boundsA.intersection(&boundsB, &intersect);
    // Written as a negated comparison so that a NaN size also ends the test here.
    if (!(intersect.width >= 1) || !(intersect.height >= 1))
        return false;

    // Both frames are drawn before their pixels are fetched, since the test reads framePixels
    // directly.
    contact->drawFrame();
    target->drawFrame();
    std::shared_ptr<displaykit::BitmapData> testA = contact->framePixels, testB = target->framePixels;
    // This exit comes before any scratch bitmap is taken, so there is nothing to give back to the
    // pool.
    if (!testA || !testB || testA->disposed() || testB->disposed())
        return false;
    const int64_t overlapWidth = rt::toInt(intersect.width), overlapHeight = rt::toInt(intersect.height);

    std::shared_ptr<displaykit::BitmapData> scratchA, scratchB;
    if (rotated)
    {
        scratchA = rotatedPixels(*contact, *testA, boundsA);
        scratchB = rotatedPixels(*target, *testB, boundsB);
        testA = scratchA;
        testB = scratchB;
    }

    // Where the overlap lies inside each tested bitmap.
    const int64_t startAX = rt::toInt(intersect.x - boundsA.x), startAY = rt::toInt(intersect.y - boundsA.y);
    const int64_t startBX = rt::toInt(intersect.x - boundsB.x), startBY = rt::toInt(intersect.y - boundsB.y);
    // Every pixel pair counts alike, so the first pair that passes decides.
    const uint32_t tolerance = uint32_t(std::max(alphaTolerance, 0));
    // The break leaves only the inner loop; this flag is what stops the outer one.
    bool hit = false;
    for (int64_t j = 0; j < overlapHeight && !hit; ++j)
        for (int64_t i = 0; i < overlapWidth; ++i)
        {
            const uint32_t a = alphaAt(testA.get(), startAX + i, startAY + j);
            const uint32_t b = alphaAt(testB.get(), startBX + i, startBY + j);
            // The weaker of the two alphas decides. With a tolerance of 0, even two transparent
            // pixels pass.
            if (std::min(a, b) >= tolerance)
            {
                hit = true;
                break;
            }
        }

    if (rotated)
    {
        // Reached on a hit and on a miss alike, so both scratch bitmaps go back either way.
        PxBitmapDataPool::put(scratchA);
        PxBitmapDataPool::put(scratchB);
    }
    return hit;
}

bool PxCollision::pixelPerfectPointCheck(int32_t pointX, int32_t pointY,
                                         const std::shared_ptr<PxSprite>& target, int32_t alphaTolerance)
{
    if (!target)
        return false;
    if (!PxMath::pointInCoordinates(pointX, pointY, std::floor(target->get_x()), std::floor(target->get_y()),
                                    rt::toInt(target->get_width()), rt::toInt(target->get_height())))
        return false;
    // Blitting keeps the frame pixels current with the sprite's alpha painted in. Tiles draw from the
    // frame and colour it on the way: the pixels are made here and the alpha applied to what they give.
    double alphaScale = 1;
    if (PxG::renderTile)
    {
        target->drawFrame();
        alphaScale = target->get_alpha();
    }
    // Rounds down to whole pixels: a point at 10 and a sprite at 7.5 give column 2.
    const double fx = std::floor(pointX - target->get_x()), fy = std::floor(pointY - target->get_y());
    // The product is truncated: alpha 200 at a sprite alpha of 0.5 becomes 100, while alpha 1
    // becomes 0 and misses a tolerance of 1.
    const int32_t alpha =
        rt::toInt(alphaAt(target->framePixels.get(), int64_t(fx), int64_t(fy)) * alphaScale);
    return alpha >= alphaTolerance;
}

std::shared_ptr<PxTypedGroup<PxTileblock>>
PxCollision::createCameraWall(const std::shared_ptr<PxCamera>& camera, bool placeOutside, int32_t thickness,
                              bool adjustWorldBounds)
{
    auto group = rt::make<PxTypedGroup<PxTileblock>>();
    // Without a camera the caller gets an empty group, not null.
    if (!camera)
        return group;
    const double x = camera->get_x(), y = camera->get_y();
    // Held in 64 bits so that sums such as w + 2 * t do not overflow before block wraps them to 32
    // bits.
    const int64_t w = camera->get_width(), h = camera->get_height(), t = thickness;
    auto block = [](double bx, double by, int64_t bw, int64_t bh)
    { return rt::make<PxTileblock>(rt::floorInt(bx), rt::floorInt(by), rt::wrap32(bw), rt::wrap32(bh)); };
    if (placeOutside)
    {
        // The top and bottom walls are longer by two thicknesses and fill the corners. For a 640
        // by 480 camera at (0, 0) and thickness 16, the left wall is 16 by 480 at (-16, 0), the
        // top one 672 by 16 at (-16, -16).
        group->add(block(x - t, y, t, h));
        group->add(block(x + w, y, t, h));
        group->add(block(x - t, y - t, w + 2 * t, t));
        group->add(block(x - t, y + h, w + 2 * t, t));
        if (adjustWorldBounds && PxG::worldBounds)
            PxG::worldBounds->set(x - t, y - t, double(w + 2 * t), double(h + 2 * t));
    }
    else
    {
        // Here the side walls are shortened instead, so that walls do not overlap in the corners:
        // with the same numbers they are 448 high and start at y 16.
        group->add(block(x, y + t, t, h - 2 * t));
        group->add(block(x + w - t, y + t, t, h - 2 * t));
        group->add(block(x, y, w, t));
        group->add(block(x, y + h - t, w, t));
        if (adjustWorldBounds && PxG::worldBounds)
            PxG::worldBounds->set(x, y, double(w), double(h));
    }
    return group;
}

} // namespace pxl
