/*
 * Checks how timers and their manager share the work. Starting a timer puts it on the manager's
 * list; an update first advances the listed timers and then runs the callbacks of those that
 * completed a loop, in list order. A timer that finishes leaves the list before its callback, so a
 * callback may start, reset, cancel or destroy timers, its own included. Time passes only through
 * update, which keeps results exact, and a state switch signal empties the list.
 */
#include "pxl/util/PxTimer.h"

#include "pxl/PxG.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxTimerManager.h"
#include "support/EngineFixture.h"

#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pxl;

namespace
{

class PxTimerTest : public testsupport::EngineTest
{
protected:
    std::shared_ptr<PxTimerManager> manager;
    // One entry per callback: the timer's name and its elapsed loops at that moment.
    std::vector<std::string> calls;

    void SetUp() override
    {
        // The engine comes first because the manager attaches itself to PxG::signals when it is
        // made; TearDown goes the other way round.
        EngineTest::SetUp();
        manager = rt::make<PxTimerManager>();
    }

    void TearDown() override
    {
        manager->destroy();
        EngineTest::TearDown();
    }

    // Binds the timer to this fixture's manager instead of PxTimer::globalManager. Once started,
    // the manager's list holds a reference as well, so the caller may drop its own.
    std::shared_ptr<PxTimer> make() { return std::make_shared<PxTimer>(manager); }

    PxTimer::Callback record(const std::string& name)
    {
        // The name is captured by value because the callback outlives this call. An entry such as
        // e2 means the callback of e saw two elapsed loops.
        return [this, name](PxTimer* timer)
        { calls.push_back(name + std::to_string(timer->get_elapsedLoops())); };
    }

    std::vector<PxTimer*> order() const
    {
        std::vector<PxTimer*> result;
        // Must not be called after the manager is destroyed, as get_timers is null from then on.
        for (const auto& timer : *manager->get_timers())
            result.push_back(timer.get());
        return result;
    }
};

TEST_F(PxTimerTest, StartTakesAbsoluteValuesAndDefaults)
{
    auto timer = make();
    // start returns the timer itself, which is what lets other tests chain make()->start(...).
    EXPECT_EQ(timer->start(), timer);
    EXPECT_EQ(timer->time, 1);
    EXPECT_EQ(timer->loops, 1);
    EXPECT_TRUE(timer->active);
    EXPECT_FALSE(timer->finished);

    // Negative length and loop count lose their sign: -2 becomes 2 and -3 becomes 3.
    timer->start(-2, nullptr, -3);
    EXPECT_EQ(timer->time, 2);
    EXPECT_EQ(timer->loops, 3);
    EXPECT_EQ(order().size(), 1u); // started twice, listed once
}

TEST_F(PxTimerTest, OneStepCompletesWholeLoopsWithOneCallback)
{
    struct Case
    {
        // A case gives length, loops and one step, followed by the loops expected to be complete
        // and whether the timer is then finished.
        double time;
        int32_t loops;
        double step;
        int32_t elapsedLoops;
        bool finished;
    };
    // In the first case 0.25 holds two loops of 0.1 and leaves 0.05. A timer of length 0 completes
    // its 3 loops in one step. The endless one completes two loops of 0.5 in 1.2 and has loops
    // left 0 - 2 = -2.
    const Case cases[] = {
        {0.1, 3, 0.25, 2, false}, {0.1, 3, 0.35, 3, true}, {1, 2, 1, 1, false},
        {1, 1, 0.999, 0, false},  {0, 3, 0.016, 3, true},  {0.5, 0, 1.2, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.time) + " x " + std::to_string(c.loops) + " by " +
                     std::to_string(c.step));
        calls.clear();
        // Timers of earlier cases must go: their callbacks refer to variables of an iteration that
        // has ended, and an unfinished one would keep the list from being empty.
        manager->clear();
        bool listedInCallback = true;
        auto timer = make()->start(
            c.time,
            [&](PxTimer* t)
            {
                listedInCallback = !order().empty();
                calls.push_back(std::to_string(t->get_elapsedLoops()));
            },
            c.loops);
        manager->update(c.step);

        // Repeats the subtraction step by step, since a multiplication could round differently and
        // the comparisons below are exact.
        double remainder = c.step;
        for (int32_t i = 0; i < c.elapsedLoops; ++i)
            remainder -= c.time; // the counter keeps what the subtractions leave
        EXPECT_EQ(timer->get_elapsedLoops(), c.elapsedLoops);
        EXPECT_EQ(timer->get_loopsLeft(), c.loops - c.elapsedLoops);
        EXPECT_EQ(timer->get_elapsedTime(), remainder);
        EXPECT_EQ(timer->get_timeLeft(), c.time - remainder);
        EXPECT_EQ(timer->finished, c.finished);
        // Two or three loops completed in one step still give a single callback, which sees the
        // final count.
        EXPECT_EQ(calls.size(), c.elapsedLoops > 0 ? 1u : 0u);
        // The last loop takes the timer out of the manager before its callback runs.
        if (c.elapsedLoops > 0)
        {
            EXPECT_EQ(listedInCallback, !c.finished);
        }
        EXPECT_EQ(order().empty(), c.finished);
    }
}

