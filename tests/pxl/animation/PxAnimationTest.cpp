/*
 * Drives animations on a sprite with hand-picked time steps and compares positions, flags and
 * callback records. The fixture hooks the controller's callbacks into two lists, so a test sees
 * which frame indices were reported and in what order. Time-based tests go through play and
 * update; the prerotated ones set an angle instead, with no time involved. A position counts
 * within the animation's own list, while a frame index counts within the sprite's frames.
 */
#include "support/EngineFixture.h"

#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimation.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/animation/PxPrerotatedAnimation.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace pxl;

namespace
{

// A sprite with eight one-pixel frames and a record of the controller's callbacks.
class PxAnimationTest : public testsupport::GameSizeTest
{
protected:
    void SetUp() override
    {
        GameSizeTest::SetUp();
        sprite = rt::make<PxSprite>();
        sprite->loadGraphic(displaykit::BitmapData::create(8, 1, true, 0xFF00FF00), true, 1, 1);
        controller = sprite->animation.get();
        controller->callback = [this](const std::optional<std::string>&, int32_t, int32_t index)
        { shown.push_back(index); };
        controller->finishCallback = [this](const std::string& name) { finishes.push_back(name); };
    }

    std::shared_ptr<PxAnimation> added(const std::vector<int32_t>& frames, double rate, bool looped)
    {
        controller->add("a", frames, rate, looped);
        return controller->getByName("a");
    }

    std::shared_ptr<PxSprite> sprite;
    PxAnimationController* controller = nullptr;
    std::vector<int32_t> shown;
    std::vector<std::string> finishes;
};

TEST_F(PxAnimationTest, NonLoopedStepsByTimeAndFinishesOnItsLastFrame)
{
    auto anim = added({4, 5, 6}, 10, false);
    controller->play("a");
    EXPECT_EQ(controller->get_frameIndex(), 4);
    shown.clear();

    // Two delays of 0.1 s fit into 0.25 s, so one update takes two steps and leaves 0.05 in the
    // timer.
    controller->update(0.25);
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 6}));
    EXPECT_FALSE(anim->finished);

    // The last frame is held for a full delay too: 0.05 + 0.1 passes 0.1, the animation finishes
    // and index 6 is reported once more.
    controller->update(0.1);
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 6, 6}));
    EXPECT_TRUE(anim->finished);
    EXPECT_EQ(finishes, (std::vector<std::string>{"a"}));
    EXPECT_EQ(sprite->get_frame(), sprite->get_frames()->frames[6]);

    controller->update(1);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(PxAnimationTest, LoopedWrapsAroundAndNeverFinishes)
{
    auto anim = added({4, 5, 6}, 10, true);
    controller->play("a");
    // Each step is a little over one delay, because exactly 0.1 would not advance yet; the surplus
    // adds up to only 0.0007 s over seven updates and causes no extra step.
    for (int i = 0; i < 7; ++i)
        controller->update(0.1001);
    EXPECT_EQ(shown, (std::vector<int32_t>{4, 5, 6, 4, 5, 6, 4, 5}));
    EXPECT_FALSE(anim->finished);
    EXPECT_TRUE(finishes.empty());
}

