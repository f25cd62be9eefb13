/*
 * Checks that a sprite group hands its position, alpha, transform and state on to its member
 * sprites. The tests build a group, usually with a few small opaque red sprites, change it through
 * its setters or its points, and read the outcome back from the members. Adding turns a sprite's
 * coordinates from group-relative into world ones and removing turns them back, so many expected
 * numbers are a sprite's own start plus the group's position. Order matters: what is set on the
 * group before add reaches a sprite through add, what is set later reaches it through the setter.
 */
#include "support/EngineFixture.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/group/PxSpriteGroup.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace pxl;

namespace
{

class PxTypedSpriteGroupTest : public testsupport::GameSizeTest
{
protected:
    static std::shared_ptr<PxSprite> sprite(double x, double y, int32_t w = 4, int32_t h = 4)
    {
        auto s = rt::make<PxSprite>(x, y);
        s->makeGraphic(w, h, 0xFFFF0000, true);
        return s;
    }
};

TEST_F(PxTypedSpriteGroupTest, AddPlacesByTheGroupAndRemoveMovesBack)
{
    auto group = rt::make<PxSpriteGroup>(10, 20);
    auto cams = std::make_shared<PxCameraList>();
    group->set_cameras(cams);
    auto s = sprite(5, 5);
    s->set_alpha(0.8);
    group->set_alpha(0.5);
    group->scrollFactor->set(0.5, 0.25);
    group->add(s);
    // Position is added (5 + 10, 5 + 20) and alpha multiplied (0.8 * 0.5), while the scroll factor
    // and the camera list are taken over from the group as they are.
    EXPECT_EQ(s->get_x(), 15);
    EXPECT_EQ(s->get_y(), 25);
    EXPECT_DOUBLE_EQ(s->get_alpha(), 0.4);
    EXPECT_EQ(s->scrollFactor->get_x(), 0.5);
    EXPECT_EQ(s->scrollFactor->get_y(), 0.25);
    EXPECT_EQ(s->get_cameras(), cams);
    EXPECT_EQ(group->get_length(), 1);

    // Removing subtracts the group's position again, 15 - 10 and 25 - 20, and takes the group's
    // camera list away from the sprite.
    EXPECT_EQ(group->remove(s), s);
    EXPECT_EQ(s->get_x(), 5);
    EXPECT_EQ(s->get_y(), 5);
    EXPECT_NE(s->get_cameras(), cams);
    EXPECT_DOUBLE_EQ(s->get_alpha(), 0.4); // copied values stay
}

TEST_F(PxTypedSpriteGroupTest, MembershipAndCapacityAreCheckedBeforeASpriteIsPlaced)
{
    // The third argument is the capacity, so two members fill this group.
    auto group = rt::make<PxSpriteGroup>(5, 5, 2);
    auto a = sprite(0, 0);
    auto b = sprite(0, 0);
    auto c = sprite(0, 0);
    group->add(a);
    group->add(a); // already a member: not moved again
    EXPECT_EQ(a->get_x(), 5);
    group->add(b);
    EXPECT_EQ(group->add(c), c); // full: refused and left where it was
    EXPECT_EQ(c->get_x(), 0);
    EXPECT_EQ(group->get_length(), 2);

    EXPECT_EQ(group->remove(c), nullptr); // not a member: not moved back
    EXPECT_EQ(c->get_x(), 0);
    // preAdd applies the same two checks as add: c is refused because the group is full, a because
    // it is already in. Without them a would shift a second time, to 10.
    group->preAdd(c);
    group->preAdd(a);
    EXPECT_EQ(c->get_x(), 0);
    EXPECT_EQ(a->get_x(), 5);

    group->remove(a); // the slot is free again: a newcomer fits there
    group->insert(0, c);
    EXPECT_EQ(c->get_x(), 5);
    EXPECT_EQ((*group->get_members())[0], c);
    EXPECT_EQ(group->add(nullptr), nullptr);
}

TEST_F(PxTypedSpriteGroupTest, RecycledNewSpritesAreNotPlaced)
{
    auto group = rt::make<PxSpriteGroup>(30, 30);
    // The group has no member to reuse, so the factory runs and its sprite joins the group. It
    // keeps x at 1 instead of 1 + 30, so a caller has to place such a sprite in world coordinates.
    auto made = group->recycle(nullptr, [] { return rt::make<PxSprite>(1, 2); });
    EXPECT_EQ(made->get_x(), 1);
    EXPECT_EQ(group->get_length(), 1);
}

TEST_F(PxTypedSpriteGroupTest, PositionMovesMembersWhileTheGroupExists)
{
    auto group = rt::make<PxSpriteGroup>(10, 20);
    auto a = sprite(0, 0);
    auto b = sprite(4, 0);
    group->add(a);
    group->add(b);
    b->set_exists(false);

    // The setter passes on the difference, 30 - 10 = 20: a goes from 10 to 30 and b from 14 to 34.
    group->set_x(30);
    EXPECT_EQ(a->get_x(), 30);
    EXPECT_EQ(b->get_x(), 34); // not existing, moved all the same

    group->setPosition(0, 0); // only existing members
    EXPECT_EQ(a->get_x(), 0);
    EXPECT_EQ(a->get_y(), 0);
    EXPECT_EQ(b->get_x(), 34);
    EXPECT_EQ(group->get_x(), 0);

    // Existence is passed down too, and from here on the x setter changes the group's own value
    // alone.
    group->set_exists(false);
    EXPECT_FALSE(a->exists);
    group->set_x(50);
    EXPECT_EQ(group->get_x(), 50);
    EXPECT_EQ(a->get_x(), 0);

    // Reset revives the members and puts them at the given position instead of shifting them. The
    // group already stands at x 50, so a shift would be 0 and leave a at 0.
    group->reset(50, 60);
    EXPECT_TRUE(group->exists && group->alive);
    EXPECT_EQ(a->get_x(), 50);
    EXPECT_EQ(b->get_y(), 60);
}

TEST_F(PxTypedSpriteGroupTest, AlphaScalesMembersOrSetsThemDirectly)
{
    auto group = rt::make<PxSpriteGroup>();
    auto m = sprite(0, 0);
    auto zero = sprite(0, 0);
    m->set_alpha(0.8);
    group->add(m);
    group->add(zero);
    // Set after add, so this member is at 0 while the group's alpha is still 1.
    zero->set_alpha(0);

    struct Step
    {
        double groupAlpha;
        double member;
        double zeroMember;
    };
    // Old alpha 0 passes the new one on directly; a member at 0 gets 1 / factor.
    const Step steps[] = {{0.5, 0.4, 1}, {1, 0.8, 1}, {0, 0, 0}, {0.6, 0.6, 0.6}, {1.5, 1, 1}};
    // The steps build on each other, each with the factor new / old. 0.5 / 1 turns 0.8 into 0.4
    // and gives the zero member 1 / 0.5 = 2, clamped to 1. Going through 0 loses the ratio between
    // members: at 0.6 both read 0.6. The last step clamps 1.5 to 1 first.
    for (const Step& step : steps)
    {
        group->set_alpha(step.groupAlpha);
        EXPECT_DOUBLE_EQ(m->get_alpha(), step.member) << step.groupAlpha;
        EXPECT_DOUBLE_EQ(zero->get_alpha(), step.zeroMember) << step.groupAlpha;
    }
    EXPECT_EQ(group->get_alpha(), 1);
    EXPECT_EQ(group->set_alpha(-0.2), 0);

    // With directAlpha the member takes the group's value as it is. Scaling would give 0.1 * 0.7 /
    // 0.5 = 0.14 instead of 0.7.
    group->set_alpha(0.5);
    group->directAlpha = true;
    m->set_alpha(0.1);
    group->set_alpha(0.7);
    EXPECT_DOUBLE_EQ(m->get_alpha(), 0.7);
}

TEST_F(PxTypedSpriteGroupTest, CopiedAndRelativePropertiesReachEveryMember)
{
    auto group = rt::make<PxSpriteGroup>();
    auto a = sprite(0, 0);
    a->set_angle(10);
    group->add(a);
    group->setFacingFlip(PxObject::LEFT, true, false);

    group->set_angle(30);
    group->set_facing(PxObject::LEFT);
    group->set_flipY(true);
    group->set_color(0x00FF00);
    group->set_moves(false);
    group->set_immovable(true);
    group->set_solid(false);
    group->set_visible(false);
    group->set_active(false);
    group->set_blend(displaykit::BlendMode::ADD);
    group->set_pixelPerfectRender(true);

    // Angle is relative like position: the change of 30 is added to the member's own 10. The
    // properties checked after it replace the member's value.
    EXPECT_EQ(a->get_angle(), 40);
    EXPECT_EQ(a->get_facing(), PxObject::LEFT);
    EXPECT_FALSE(group->get_flipX()); // the group's own flips follow no facing
    EXPECT_TRUE(a->get_flipY());
    EXPECT_EQ(a->get_color(), 0x00FF00);
    EXPECT_FALSE(a->get_moves());
    EXPECT_TRUE(a->get_immovable());
    EXPECT_FALSE(a->get_solid());
    EXPECT_FALSE(a->visible);
    EXPECT_FALSE(a->active);
    EXPECT_EQ(a->get_blend(), displaykit::BlendMode::ADD);
    EXPECT_EQ(a->get_pixelPerfectRender(), true);
}

TEST_F(PxTypedSpriteGroupTest, PointsAreCopiedWholeToEveryMember)
{
    auto group = rt::make<PxSpriteGroup>();
    auto a = sprite(0, 0);
    group->add(a);
    // The point is written directly, with no call on the group, so the change has to travel from
    // the point itself to the members.
    group->scale->set(2, 3);
    EXPECT_EQ(a->scale->get_x(), 2);
    EXPECT_EQ(a->scale->get_y(), 3);
    group->scale->set_x(4);
    EXPECT_EQ(a->scale->get_x(), 4);
    EXPECT_EQ(a->scale->get_y(), 3);
    group->origin->set(1, 2);
    group->offset->set_y(7);
    group->scrollFactor->set_x(0);
    EXPECT_EQ(a->origin->get_y(), 2);
    EXPECT_EQ(a->offset->get_y(), 7);
    EXPECT_EQ(a->scrollFactor->get_x(), 0);
}

TEST_F(PxTypedSpriteGroupTest, SizeIsTheExtentOfTheMembers)
{
    auto group = rt::make<PxSpriteGroup>(100, 100);
    EXPECT_EQ(group->get_width(), 0);
    group->add(sprite(-100, -100, 10, 3));
    group->add(sprite(-70, -90, 5, 20));
    // The members land at (0, 0) and (30, 10), so the extent runs to 30 + 5 across and 10 + 20
    // down.
    EXPECT_EQ(group->get_width(), 35);
    EXPECT_EQ(group->get_height(), 30);
    // Size is derived from the members, so setting it has no effect on what is read back.
    group->set_width(100);
    EXPECT_EQ(group->get_width(), 35);

    auto nested = rt::make<PxSpriteGroup>();
    nested->add(group);
    EXPECT_EQ(nested->get_width(), 35);

    auto holes = rt::make<PxSpriteGroup>();
    auto s = sprite(0, 0);
    holes->add(s);
    holes->remove(s);
    // A group emptied by remove measures 0, like one that never had a member.
    EXPECT_EQ(holes->get_width(), 0);
}

TEST_F(PxTypedSpriteGroupTest, ClipRectIsSeenFromEachMember)
{
    auto group = rt::make<PxSpriteGroup>(10, 10);
    PxRect clip(0, 0, 16, 16);
    group->set_clipRect(&clip);
    auto s = sprite(2, 3);
    group->add(s);
    EXPECT_EQ(s->get_x(), 12);
    ASSERT_NE(s->get_clipRect(), nullptr);
    // The rectangle is shifted into the member's own space: group position minus member position,
    // 0 + 10 - 12 = -2 and 0 + 10 - 13 = -3. The size stays.
    EXPECT_EQ(s->get_clipRect()->x, -2);
    EXPECT_EQ(s->get_clipRect()->y, -3);
    EXPECT_EQ(s->get_clipRect()->width, 16);

    group->set_clipRect(nullptr);
    EXPECT_EQ(s->get_clipRect(), nullptr);
}

// Each member gets a pooled rectangle of its own; changing the group's rectangle gives the
// previous ones back, while a rectangle the caller set on a member is never pooled.
TEST_F(PxTypedSpriteGroupTest, ClipRectsGivenToMembersGoBackToThePool)
{
    auto group = rt::make<PxSpriteGroup>(10, 10);
    auto a = sprite(2, 3), b = sprite(0, 0);
    group->add(a);
    group->add(b);
    PxRect clip(0, 0, 16, 16);
    // Returned rectangles are taken again: the members cycle through a few instead of taking two
    // new ones for good at every change.
    std::set<PxRect*> held;
    for (int i = 0; i <= 5; ++i)
    {
        clip.x = i;
        group->set_clipRect(&clip);
        ASSERT_NE(a->get_clipRect(), nullptr);
        ASSERT_NE(b->get_clipRect(), nullptr);
        EXPECT_FALSE(a->get_clipRect()->_inPool);
        held.insert(a->get_clipRect());
        held.insert(b->get_clipRect());
    }
    // Two members over six changes would gather twelve different rectangles without reuse. Four
    // leaves room for new ones to be taken before the old ones are back.
    EXPECT_LE(held.size(), 4u);
    EXPECT_EQ(a->get_clipRect()->x, 3); // 5 - 12 + 10

    PxRect* lastOfA = a->get_clipRect();
    PxRect own(0, 0, 1, 1);
    // This rectangle lives on the stack, so pooling it would leave the pool with a dangling
    // pointer once the test returns.
    b->set_clipRect(&own);
    group->set_clipRect(nullptr);
    EXPECT_TRUE(lastOfA->_inPool);
    EXPECT_FALSE(own._inPool);
    EXPECT_EQ(a->get_clipRect(), nullptr);
}

TEST_F(PxTypedSpriteGroupTest, KillReviveAndCamerasPassOn)
{
    auto group = rt::make<PxSpriteGroup>();
    auto a = sprite(0, 0);
    group->add(a);
    group->kill();
    EXPECT_FALSE(a->alive || a->exists);
    group->revive();
    EXPECT_TRUE(a->alive && a->exists);

    auto list = std::make_shared<PxCameraList>(PxCameraList{PxG::camera});
    group->set_cameras(list);
    EXPECT_EQ(a->get_cameras(), list);

    // A list of its own makes any passing on visible, since it would overwrite this pointer.
    auto own = std::make_shared<PxCameraList>();
    a->set_cameras(own);
    group->set_camera(group->get_camera()); // the same camera: nothing passed on
    EXPECT_EQ(a->get_cameras(), own);
}

TEST_F(PxTypedSpriteGroupTest, HasNoPictureOfItsOwn)
{
    auto group = rt::make<PxSpriteGroup>();
    EXPECT_EQ(group->get_pixels(), nullptr);
    // Both calls return the group so that chained calls still work, yet they load nothing: the
    // frames stay null afterwards.
    EXPECT_EQ(group->loadGraphic(displaykit::BitmapData::create(4, 4)), group.get());
    EXPECT_EQ(group->makeGraphic(4, 4), group.get());
    EXPECT_EQ(group->get_frames(), nullptr);
    EXPECT_EQ(group->animation, nullptr);
    EXPECT_FALSE(group->isOnScreen(rt::make<PxCamera>(0, 0, 160, 120, 1)));
    EXPECT_EQ(group->pxlType, PxType::SPRITEGROUP);
    EXPECT_EQ(PxTypedGroupBase::resolveGroup(group), group->group);
}

TEST_F(PxTypedSpriteGroupTest, MembersAnswerScreenAndPointTests)
{
    auto group = rt::make<PxSpriteGroup>();
    auto hidden = sprite(0, 0);
    auto shown = sprite(20, 20);
    group->add(hidden);
    group->add(shown);
    hidden->set_visible(false);
    auto camera = rt::make<PxCamera>(0, 0, 160, 120, 1);
    EXPECT_TRUE(group->isOnScreen(camera));
    // The point lies inside the hidden sprite's square, so it misses only because that sprite is
    // not visible.
    EXPECT_FALSE(group->overlapsPoint(PxPoint::weak(1, 1)));
    EXPECT_TRUE(group->overlapsPoint(PxPoint::weak(21, 21)));
    EXPECT_TRUE(group->pixelsOverlapPoint(PxPoint::weak(21, 21), 0xFF, camera));
    EXPECT_FALSE(group->pixelsOverlapPoint(PxPoint::weak(1, 1), 0xFF, camera));
}

TEST_F(PxTypedSpriteGroupTest, ReplaceColorCollectsPositionsOfAllMembers)
{
    auto group = rt::make<PxSpriteGroup>();
    group->add(sprite(0, 0, 2, 1));
    group->add(sprite(0, 0, 1, 1));
    // The 2 by 1 sprite yields two positions and the 1 by 1 sprite one. The last argument asks for
    // the list; the call without it returns none.
    auto positions = group->replaceColor(0xFFFF0000, 0xFF0000FF, true);
    ASSERT_TRUE(positions.has_value());
    EXPECT_EQ(positions->size(), 3u);
    EXPECT_FALSE(group->replaceColor(0xFFFF0000, 0xFF0000FF).has_value());
}

TEST_F(PxTypedSpriteGroupTest, UpdateMovesTheGroupAndItsMembers)
{
    auto group = rt::make<PxSpriteGroup>();
    auto a = sprite(0, 0);
    group->add(a);
    group->velocity->set(10, 0);
    a->velocity->set(0, 10);
    group->update(0.5);
    // The group travels 10 * 0.5 = 5 and carries the member along in x, while the member's own
    // velocity adds 5 in y.
    EXPECT_DOUBLE_EQ(group->get_x(), 5);
    EXPECT_DOUBLE_EQ(a->get_x(), 5);
    EXPECT_DOUBLE_EQ(a->get_y(), 5);
}

TEST_F(PxTypedSpriteGroupTest, DrawingShowsTheMembersWhereTheGroupPutsThem)
{
    // At scale 1 a buffer pixel corresponds to one world unit, so the pixels below can be read at
    // world coordinates.
    PxG::get_scaleMode()->scale->set(1, 1);
    auto camera = rt::make<PxCamera>(0, 0, 160, 120, 1);
    camera->pixelPerfectRender = true;
    camera->buffer->fillRect(displaykit::Rectangle(0, 0, 160, 120), 0xFF000000);
    auto group = rt::make<PxSpriteGroup>(10, 10);
    group->set_cameras(std::make_shared<PxCameraList>(PxCameraList{camera}));
    group->add(sprite(0, 0));
    group->add(sprite(6, 0));
    group->set_x(20);
    group->draw();
    const auto& buffer = *camera->buffer;
    // The sprites cover columns 20 to 23 and 26 to 29, rows 10 to 13. Column 24 falls in the gap,
    // and (10, 10) is where the first one stood before the group moved.
    EXPECT_EQ(buffer.getPixel32(20, 10), 0xFFFF0000u);
    EXPECT_EQ(buffer.getPixel32(26, 13), 0xFFFF0000u);
    EXPECT_EQ(buffer.getPixel32(24, 10), 0xFF000000u);
    EXPECT_EQ(buffer.getPixel32(10, 10), 0xFF000000u);
}

TEST_F(PxTypedSpriteGroupTest, CloneCopiesMembersIntoANewGroup)
{
    auto group = rt::make<PxSpriteGroup>(10, 0, 3);
    // The member stands at 12 here, but its offset of 2 is not carried into the copy.
    group->add(sprite(2, 0));
    auto copy = std::dynamic_pointer_cast<PxSpriteGroup>(group->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->get_maxSize(), 3);
    EXPECT_EQ(copy->get_length(), 1);
    // the member's clone sits at (0, 0) and is placed by the new group
    EXPECT_EQ((*copy->get_members())[0]->get_x(), 10);
    EXPECT_NE((*copy->get_members())[0], (*group->get_members())[0]);
}

TEST_F(PxTypedSpriteGroupTest, DestroyTakesTheMembersAlong)
{
    auto group = rt::make<PxSpriteGroup>();
    auto a = sprite(0, 0);
    group->add(a);
    group->destroy();
    // The inner group is gone after destroy, so the member list reads null and later setters must
    // work without it.
    EXPECT_EQ(group->group, nullptr);
    EXPECT_EQ(group->get_members(), nullptr);
    EXPECT_EQ(a->get_frames(), nullptr);
    group->set_x(20); // inert
    EXPECT_EQ(a->get_x(), 0);
}

} // namespace