TEST_F(PxTimerTest, EndlessTimersCountDownIntoNegativeLoopsLeft)
{
    auto timer = make()->start(0.5, record("e"), 0);
    for (int32_t step = 1; step <= 4; ++step)
    {
        manager->update(0.5);
        // Loops left is the loop count minus the elapsed loops, so with a count of 0 it falls to
        // -1, -2 and so on without ending the timer.
        EXPECT_EQ(timer->get_loopsLeft(), -step);
        EXPECT_FALSE(timer->finished);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"e1", "e2", "e3", "e4"}));
}

TEST_F(PxTimerTest, UpdateStaysBoundedForLoopsFarShorterThanTheStep)
{
    // Endless with no length: one loop per step instead of an endless repetition.
    auto zero = make()->start(0, nullptr, 0);
    manager->update(0.016);
    manager->update(0.016);
    EXPECT_EQ(zero->get_elapsedLoops(), 2);

    // Endless and tiny: counting stops at the cap and only the remainder of a loop is kept.
    auto tiny = make()->start(1e-12, nullptr, 0);
    // One second holds about a million million such loops, far beyond the cap, so counting them
    // one by one would stall the update.
    manager->update(1);
    EXPECT_EQ(tiny->get_elapsedLoops(), PxTimer::MAX_LOOP_TURNS);
    EXPECT_LT(tiny->get_elapsedTime(), tiny->time);

    // Finite: every loop is counted and the timer finishes.
    auto many = make()->start(0, nullptr, 2000000000);
    // A length of 0 fits any number of loops into a step, so the two thousand million loops are
    // finished at once.
    manager->update(0.016);
    EXPECT_TRUE(many->finished);
    EXPECT_EQ(many->get_loopsLeft(), 0);

    auto fine = make()->start(1e-6, nullptr, 3000000);
    manager->update(1.5);
    EXPECT_FALSE(fine->finished);
    // 1.5 divided by a millionth is 1.5 million; rounding of so small a length may shift the count
    // by one.
    EXPECT_NEAR(fine->get_elapsedLoops(), 1500000, 1);
    EXPECT_LT(fine->get_elapsedTime(), fine->time);
    // Two seconds would hold two million more loops, but the count stops at the 3 million asked
    // for.
    manager->update(2);
    EXPECT_TRUE(fine->finished);
    EXPECT_EQ(fine->get_elapsedLoops(), 3000000);
}

TEST_F(PxTimerTest, ProgressAndPause)
{
    auto timer = make()->start(2, nullptr, 1);
    manager->update(0.5);
    // 0.5 of 2 seconds is a quarter.
    EXPECT_EQ(timer->get_progress(), 0.25);

    // A paused timer stays on the list but takes no time, so the step of 5 is lost to it and the
    // 0.5 from before is kept.
    timer->active = false;
    manager->update(5);
    EXPECT_EQ(timer->get_elapsedTime(), 0.5);
    EXPECT_FALSE(timer->finished);

    timer->active = true;
    manager->update(1.5);
    EXPECT_TRUE(timer->finished);

    timer->start(0, nullptr, 1);
    // With length 0 the progress is 0 and not the NaN that 0 divided by 0 would give.
    EXPECT_EQ(timer->get_progress(), 0);
}

