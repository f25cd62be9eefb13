/*
 * Checks where a camera scrolls to when it is bounded, follows a target or is focused, and how it
 * maps points and rectangles into its buffer. The fixture's camera has the 160 x 120 game size,
 * and the expected numbers come from that. Most following tests call follow to set up a dead zone,
 * then update to move the scroll, so the order of those calls matters. Objects stay at the
 * positions the tests give them, which leaves the camera as the moving part.
 */
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Make.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace pxl;

namespace
{

class PxCameraFollowTest : public testsupport::GameSizeTest
{
protected:
    void SetUp() override
    {
        GameSizeTest::SetUp();
        camera = rt::make<PxCamera>();
    }

    std::shared_ptr<PxCamera> camera;
};

TEST_F(PxCameraFollowTest, ScrollBoundsWidenWithTheZoom)
{
    struct Case
    {
        double zoom;
        // An empty bound leaves that side open, so -1000 or 1000 passes through unchanged.
        std::optional<double> minX, maxX;
        double scrollX, expected;
    };
    const Case cases[] = {
        {1, 0, 100, 37, -60}, // narrower than the view: the upper bound wins
        {1, 0, 400, -10, 0},
        {1, 0, 400, 300, 240},
        {1, 0, 400, 100, 100},
        {1, std::nullopt, 400, -1000, -1000},
        {1, 0, std::nullopt, 1000, 1000},
        {2, 0, 400, 300, 280}, // each side widened by 160 * (2 - 1) / 4
        {2, 0, 400, -50, -40},
    };
    for (const Case& c : cases)
    {
        camera->set_zoom(c.zoom);
        camera->scroll->set(c.scrollX, 7);
        // Setting the bounds clamps the current scroll at once, without an update. The upper limit
        // is the bound less the view width: 400 - 160 = 240, or 280 with the margin of 40 at zoom
        // 2.
        camera->setScrollBounds(c.minX, c.maxX, std::nullopt, std::nullopt);
        EXPECT_EQ(camera->scroll->get_x(), c.expected) << c.zoom << " " << c.scrollX;
        EXPECT_EQ(camera->scroll->get_y(), 7);
    }
    camera->set_zoom(1);
    // The last argument also copies the rectangle to the world bounds.
    camera->setScrollBoundsRect(0, 0, 300, 200, true);
    EXPECT_EQ(PxG::worldBounds->width, 300);
    EXPECT_EQ(*camera->maxScrollY, 200);
    camera->scroll->set(500, 500);
    camera->update(1.0 / 60);
    // This time update does the clamping: 300 - 160 = 140 across and 200 - 120 = 80 down.
    EXPECT_EQ(camera->scroll->get_x(), 140);
    EXPECT_EQ(camera->scroll->get_y(), 80);
}

TEST_F(PxCameraFollowTest, DeadZonesByStyle)
{
    struct Case
    {
        PxCameraFollowStyle style;
        double x, y, w, h;
    };
    // The lock-on zone has the target's size, centred across at (160 - 10) / 2 = 75. Down, it sits
    // a quarter of its height above centre: 50 - 5 = 45. The platformer zone is raised likewise,
    // 40 - 10 = 30, while both top-down zones are centred.
    const Case cases[] = {
        {PxCameraFollowStyle::LOCKON, 75, 45, 10, 20},
        {PxCameraFollowStyle::PLATFORMER, 70, 30, 20, 40},
        {PxCameraFollowStyle::TOPDOWN, 60, 40, 40, 40},
        {PxCameraFollowStyle::TOPDOWN_TIGHT, 70, 50, 20, 20},
        {PxCameraFollowStyle::SCREEN_BY_SCREEN, 0, 0, 160, 120},
    };
    auto target = rt::make<PxObject>(0, 0, 10, 20);
    for (const Case& c : cases)
    {
        camera->follow(target, c.style);
        ASSERT_NE(camera->deadzone, nullptr);
        EXPECT_EQ(camera->deadzone->x, c.x);
        EXPECT_EQ(camera->deadzone->y, c.y);
        EXPECT_EQ(camera->deadzone->width, c.w);
        EXPECT_EQ(camera->deadzone->height, c.h);
    }
    camera->follow(target, PxCameraFollowStyle::NO_DEAD_ZONE);
    EXPECT_EQ(camera->deadzone, nullptr);
    // Without a target the lock-on zone shrinks to a point in the middle of the view.
    camera->follow(nullptr);
    EXPECT_EQ(camera->style, PxCameraFollowStyle::LOCKON);
    EXPECT_EQ(camera->deadzone->x, 80);
    EXPECT_EQ(camera->deadzone->y, 60);
    EXPECT_EQ(camera->deadzone->width, 0);
    camera->update(1.0 / 60); // following without a target does nothing
    camera->updateFollow();
    EXPECT_EQ(camera->scroll->get_x(), 0);
}

TEST_F(PxCameraFollowTest, WithoutDeadZoneTheMidpointIsCentredEveryStep)
{
    auto target = rt::make<PxObject>(100, 200, 10, 10);
    camera->follow(target, PxCameraFollowStyle::NO_DEAD_ZONE, 0.1);
    camera->targetOffset->set(5, 0);
    camera->update(1.0 / 60);
    // The midpoint (105, 205) plus the offset of 5 is centred: 110 - 80 = 30 and 205 - 60 = 145.
    // The lerp of 0.1 does not slow this style down.
    EXPECT_EQ(camera->scroll->get_x(), 30);
    EXPECT_EQ(camera->scroll->get_y(), 145);
}

TEST_F(PxCameraFollowTest, LerpEasesTowardTheDeadZone)
{
    // The target's y equals the top of the zone, so only x has to move: 200 - 75 = 125.
    auto target = rt::make<PxObject>(200, 45, 10, 20);
    camera->follow(target, PxCameraFollowStyle::LOCKON, 0.1);
    camera->update(1.0 / 60);
    EXPECT_EQ(camera->scroll->get_x(), 12.5); // a tenth of the way to 125
    EXPECT_EQ(camera->scroll->get_y(), 0);
    camera->update(1.0 / 60);
    // Each step covers a tenth of what is left, here 125 - 12.5 = 112.5.
    EXPECT_EQ(camera->scroll->get_x(), 12.5 + 112.5 * 0.1);

    // The setter limits the lerp to 0 .. 1 and returns the stored value.
    EXPECT_EQ(camera->set_followLerp(5), 1);
    EXPECT_EQ(camera->set_followLerp(-1), 0);
    camera->set_followLerp(1);
    camera->update(1.0 / 60);
    EXPECT_EQ(camera->scroll->get_x(), 125);

    // A plain object gets no lead.
    camera->followLead->set(10, 10);
    target->set_x(201);
    camera->update(1.0 / 60);
    EXPECT_EQ(camera->scroll->get_x(), 126);
}

TEST_F(PxCameraFollowTest, ScreenByScreenMovesOneScreenAtATime)
{
    struct Case
    {
        double targetX;
        double scrollX;
    };
    // The view shows 0 .. 160: its right edge counts as outside, its left edge as inside.
    const Case cases[] = {{161, 160}, {160, 160}, {159, 0}, {0, 0}, {-1, -160}, {1000, 160}};
    for (const Case& c : cases)
    {
        // A new camera for each case, because the scroll reached in one would shift the next.
        auto cam = rt::make<PxCamera>();
        auto target = rt::make<PxObject>(c.targetX, 10, 8, 8);
        cam->follow(target, PxCameraFollowStyle::SCREEN_BY_SCREEN);
        cam->update(1.0 / 60);
        EXPECT_EQ(cam->scroll->get_x(), c.scrollX) << c.targetX;
        EXPECT_EQ(cam->scroll->get_y(), 0);
    }
}

TEST_F(PxCameraFollowTest, SnapCopyAndFocus)
{
    auto target = rt::make<PxObject>(200, 45, 10, 20);
    camera->follow(target, PxCameraFollowStyle::LOCKON, 0.1);
    camera->snapToTarget();
    // Snapping ignores the lerp and covers the full 125 at once.
    EXPECT_EQ(camera->scroll->get_x(), 125);

    camera->setScrollBounds(-5, 500, std::nullopt, 300);
    auto other = rt::make<PxCamera>();
    other->copyFrom(*camera);
    EXPECT_EQ(other->target, target);
    EXPECT_EQ(*other->minScrollX, -5);
    EXPECT_FALSE(other->minScrollY.has_value());
    ASSERT_NE(other->deadzone, nullptr);
    EXPECT_EQ(other->deadzone->x, 75);
    // The copy follows the same target but has its own dead zone, so changing one camera's zone
    // leaves the other alone.
    EXPECT_NE(other->deadzone, camera->deadzone);

    // focusOn gives a weak point back to the pool, so p must not be used as a point afterwards.
    PxPoint* p = PxPoint::weak(100, 100);
    camera->focusOn(p);
    EXPECT_EQ(camera->scroll->get_x(), 20);
    EXPECT_EQ(camera->scroll->get_y(), 40);
    EXPECT_TRUE(p->_inPool);
}

TEST_F(PxCameraFollowTest, ContainsPointIsStrict)
{
    PxPoint* p = PxPoint::get();
    EXPECT_FALSE(camera->containsPoint(p->set(160, 5)));
    EXPECT_TRUE(camera->containsPoint(p->set(159.5, 5)));
    EXPECT_FALSE(camera->containsPoint(p->set(0, 5)));
    // A width of 0.5 reaches past the left edge and counts as inside, whereas -4 + 4 = 0 below
    // merely touches it.
    EXPECT_TRUE(camera->containsPoint(p->set(0, 5), 0.5, 0));
    EXPECT_FALSE(camera->containsPoint(p->set(-4, 5), 4, 1));
    p->put();
}

TEST_F(PxCameraFollowTest, TransformsIntoTheBuffer)
{
    camera->set_zoom(0.5); // zoomed out: drawn reduced into the buffer
    // The visible area is 320 x 240 at this zoom, so it begins 80 pixels left of and 60 above the
    // unzoomed view. The rectangle then lands at (10 + 80) * 0.5 = 45 and (10 + 60) * 0.5 = 35.
    EXPECT_EQ(camera->viewOffsetX, -80);
    PxRect* r = camera->transformRect(PxRect::get(10, 10, 4, 4));
    EXPECT_EQ(r->x, 45);
    EXPECT_EQ(r->y, 35);
    EXPECT_EQ(r->width, 2);
    PxPoint* p = camera->transformPoint(PxPoint::get(10, 10));
    EXPECT_EQ(p->get_x(), 45);
    // A vector is scaled but not shifted: 4 * 0.5 = 2.
    EXPECT_EQ(camera->transformVector(p->set(4, 4))->get_x(), 2);

    camera->set_zoom(2); // zoomed in: only shifted
    camera->transformRect(r->set(50, 40, 4, 4));
    // The view begins at (40, 30), so 50 - 40 and 40 - 30 both give 10, and the size is kept.
    EXPECT_EQ(r->x, 10);
    EXPECT_EQ(r->y, 10);
    EXPECT_EQ(r->width, 4);

    PxG::renderBlit = false;
    PxG::renderTile = true;
    auto tiles = rt::make<PxCamera>();
    tiles->set_zoom(0.5);
    tiles->transformRect(r->set(10, 10, 4, 4));
    // With tiles the rectangle comes back unchanged.
    EXPECT_EQ(r->x, 10);
    r->put();
    p->put();
}

} // namespace
