/*
 * Drives an animation controller through a sprite: frames are cut from a strip or named in a
 * collection, animations are added as lists of frame indices, and play and update move the current
 * one along. A step hands its index to the controller, which shows that frame on the sprite and
 * calls the callback. Several tests check what stays current, finished or reachable once an
 * animation, the frames, the controller or the sprite is replaced, removed or freed. Many
 * animations run at 10 frames per second, a step of 0.1 s, so update(0.11) and update(0.15) on a
 * freshly played one move it by one frame.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimation.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace pxl;

namespace
{

using Call = std::tuple<std::optional<std::string>, int32_t, int32_t>;

class PxAnimationControllerTest : public testsupport::GameSizeTest
{
protected:
    // A sprite with `count` one-pixel frames cut from a strip.
    std::shared_ptr<PxSprite> strip(int32_t count)
    {
        auto s = rt::make<PxSprite>();
        // A bitmap of count by 1 pixels in 1 by 1 tiles gives exactly count frames, so 0 to count
        // - 1 are the valid indices.
        s->loadGraphic(displaykit::BitmapData::create(count, 1, true, 0xFF0000FF), true, 1, 1);
        return s;
    }

    // A sprite whose frames carry the given names, in this order.
    std::shared_ptr<PxSprite> named(const std::vector<std::string>& names)
    {
        const auto width = static_cast<int32_t>(names.size());
        auto graphic = PxG::bitmap->add(displaykit::BitmapData::create(width, 1, true, 0xFFFFFFFF));
        auto frames = rt::make<PxFramesCollection>(graphic, std::nullopt);
        // Frame i lies at x = i and takes names[i], so a name's position in the list is the index
        // a search by name must return.
        for (int32_t i = 0; i < width; ++i)
            frames->addAtlasFrame(PxRect::get(i, 0, 1, 1), PxPoint::get(1, 1), PxPoint::get(0, 0), names[i]);
        auto s = rt::make<PxSprite>();
        s->set_frames(frames);
        return s;
    }

    static std::vector<int32_t> framesOf(const PxAnimationController& c, const std::string& name)
    {
        auto anim = c.getByName(name);
        // An unknown name reads as an empty list, just like an animation without frames; tests
        // that must tell these apart ask getByName.
        return anim && anim->frames ? *anim->frames : std::vector<int32_t>{};
    }

    static void record(PxAnimationController& c, std::vector<Call>& calls)
    {
        // An entry holds the animation's name, the position within the animation and the frame
        // index. With nothing current there is no name and the frame index fills both numbers. The
        // vector is held by reference, so it has to exist whenever the controller calls back.
        c.callback = [&calls](const std::optional<std::string>& n, int32_t f, int32_t i)
        { calls.emplace_back(n, f, i); };
    }
};

TEST_F(PxAnimationControllerTest, ANewControllerHasNothingCurrent)
{
    PxAnimationController c(nullptr);
    EXPECT_EQ(c.get_frameIndex(), -1);
    EXPECT_EQ(c.get_name(), std::nullopt);
    EXPECT_TRUE(c.get_finished());
    EXPECT_FALSE(c.get_paused());
    EXPECT_EQ(c.get_curAnim(), nullptr);
    // With nothing current there is no animation to carry the flag, so finished still reads true
    // after being set to false.
    c.set_finished(false);
    c.set_paused(true);
    EXPECT_TRUE(c.get_finished());
}

TEST_F(PxAnimationControllerTest, AddDropsIndicesBeyondTheFramesFromACopy)
{
    auto s = strip(4);
    auto& c = *s->animation;
    auto list = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 1, 9});
    // Index 9 is not among the four frames, so the animation gets a shortened copy while the
    // caller's list keeps its three entries.
    c.add("a", list);
    EXPECT_EQ(framesOf(c, "a"), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(list->size(), 3u);

    // The filter drops only indices that are too large, so -1 stays in the list.
    auto kept = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, -1});
    c.add("b", kept);
    EXPECT_EQ(c.getByName("b")->frames, kept); // nothing dropped: the caller's list itself

    // Neither 5 nor 6 exists among four frames. Nothing is left to add, and the earlier b stays
    // instead of being replaced by an empty animation.
    c.add("b", {5, 6});
    EXPECT_EQ(framesOf(c, "b"), (std::vector<int32_t>{0, -1}));

    // Append filters in the same way: 4 is dropped, 3 and -2 are kept.
    c.append("a", {3, 4, -2});
    EXPECT_EQ(framesOf(c, "a"), (std::vector<int32_t>{0, 1, 3, -2}));
    c.append("missing", {1});
    EXPECT_EQ(c.getByName("missing"), nullptr);
}

TEST_F(PxAnimationControllerTest, FrameIndexWrapsShowsTheFrameAndFiresTheCallback)
{
    auto s = strip(4);
    auto& c = *s->animation;
    std::vector<Call> calls;
    record(c, calls);
    // Four frames wrap 9 to 9 % 4 = 1.
    c.set_frameIndex(9);
    EXPECT_EQ(c.get_frameIndex(), 1);
    EXPECT_EQ(s->get_frame(), s->get_frames()->frames[1]);
    EXPECT_EQ(calls, (std::vector<Call>{{std::nullopt, 1, 1}}));

    c.set_frameIndex(-1); // keeps its sign: no such frame, the sprite falls back to its first
    EXPECT_EQ(c.get_frameIndex(), -1);
    EXPECT_EQ(s->get_frame(), s->get_frames()->frames[0]);

    auto empty = rt::make<PxSprite>();
    std::vector<Call> none;
    record(*empty->animation, none);
    // Without frames there is nothing to wrap by, so the index stays at -1 and the callback is not
    // called.
    EXPECT_EQ(empty->animation->set_frameIndex(3), -1);
    EXPECT_TRUE(none.empty());
}

TEST_F(PxAnimationControllerTest, ANegativeIndexInAnAnimationShowsTheFirstFrame)
{
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("a", {2, -1}, 10);
    std::vector<Call> calls;
    record(c, calls);
    c.play("a");
    // One step leads to position 1, whose index is -1. The callback receives -1 unchanged,
    // although the sprite shows its first frame.
    c.update(0.11);
    EXPECT_EQ(calls, (std::vector<Call>{{"a", 0, 2}, {"a", 1, -1}}));
    EXPECT_EQ(c.get_frameIndex(), -1);
    EXPECT_EQ(s->get_frame(), s->get_frames()->frames[0]);
}

TEST_F(PxAnimationControllerTest, PlaySwitchesResumesAndStops)
{
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("walk", {0, 1, 2}, 10, false);
    c.add("run", {3}, 10);
    auto walk = c.getByName("walk");

    c.play("walk");
    c.update(0.15);
    c.play("walk"); // not a restart
    EXPECT_EQ(walk->get_curFrame(), 1);
    // Three frames of 0.1 s run out within this half second, and walk does not loop, so it
    // finishes.
    c.update(0.5);
    EXPECT_TRUE(c.get_finished());
    c.play("walk"); // finished: starts again
    EXPECT_EQ(walk->get_curFrame(), 0);

    // An unknown name leaves walk the current animation.
    c.play("nothing");
    EXPECT_EQ(c.get_curAnim(), walk);
    c.play("run");
    // Switching stops the animation that was current, so walk reads as finished and paused
    // although it had just been restarted.
    EXPECT_TRUE(walk->finished && walk->paused);
    EXPECT_EQ(c.get_name(), "run");
    EXPECT_EQ(c.get_frameIndex(), 3);

    c.play(std::nullopt);
    EXPECT_EQ(c.get_name(), std::nullopt);
    EXPECT_TRUE(c.getByName("run")->finished);
}

TEST_F(PxAnimationControllerTest, AssigningCurAnimPlaysBeforeItBecomesCurrent)
{
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("a", {2, 3}, 10);
    // Because play runs first, its frame index 2 comes from an animation that is not yet current
    // and is not passed on. The next update steps from position 0 to 1 and shows 3, so 2 is never
    // seen.
    c.set_curAnim(c.getByName("a"));
    EXPECT_EQ(c.get_curAnim(), c.getByName("a"));
    EXPECT_FALSE(c.get_curAnim()->finished);
    EXPECT_EQ(c.get_frameIndex(), 0); // the frame it set did not reach the sprite
    c.update(0.11);
    EXPECT_EQ(c.get_frameIndex(), 3);
}

TEST_F(PxAnimationControllerTest, FlippedAnimationsMarkTheSpriteDirtyAndFlipItsDrawing)
{
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("flipped", {0, 1}, 10, true, true, false);
    c.add("plain", {0, 1}, 10);
    // Working out the frame pixels clears the dirty flag, so when it is set again below, that can
    // only come from play.
    s->updateFramePixels();
    ASSERT_FALSE(s->dirty);
    c.play("flipped");
    EXPECT_TRUE(s->dirty);
    EXPECT_TRUE(s->checkFlipX());
    EXPECT_FALSE(s->checkFlipY());

    s->updateFramePixels();
    c.play("flipped"); // resumes without a new frame; replaying compares with unflipped
    EXPECT_TRUE(s->dirty);

    s->set_flipX(true); // the sprite's flip and the animation's cancel out
    EXPECT_FALSE(s->checkFlipX());

    // The plain animation flips nothing, so the sprite's own flipX, still set from above, decides
    // alone.
    c.play("plain");
    EXPECT_TRUE(s->checkFlipX());
}

TEST_F(PxAnimationControllerTest, AReplacedCurrentAnimationPlaysOnUntilTheNextPlay)
{
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("a", {0, 1}, 10);
    c.play("a");
    // Held because the add below replaces this animation under its name while it stays the current
    // one.
    auto first = c.getByName("a");
    c.add("a", {2, 3}, 10);
    EXPECT_EQ(c.get_curAnim(), first);
    EXPECT_EQ(c.get_name(), "a");
    ASSERT_TRUE(first->frames);
    EXPECT_EQ(framesOf(c, "a"), (std::vector<int32_t>{2, 3}));
    // One step in the old list 0, 1 gives index 1; the new list would give 3.
    c.update(0.15);
    EXPECT_EQ(c.get_frameIndex(), 1) << "the replaced animation still steps the sprite";

    // Play looks the name up again and finds the new animation, so it starts at frame 2 although
    // the current one has the same name.
    c.play("a");
    EXPECT_EQ(c.get_curAnim(), c.getByName("a"));
    EXPECT_EQ(c.get_frameIndex(), 2);
    c.update(0.15);
    EXPECT_EQ(c.get_frameIndex(), 3);
}

TEST_F(PxAnimationControllerTest, RemovingTheCurrentAnimationLeavesNoneCurrent)
{
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("a", {2, 3}, 10);
    c.play("a");
    // The test's own reference keeps the animation alive past its removal, to show that it loses
    // its name.
    auto second = c.getByName("a");
    c.remove("a");
    EXPECT_EQ(c.get_curAnim(), nullptr);
    EXPECT_EQ(second->name, std::nullopt);
    c.update(1); // nothing left to step
    EXPECT_EQ(c.get_name(), std::nullopt);
    // Removing a name that is already gone must do no harm.
    c.remove("a");
}

TEST_F(PxAnimationControllerTest, AnimationsAndControllerKeptAfterTheSpriteIsFreedReachNothing)
{
    auto s = strip(4);
    s->animation->add("a", {0, 1, 2}, 10);
    auto anim = s->animation->getByName("a");
    std::weak_ptr<PxAnimationController> held = s->animation;
    s = nullptr; // freed without destroy: the controller goes with it
    EXPECT_TRUE(held.expired());
    // The animation is still held while its controller is gone. It has to notice that, or these
    // calls would reach a freed object.
    anim->play(true);
    anim->update(1);
    anim->finish();

    // A controller someone else holds outlives its sprite and works on without one.
    auto other = strip(4);
    other->animation->add("b", {0, 1}, 10);
    auto controller = other->animation;
    other = nullptr;
    controller->play("b");
    controller->update(1);
    controller->randomFrame();
    EXPECT_EQ(controller->set_frameIndex(1), controller->get_frameIndex());
    EXPECT_EQ(controller->get_frameName(), std::nullopt);
    EXPECT_EQ(controller->get_frames(), 0);
}

TEST_F(PxAnimationControllerTest, AddByPrefixOrdersByTheNumberAfterThePrefix)
{
    auto s = named({"walk10.png", "walk2.png", "walk1.png", "walkA.png", "run2.png", "walk02.png"});
    auto& c = *s->animation;
    // Sorted as text, walk10 would come before walk2. By number the order is A, 1, 2, 02, 10,
    // which as indices is 3, 2, 1, 5, 0.
    c.addByPrefix("walk", "walk");
    // walkA counts as 0; walk2 and walk02 tie and keep their collection order
    EXPECT_EQ(framesOf(c, "walk"), (std::vector<int32_t>{3, 2, 1, 5, 0}));
    // Appended frames go to the end and are not sorted in among the others: run2 has the lower
    // number but follows walk10.
    c.appendByPrefix("walk", "run");
    EXPECT_EQ(framesOf(c, "walk").back(), 4);
    c.addByPrefix("none", "jump");
    EXPECT_EQ(c.getByName("none"), nullptr);
}

TEST_F(PxAnimationControllerTest, AddByIndicesNamesAndStringIndices)
{
    auto s = named({"run02.png", "run2.png", "run0x10.png", "idle"});
    auto& c = *s->animation;
    // The text between prefix and postfix is read as a number: run02 and run2 both count as 2 and
    // the earlier one wins, while 0x10 is read as hexadecimal 16.
    EXPECT_EQ(c.findSpriteFrame("run", 2, ".png"), 0);
    EXPECT_EQ(c.findSpriteFrame("run", 16, ".png"), 2);
    EXPECT_EQ(c.findSpriteFrame("run", 7, ".png"), -1);

    // No frame has the number 7, so it is skipped and the list closes up to two entries.
    c.addByIndices("run", "run", {2, 7, 16}, ".png");
    EXPECT_EQ(framesOf(c, "run"), (std::vector<int32_t>{0, 2}));
    c.addByNames("idle", {"idle", "missing", "run2.png"});
    EXPECT_EQ(framesOf(c, "idle"), (std::vector<int32_t>{3, 1}));
    // String indices are matched as text, so 2 finds run2 at index 1, where the number 2 found
    // run02 at index 0.
    c.addByStringIndices("s", "run", {"2", "02"}, ".png");
    EXPECT_EQ(framesOf(c, "s"), (std::vector<int32_t>{1, 0}));
    c.appendByNames("s", {"idle"});
    EXPECT_EQ(framesOf(c, "s"), (std::vector<int32_t>{1, 0, 3}));
    // When none of the names is found, no animation is added at all.
    c.addByNames("empty", {"missing"});
    EXPECT_EQ(c.getByName("empty"), nullptr);
}

TEST_F(PxAnimationControllerTest, FrameNameShowsANamedFrameAndDropsTheAnimation)
{
    auto s = named({"a", "b", "c"});
    auto& c = *s->animation;
    c.addByNames("x", {"a", "b"}, 10);
    c.play("x");
    c.set_frameName("c");
    EXPECT_EQ(c.get_frameIndex(), 2);
    EXPECT_EQ(c.get_frameName(), "c");
    EXPECT_EQ(c.get_curAnim(), nullptr);
    // An unknown frame name leaves the frame shown as it was.
    c.set_frameName("nope");
    EXPECT_EQ(c.get_frameIndex(), 2);
}

TEST_F(PxAnimationControllerTest, RandomFrame)
{
    // With a single frame the random choice can only be 0, which makes the result repeatable; the
    // point is that the current animation is dropped.
    auto one = strip(1);
    one->animation->set_frameIndex(0);
    one->animation->add("a", std::vector<int32_t>{0}, 10);
    one->animation->play("a");
    one->animation->randomFrame();
    EXPECT_EQ(one->animation->get_frameIndex(), 0);
    EXPECT_EQ(one->animation->get_curAnim(), nullptr);

    auto none = rt::make<PxSprite>();
    none->animation->randomFrame();
    EXPECT_EQ(none->animation->get_frameIndex(), -1);
    EXPECT_EQ(none->get_frame(), nullptr);
}

TEST_F(PxAnimationControllerTest, CopyFromPlaysTheSameAnimationAndShowsTheSameFrame)
{
    auto source = strip(4);
    auto& from = *source->animation;
    from.add("a", {0, 1, 2, 3}, 10);
    from.add("big", {1, 3});
    from.play("a");
    // A quarter of a second makes two steps, so the source stands at frame 2.
    from.update(0.25);
    ASSERT_EQ(from.get_frameIndex(), 2);

    auto small = strip(2);
    // The target has only two frames, so its lists lose the indices from 2 on: a keeps 0 and 1,
    // big keeps 1. The copied animation starts at position 0, not at the source's position.
    small->animation->copyFrom(from);
    auto& to = *small->animation;
    EXPECT_EQ(to.get_name(), "a");
    EXPECT_NE(to.get_curAnim(), from.get_curAnim());
    EXPECT_EQ(to.get_curAnim()->get_curFrame(), 0);
    EXPECT_EQ(framesOf(to, "a"), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(framesOf(to, "big"), (std::vector<int32_t>{1}));
    EXPECT_EQ(to.get_frameIndex(), 0); // 2 wrapped by its two frames

    auto same = strip(4);
    // With equally many frames nothing has to be dropped, and the copy shares the source's index
    // lists.
    same->animation->copyFrom(from);
    EXPECT_EQ(same->animation->getByName("a")->frames, from.getByName("a")->frames);
    EXPECT_EQ(same->animation->get_frameIndex(), 2);
}

TEST_F(PxAnimationControllerTest, NewFramesDestroyTheAnimationsAndShowFrameZero)
{
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("a", {1, 2}, 10);
    c.play("a");
    std::vector<Call> calls;
    record(c, calls);
    // Assigning the very same collection still counts as new frames: the animations go first, so
    // the callback for frame 0 carries no name.
    s->set_frames(s->get_frames());
    EXPECT_EQ(c.getByName("a"), nullptr);
    EXPECT_EQ(c.get_curAnim(), nullptr);
    EXPECT_EQ(calls, (std::vector<Call>{{std::nullopt, 0, 0}}));
}

TEST_F(PxAnimationControllerTest, SetFramesKeepsTheAnimationsAndPlaysTheCurrentOneOn)
{
    auto s = strip(8);
    auto& c = *s->animation;
    c.add("a", {0, 1, 2, 3, 4}, 10);
    c.add("b", {5});
    c.play("a");
    // Three steps lead to frame 3, the position that must survive the change of frames.
    c.update(0.35);
    ASSERT_EQ(c.get_frameIndex(), 3);
    auto a = c.getByName("a");

    auto other = PxG::bitmap->add(displaykit::BitmapData::create(8, 2, true, 0xFFFF0000));
    // Tiles of 1 by 2 cut the 8 by 2 bitmap into eight frames again, so the indices of a and b
    // stay valid, while the height of 2 proves that the new frames are in use.
    std::shared_ptr<PxFramesCollection> tiles = PxTileFrames::fromGraphic(other, PxPoint::get(1, 2));
    s->setFrames(tiles);
    EXPECT_EQ(c.getByName("a"), a);
    EXPECT_NE(c.getByName("b"), nullptr);
    EXPECT_EQ(c.get_curAnim(), a);
    EXPECT_EQ(a->get_curFrame(), 3);
    EXPECT_EQ(s->get_frame(), tiles->frames[3]);
    EXPECT_EQ(s->frameHeight, 2);

    // With false the animations are not kept, even though the frames stay the same.
    s->setFrames(s->get_frames(), false);
    EXPECT_EQ(c.getByName("a"), nullptr);
}

TEST_F(PxAnimationControllerTest, DestroyLeavesTheControllerEmpty)
{
    auto s = strip(4);
    auto c = s->animation;
    c->add("a", {1}, 10);
    c->play("a");
    s->destroy();
    EXPECT_EQ(s->animation, nullptr);
    EXPECT_EQ(c->_animations, nullptr);
    EXPECT_EQ(c->get_curAnim(), nullptr);
    // With no frames left, 2 is neither shown nor stored; the call returns the index that
    // animation a had set.
    EXPECT_EQ(c->set_frameIndex(2), 1); // nothing to show any more
}

// Tile rendering draws the sprite's own copy of the frame: it follows the animation too.
TEST_F(PxAnimationControllerTest, UnderTileRenderingTheDrawnFrameFollowsTheAnimation)
{
    // The render flags are set before the sprite is made, and the check below confirms that it
    // does not use frame pixels.
    PxG::renderTile = true;
    PxG::renderBlit = false;
    auto s = strip(4);
    EXPECT_FALSE(s->get_useFramePixels());
    s->animation->add("a", {3, 2}, 10);
    s->animation->play("a");
    // Frame i of the strip lies at x = i, so x tells which frame the drawn copy stands for.
    EXPECT_EQ(s->get_drawnFrame()->frame->x, 3);
    s->animation->update(0.11);
    EXPECT_EQ(s->get_drawnFrame()->frame->x, 2);
}

} // namespace

// A sprite does not look at a controller that has nothing to step; every way of giving it work
// again, and every controller it may hold, must still be stepped by the sprite's own update.
TEST_F(PxAnimationControllerTest, TheSpriteStepsItsControllerWheneverItHasWork)
{
    auto s = strip(4);
    auto c = s->animation;
    c->add("walk", {0, 1, 2}, 10);
    // This update lets the sprite find its controller idle, a state that the play below has to
    // end.
    s->update(0.15);
    EXPECT_EQ(c->get_frameIndex(), 0); // nothing current yet

    c->play("walk");
    s->update(0.15);
    EXPECT_EQ(c->get_frameIndex(), 1);

    // With nothing current the next update leaves the frame where it was, at 1.
    c->set_curAnim(nullptr);
    s->update(0.15);
    EXPECT_EQ(c->get_frameIndex(), 1);
    c->set_curAnim(c->getByName("walk"));
    s->update(0.15);
    s->update(0.15);
    EXPECT_EQ(c->get_frameIndex(), 2) << "played anew from frame 0, then two steps";

    // Another sprite's playing controller, then a fresh one made for this sprite that plays later.
    auto t = strip(4);
    t->animation->add("run", {3, 2}, 10);
    t->animation->play("run");
    // Both sprites now hold this controller, and updating s alone must step it from frame 3 to 2.
    s->animation = t->animation;
    s->update(0.15);
    EXPECT_EQ(t->animation->get_frameIndex(), 2);
    s->animation = std::make_shared<PxAnimationController>(s.get());
    s->animation->add("walk", {0, 1, 2}, 10);
    c.reset(); // the first controller, which had said it was idle, is gone
    // An update while the fresh controller has nothing current, so that the play after it has to
    // wake the stepping once more.
    s->update(0.15);
    s->animation->play("walk");
    s->update(0.15);
    EXPECT_EQ(s->animation->get_frameIndex(), 1);

    // Prerotated: with nothing current, the angle picks the frame at each update.
    auto r = rt::make<PxSprite>();
    // Four rotations over a full turn are 90 degrees apart, so angle 90 picks frame 1.
    r->loadRotatedGraphic(displaykit::BitmapData::create(4, 4, true, 0xFF0000FF), 4, -1, false, false);
    r->set_angle(90);
    r->update(0);
    EXPECT_EQ(r->animation->get_frameIndex(), 1);
    // Once this is cleared the angle no longer picks a frame: 180 would have given frame 2, but
    // the index stays at 1.
    r->animation->clearPrerotated();
    r->set_angle(180);
    r->update(0);
    EXPECT_EQ(r->animation->get_frameIndex(), 1);
}