TEST_F(PxTimerTest, StartOnARunningTimerKeepsItsPlace)
{
    auto a = make()->start(1);
    auto b = make()->start(1);
    manager->update(0.5);
    // Restarting sets the time back but does not move the timer to the end, so the order of
    // callbacks stays the same.
    a->start(1);
    EXPECT_EQ(a->get_elapsedTime(), 0);
    EXPECT_EQ(order(), (std::vector<PxTimer*>{a.get(), b.get()}));
}

TEST_F(PxTimerTest, ResetKeepsOrReplacesTheLength)
{
    struct Case
    {
        double argument;
        double expected;
    };
    // A negative argument keeps the length of 0.5, while 0 is a real length and replaces it.
    for (const Case& c : {Case{-1, 0.5}, Case{2, 2}, Case{0, 0}})
    {
        auto timer = make()->start(0.5, record("r"), 4);
        // Completes one loop and leaves 0.2, so that reset has both a count and a time to clear.
        manager->update(0.7);
        timer->reset(c.argument);
        EXPECT_EQ(timer->time, c.expected);
        EXPECT_EQ(timer->loops, 4);
        EXPECT_EQ(timer->get_elapsedLoops(), 0);
        EXPECT_EQ(timer->get_elapsedTime(), 0);
    }
    // Without an argument, reset keeps the length as it does for -1.
    auto timer = make()->start(0.5, record("r"), 4);
    timer->reset();
    EXPECT_EQ(timer->time, 0.5);
}

TEST_F(PxTimerTest, ResetInTheLastCallbackRunsTheTimerAgainFromTheNextStep)
{
    int32_t runs = 0;
    auto timer = make()->start(1,
                               [&](PxTimer* t)
                               {
                                   // Resets on the first two runs, so the third is the last.
                                   if (++runs < 3)
                                       t->reset();
                               });
    auto other = make()->start(10);
    // The finished timer is already off the list when its callback resets it, so it joins again
    // behind the other one and takes nothing from the current step.
    manager->update(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timer->finished);
    EXPECT_EQ(order(), (std::vector<PxTimer*>{other.get(), timer.get()})); // back at the end
    EXPECT_EQ(timer->get_elapsedTime(), 0);
    // Two of these steps bring runs to 3; the last shows that no fourth run follows.
    manager->update(1);
    manager->update(1);
    manager->update(1);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(timer->finished);
}

TEST_F(PxTimerTest, CallbacksRunInListOrderAfterEveryTimerIsAdvanced)
{
    auto a = make();
    auto b = make();
    std::vector<std::string> seen;
    a->start(1,
             [&](PxTimer*)
             {
                 seen.push_back("a sees b at " + std::to_string(b->get_elapsedLoops()));
                 // Takes b out while its own callback is still waiting in the same update.
                 b->cancel();
             });
    b->start(
        1, [&](PxTimer* t) { seen.push_back("b" + std::to_string(t->get_elapsedLoops())); }, 2);
    manager->update(1);
    // b completed its loop before a's callback cancelled it, so it still gets that callback.
    EXPECT_EQ(seen, (std::vector<std::string>{"a sees b at 1", "b1"}));
    EXPECT_TRUE(order().empty());
}

TEST_F(PxTimerTest, ATimerStartedInACallbackIsAdvancedFromTheNextStep)
{
    auto late = make();
    // A timer of length 0 completes on any step, so if it were advanced within the current update
    // it would already have recorded late1.
    auto first = make()->start(1, [&](PxTimer*) { late->start(0, record("late")); });
    manager->update(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(order(), (std::vector<PxTimer*>{late.get()}));
    // Even a step of 0 is enough to complete a timer of length 0.
    manager->update(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"late1"}));
}

TEST_F(PxTimerTest, CancelMovesTheLastTimerIntoTheFreedSlot)
{
    struct Case
    {
        int cancelled;
        std::vector<int> left;
    };
    // Cancelling timer 0 of 0, 1, 2 puts timer 2 in its place and gives 2, 1. Cancelling the last
    // one just shortens the list. List order is therefore not start order once something was
    // cancelled.
    for (const Case& c : {Case{1, {0, 2}}, Case{0, {2, 1}}, Case{2, {0, 1}}})
    {
        manager->clear();
        std::vector<std::shared_ptr<PxTimer>> timers{make()->start(), make()->start(), make()->start()};
        timers[c.cancelled]->cancel();
        std::vector<PxTimer*> expected;
        for (int index : c.left)
            expected.push_back(timers[index].get());
        EXPECT_EQ(order(), expected) << "cancelled " << c.cancelled;
        EXPECT_TRUE(timers[c.cancelled]->finished);
        EXPECT_FALSE(timers[c.cancelled]->active);
    }

    // Cancelling a timer that was never started removes nothing, but marks it finished and
    // inactive all the same.
    auto idle = make();
    idle->cancel();
    EXPECT_TRUE(idle->finished);
    EXPECT_FALSE(idle->active);
}

