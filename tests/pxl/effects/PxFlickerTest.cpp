#include "support/GameHarness.h"

#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/PxState.h"
#include "pxl/effects/PxFlicker.h"
#include "pxl/util/PxTimer.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pxl;

namespace
{

// Steps of 1/60 s: the harness's frames of 17 ms give one update step each.
class PxFlickerTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        start();
        frame(17);
        object = rt::make<PxObject>();
    }

    // The visibility after each of n steps.
    std::vector<bool> run(int n)
    {
        std::vector<bool> seen;
        for (int i = 0; i < n; ++i)
        {
            frame(17);
            seen.push_back(object->visible);
        }
        return seen;
    }

    std::shared_ptr<PxObject> object;
};

} // namespace

// Eight loops of 1/32 s: the first toggle one interval after the start, one progress call per
// toggle, then the end visibility and one completion call, during which the object is still bound.
TEST_F(PxFlickerTest, TogglesEveryIntervalAndEndsAtTheEndVisibility)
{
    int progress = 0;
    int completed = 0;
    bool boundDuringCompletion = false;
    PxFlicker::flicker(
        object, 0.25, 1.0 / 32, false, true,
        [&](PxFlicker*)
        {
            ++completed;
            boundDuringCompletion = PxFlicker::isFlickering(object);
        },
        [&](PxFlicker*) { ++progress; });
    EXPECT_TRUE(PxFlicker::isFlickering(object));
    EXPECT_EQ(run(2), (std::vector<bool>{true, false}));
    run(20);
    EXPECT_EQ(progress, 8);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(boundDuringCompletion);
    EXPECT_FALSE(PxFlicker::isFlickering(object));
    EXPECT_FALSE(object->visible);
}

TEST_F(PxFlickerTest, ZeroDurationFlickersUntilStoppedAndStopLeavesItVisible)
{
    int completed = 0;
    PxFlicker::flicker(object, 0, 1.0 / 60, false, true, [&](PxFlicker*) { ++completed; });
    run(101);
    EXPECT_FALSE(object->visible);
    EXPECT_TRUE(PxFlicker::isFlickering(object));
    PxFlicker::stopFlickering(object);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(PxFlicker::isFlickering(object));
    run(3);
    EXPECT_TRUE(object->visible);
    EXPECT_EQ(completed, 0);
    PxFlicker::stopFlickering(object); // nothing left to stop
}

TEST_F(PxFlickerTest, RestartRulesAndLoopCounts)
{
    PxFlicker* first = PxFlicker::flicker(object);
    EXPECT_EQ(first->timer->loops, 25);
    EXPECT_EQ(PxFlicker::flicker(object, 5, 1, false, false), first);
    EXPECT_EQ(first->duration, 1);
    run(3);
    object->set_visible(false);
    bool firstCompleted = false;
    first->completionCallback = [&](PxFlicker*) { firstCompleted = true; };
    PxFlicker* second = PxFlicker::flicker(object, 0.5, 0.04);
    EXPECT_TRUE(object->visible);
    EXPECT_EQ(second->timer->loops, 12);
    EXPECT_FALSE(firstCompleted);
    EXPECT_EQ(PxFlicker::flicker(object, -1, 0.04)->timer->loops, 25);
}

TEST_F(PxFlickerTest, NonPositiveIntervalIsTheStepTime)
{
    PxFlicker* record = PxFlicker::flicker(object, 0, -1);
    EXPECT_DOUBLE_EQ(record->interval, 1.0 / 60);
    EXPECT_EQ(run(4), (std::vector<bool>{false, true, false, true}));
}

// A completion callback may start a new flicker on the same object: the new one runs on.
TEST_F(PxFlickerTest, CompletionCallbackCanRestartTheFlicker)
{
    int rounds = 0;
    std::function<void(PxFlicker*)> again = [&](PxFlicker*)
    {
        if (++rounds < 3)
            PxFlicker::flicker(object, 2.0 / 60, 1.0 / 60, true, true, again);
    };
    PxFlicker::flicker(object, 2.0 / 60, 1.0 / 60, true, true, again);
    run(10);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(PxFlicker::isFlickering(object));
    EXPECT_TRUE(object->visible);
}

TEST_F(PxFlickerTest, ProgressCallbackCanStopTheFlicker)
{
    int completed = 0;
    PxFlicker::flicker(
        object, 1, 1.0 / 60, false, true, [&](PxFlicker*) { ++completed; },
        [&](PxFlicker*) { PxFlicker::stopFlickering(object); });
    run(3);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(PxFlicker::isFlickering(object));
    EXPECT_EQ(completed, 0);
}

// The switch drops the timers; the flicker is released with them and the object left visible.
TEST_F(PxFlickerTest, StateSwitchReleasesRunningFlickers)
{
    PxFlicker::flicker(object, 10, 1.0 / 60);
    run(1);
    EXPECT_FALSE(object->visible);
    PxG::switchState(rt::make<PxState>());
    run(1);
    EXPECT_FALSE(PxFlicker::isFlickering(object));
    EXPECT_TRUE(object->visible);
    run(3);
    EXPECT_TRUE(object->visible);
    PxFlicker::flicker(object, 10, 1.0 / 60);
    EXPECT_EQ(run(2), (std::vector<bool>{false, true}));
}