TEST_F(PxAnimationTest, ReversedStartsAtTheEndAndFinishesOnTheFirstPosition)
{
    auto anim = added({4, 5, 6}, 10, false);
    controller->play("a", false, true);
    controller->update(0.25);
    // The record is not cleared after play here, so 6 is the start and 5, 4 are the two steps
    // within 0.25 s.
    EXPECT_EQ(shown, (std::vector<int32_t>{6, 5, 4}));
    controller->update(0.1);
    EXPECT_TRUE(anim->finished);
    EXPECT_EQ(anim->get_curFrame(), 0);
    EXPECT_EQ(controller->get_frameIndex(), 4);
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(PxAnimationTest, ATimerAtExactlyOneDelayWaitsForMoreTime)
{
    auto anim = added({0, 1, 2}, 10, true);
    controller->play("a");
    controller->update(0.1);
    EXPECT_EQ(anim->get_curFrame(), 0);
    controller->update(1e-9);
    EXPECT_EQ(anim->get_curFrame(), 1);
}

TEST_F(PxAnimationTest, FrameRateZeroShowsTheFirstFrameAndFinishesAtOnce)
{
    auto anim = added({3, 4}, 0, true);
    EXPECT_EQ(anim->delay, 0);
    controller->play("a");
    EXPECT_EQ(controller->get_frameIndex(), 3);
    EXPECT_TRUE(anim->finished);
    EXPECT_EQ(finishes.size(), 2u); // from the frame setter and from play
    // Ten seconds move nothing: an animation with a delay of 0 does not step, even when it is
    // looped.
    controller->update(10);
    EXPECT_EQ(anim->get_curFrame(), 0);

    anim->set_frameRate(-5);
    EXPECT_EQ(anim->delay, 0);
    anim->set_frameRate(4);
    EXPECT_EQ(anim->delay, 0.25);
}

TEST_F(PxAnimationTest, PlayStartsResumesOrRestarts)
{
    auto anim = added({0, 1, 2}, 10, true);
    // A start position past the end is clamped to the last one: 7 becomes 2 in a list of three.
    anim->play(false, false, 7);
    EXPECT_EQ(anim->get_curFrame(), 2);
    anim->stop();
    anim->play(false, false, -1);
    EXPECT_GE(anim->get_curFrame(), 0);
    EXPECT_LE(anim->get_curFrame(), 2);

    anim->play(true, false, 1);
    anim->update(0.05);
    anim->pause();
    anim->play(); // same direction, not finished: resumes where it was
    EXPECT_FALSE(anim->paused);
    EXPECT_EQ(anim->get_curFrame(), 1);
    anim->update(0.06); // the 0.05 kept in the timer counts
    EXPECT_EQ(anim->get_curFrame(), 2);

    anim->play(false, true); // the other direction restarts from the end
    EXPECT_TRUE(anim->reversed);
    EXPECT_EQ(anim->get_curFrame(), 2);
}

TEST_F(PxAnimationTest, ReverseResetFinishAndRestart)
{
    auto anim = added({0, 1, 2}, 10, false);
    anim->play(true, false, 1);
    anim->reverse(); // running: only the direction of the next steps changes
    EXPECT_EQ(anim->get_curFrame(), 1);
    anim->update(0.11);
    EXPECT_EQ(anim->get_curFrame(), 0);

    anim->finish();
    EXPECT_EQ(anim->get_curFrame(), 0); // reversed: the first position is the end
    anim->paused = false;
    anim->reverse(); // finished: restarts in the new direction
    EXPECT_FALSE(anim->reversed);
    EXPECT_FALSE(anim->finished);
    EXPECT_EQ(anim->get_curFrame(), 0);

    anim->play(true, true);
    finishes.clear();
    // The start depends on the direction: reversed, reset goes to position 2, and it leaves the
    // animation stopped.
    anim->reset();
    EXPECT_EQ(anim->get_curFrame(), 2);
    EXPECT_TRUE(anim->finished && anim->paused);
    anim->finish();
    EXPECT_EQ(anim->get_curFrame(), 0);
    // reset and finish make two finishCallback calls between them, so a listener can be called
    // more than once for one animation.
    EXPECT_EQ(finishes.size(), 2u);

    anim->restart();
    EXPECT_TRUE(anim->reversed);
    EXPECT_EQ(anim->get_curFrame(), 2);
}

TEST_F(PxAnimationTest, CloneSharesTheFrameListAndStartsStopped)
{
    auto anim = added({1, 2}, 12, false);
    anim->play();
    auto copy = std::static_pointer_cast<PxAnimation>(anim->clone(controller));
    EXPECT_EQ(copy->frames, anim->frames);
    EXPECT_EQ(copy->get_frameRate(), 12);
    EXPECT_FALSE(copy->looped);
    EXPECT_TRUE(copy->finished && copy->paused);

    // The base class gives null here, so a caller that does not know the concrete type must check
    // the result of clone.
    PxBaseAnimation base(controller, "base");
    EXPECT_EQ(base.clone(controller), nullptr);
}

TEST_F(PxAnimationTest, PrerotatedAnglePicksTheFrame)
{
    struct Case
    {
        double baked;
        double angle;
        int32_t index;
    };
    // The index is the angle over the step, rounded and wrapped into the rotations: 68 / 45 = 1.51
    // gives 2, while exactly half way, 67.5 / 45 = 1.5, gives 1. Negative angles wrap from the
    // end, so -45 gives 7 of 8.
    const Case cases[] = {
        {45, 370, 0},  {45, -45, 7},   {45, 68, 2},       {45, 67.5, 1}, {22.5, 11.25, 0},
        {22.5, 12, 1}, {22.5, 350, 0}, {22.5, -22.5, 15}, {45, 1e9, 6},
    };
    for (const Case& c : cases)
    {
        PxPrerotatedAnimation anim(nullptr, c.baked);
        anim.set_angle(c.angle);
        EXPECT_EQ(anim.get_curIndex(), c.index) << c.baked << " " << c.angle;
        EXPECT_EQ(anim.get_angle(), c.angle);
    }
    EXPECT_EQ(PxPrerotatedAnimation(nullptr, 22.5).rotations, 16);
    EXPECT_EQ(PxPrerotatedAnimation(nullptr, 360.0 / 7).rotations, 7);
}

TEST_F(PxAnimationTest, PrerotatedTellsItsControllerOnlyOfANewIndex)
{
    PxPrerotatedAnimation anim(controller, 45);
    anim.set_angle(90);
    anim.set_angle(100);
    anim.set_angle(91);
    // 100 / 45 = 2.2 and 91 / 45 = 2.02 both round to 2, the index that 90 already gave.
    EXPECT_EQ(shown, (std::vector<int32_t>{2}));
    EXPECT_EQ(controller->get_frameIndex(), 2);
}

TEST_F(PxAnimationTest, PrerotatedRefusesNaNAndAnAngleStepWithoutRotations)
{
    PxPrerotatedAnimation anim(nullptr, 45);
    anim.set_angle(90);
    try
    {
        anim.set_angle(std::nan(""));
        FAIL() << "NaN accepted";
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "angle must not be NaN");
    }
    // The refused value changes nothing, so the earlier angle and index survive.
    EXPECT_EQ(anim.get_angle(), 90);
    EXPECT_EQ(anim.get_curIndex(), 2);

    PxPrerotatedAnimation tooWide(nullptr, 1000); // 360 / 1000 rounds to no rotation at all
    // Construction accepts a count of 0; the error comes with the first angle, when the index is
    // taken modulo the count.
    EXPECT_EQ(tooWide.rotations, 0);
    try
    {
        tooWide.set_angle(10);
        FAIL() << "no rotations accepted";
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
}

} // namespace