TEST_F(PxTimerTest, ForEachThatCancelsPassesOverTheTimerMovedIntoTheSlot)
{
    std::vector<std::shared_ptr<PxTimer>> timers{make()->start(), make()->start(), make()->start()};
    std::vector<PxTimer*> visited;
    // After timer 0 is cancelled the list is 2, 1; index 1 then gives timer 1, and cancelling it
    // leaves only timer 2 at index 0, which the walk has passed.
    manager->forEach(
        [&](PxTimer* timer)
        {
            visited.push_back(timer);
            timer->cancel();
        });
    EXPECT_EQ(visited, (std::vector<PxTimer*>{timers[0].get(), timers[1].get()}));
    EXPECT_EQ(order(), (std::vector<PxTimer*>{timers[2].get()}));

    try
    {
        // One timer is still listed, so the null function is really called.
        manager->forEach(nullptr);
        FAIL() << "no error";
    }
    catch (const rt::Error& error)
    {
        EXPECT_STREQ(error.what(), "Null Function Pointer");
    }
    manager->clear();
    // With an empty list there is nothing to call, so null goes unnoticed.
    EXPECT_NO_THROW(manager->forEach(nullptr));
}

TEST_F(PxTimerTest, StateSwitchEmptiesTheManagerAndKeptTimersCanStartAgain)
{
    auto kept = make()->start(1, record("k"), 0);
    // The manager listens to this signal and drops its timers, while the reference held here keeps
    // the timer alive.
    PxG::signals->preStateSwitch.dispatch();
    EXPECT_TRUE(order().empty());
    manager->update(1);
    EXPECT_TRUE(calls.empty());

    // The switch cleared the timer's mark: starting it again brings it back, once.
    kept->start(1, record("k"), 0);
    // The second start checks that the timer is not listed twice.
    kept->start(1, record("k"), 0);
    EXPECT_EQ(order(), (std::vector<PxTimer*>{kept.get()}));
    manager->update(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"k1"}));

    // Cancel after a switch finds nothing to remove and does not disturb the new list.
    PxG::signals->preStateSwitch.dispatch();
    auto fresh = make()->start();
    kept->cancel();
    EXPECT_EQ(order(), (std::vector<PxTimer*>{fresh.get()}));
}

TEST_F(PxTimerTest, CompleteAllRunsFiniteActiveTimersToTheirEnd)
{
    auto finite = make()->start(1, record("f"), 3);
    auto endless = make()->start(1, record("e"), 0);
    auto paused = make()->start(1, record("p"), 2);
    paused->active = false;
    manager->update(1);
    // Drops f1 and e1 from the step above, which leaves the calls made by completeAll.
    calls.clear();

    manager->completeAll();
    // The loops still open get a callback one by one, not a single one for both as in an update.
    EXPECT_EQ(calls, (std::vector<std::string>{"f2", "f3"}));
    EXPECT_TRUE(finite->finished);
    // Finite held the first slot, and the last timer, paused, moved into it.
    EXPECT_EQ(order(), (std::vector<PxTimer*>{paused.get(), endless.get()}));
    EXPECT_EQ(endless->get_elapsedLoops(), 1);
    EXPECT_EQ(paused->get_elapsedLoops(), 0);
}

TEST_F(PxTimerTest, CompleteAllEndsWhenACallbackPausesOrRestartsItsTimer)
{
    // The reset sets the elapsed loops back to 0 inside the callback. If completeAll went on until
    // the loops ran out, it would never return.
    auto restarting = make()->start(
        1, [](PxTimer* t) { t->reset(); }, 2);
    auto pausing = make()->start(
        1, [](PxTimer* t) { t->active = false; }, 2);
    auto canceller = make();
    auto cancelled = make();
    // Started before the timer it cancels, so its callback comes first.
    canceller->start(
        1, [&](PxTimer*) { cancelled->cancel(); }, 1);
    cancelled->start(1, record("c"), 2);
    manager->completeAll();
    EXPECT_FALSE(restarting->finished);
    EXPECT_EQ(restarting->get_elapsedLoops(), 0);
    EXPECT_EQ(pausing->get_elapsedLoops(), 1);
    // Collected before the canceller's callback ran, then passed over.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(cancelled->get_elapsedLoops(), 0);
}

TEST_F(PxTimerTest, DestroyDropsOnlyTheCallback)
{
    auto timer = make()->start(1, record("d"), 2);
    // The timer stays listed and counts both loops to its end; merely the callback is gone.
    PxDestroyUtil::destroy(timer);
    manager->update(1);
    EXPECT_EQ(order().size(), 1u);
    manager->update(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(timer->finished);
    EXPECT_TRUE(order().empty());
}

TEST_F(PxTimerTest, ACallbackMayDestroyOrReplaceItselfWhileRunning)
{
    auto text = std::make_shared<std::string>("captured state");
    std::string seen;
    auto timer = make();
    timer->start(1,
                 [&, text](PxTimer* t)
                 {
                     // Drops the stored callback while that very callback is executing.
                     t->destroy();
                     t->start(5, nullptr, 1);
                     seen = *text; // the running callback's captures must still be alive
                 });
    // From here on the captures hold the only references to the string, so it lives exactly as
    // long as the callback does.
    text.reset();
    manager->update(1);
    EXPECT_EQ(seen, "captured state");
    EXPECT_EQ(timer->time, 5);
}

TEST_F(PxTimerTest, TheLastReferenceMayBeTheManagers)
{
    bool called = false;
    // The pointer returned here dies with the statement, which leaves the manager's list as sole
    // owner. The last loop takes the timer off that list before the callback, so it has to be held
    // until the callback returns.
    make()->start(1,
                  [&](PxTimer* t)
                  {
                      called = true;
                      EXPECT_TRUE(t->finished);
                  });
    manager->update(1);
    EXPECT_TRUE(called);

    make()->start();
    // Same ownership here: cancel removes the timer from the list while forEach is still inside
    // the callback that uses it.
    manager->forEach([](PxTimer* t) { t->cancel(); });
    EXPECT_TRUE(order().empty());
}

TEST_F(PxTimerTest, TimersJoinTheGlobalManagerOrNone)
{
    auto lone = std::make_shared<PxTimer>();
    // No global manager is set yet, so the timer starts without being listed anywhere.
    EXPECT_NO_THROW(lone->start(0.5, record("lone")));
    lone->update(0.5); // advances only when called directly, and never calls back itself
    EXPECT_EQ(lone->get_elapsedLoops(), 1);
    EXPECT_TRUE(calls.empty());

    PxTimer::globalManager = manager;
    // Made after the global manager was set and without one of its own, so it joins that one.
    auto joined = std::make_shared<PxTimer>()->start();
    EXPECT_EQ(order(), (std::vector<PxTimer*>{joined.get()}));
}

using PxTimerManagerTest = testsupport::EngineTest;

TEST_F(PxTimerManagerTest, IsInvisibleAndStopsListeningWhenDestroyedOrReleased)
{
    auto manager = rt::make<PxTimerManager>();
    EXPECT_FALSE(manager->visible);
    EXPECT_TRUE(manager->active);

    // The timer keeps its link to the manager, so cancel and start below have to cope with a
    // manager whose list is gone.
    auto timer = std::make_shared<PxTimer>(manager)->start(1, nullptr, 0);
    manager->destroy();
    EXPECT_FALSE(manager->exists);
    EXPECT_EQ(manager->get_timers(), nullptr);
    // A destroyed manager ignores its timers and the state switches.
    manager->update(1);
    timer->cancel();
    timer->start();
    PxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(timer->get_elapsedLoops(), 0);

    // Released without destroy: the signal must not call into the freed manager.
    auto dropped = rt::make<PxTimerManager>();
    // Counted after the manager was made, so its own listener is included and must be the one that
    // disappears.
    size_t listeners = PxG::signals->preStateSwitch.handlers->size();
    dropped.reset();
    EXPECT_EQ(PxG::signals->preStateSwitch.handlers->size(), listeners - 1);
    PxG::signals->preStateSwitch.dispatch();
}

} // namespace
