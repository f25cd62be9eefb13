/*
 * Steps tweens by hand through a manager and checks their values, callbacks and place in the
 * manager's list. A test makes a tween from options, calls `update` with fixed seconds and then
 * reads the tween, the list or the `calls` log that the fixture's callbacks fill. Tests that chain
 * tweens also follow which manager lists a tween at each step. The step sizes are binary fractions
 * almost throughout, so the times add up exactly and values can be compared with EXPECT_EQ.
 */
#include "pxl/tweens/PxTween.h"

#include "TweenFixture.h"
#include "pxl/tweens/PxEase.h"

#include <algorithm>
#include <cmath>

using namespace pxl;

namespace
{

class PxTweenTest : public TweenFixture
{
protected:
    // A number tween from 0 to 100 in one second; its values after each step of `step` seconds.
    std::vector<double> run(TweenOptions options, int steps, double step = 0.25)
    {
        // The local pointer keeps the tween readable after the manager has dropped it, which a
        // one-shot needs: its last entries are read after removal.
        auto tween = manager->num(0, 100, 1, std::move(options));
        std::vector<double> values;
        for (int i = 0; i < steps; ++i)
        {
            manager->update(step);
            values.push_back(tween->value);
        }
        return values;
    }
};

TEST_F(PxTweenTest, TypeIsNormalised)
{
    struct Case
    {
        int32_t given, stored;
        bool backward;
    };
    // A type without a completion bit gets one: 0 is stored as 8, and a lone 16 as 17. Where such
    // a bit is already given the value stays, as with 8 | 16 = 24. Bit 16 alone decides
    // `backward`.
    const Case cases[] = {
        {0, 8, false}, {16, 17, true}, {8 | 16, 24, true}, {2, 2, false}, {4 | 16, 20, true}};
    for (const Case& c : cases)
    {
        TweenOptions options;
        options.type = c.given;
        PxTween tween(options, manager);
        EXPECT_EQ(tween.get_type(), c.stored) << c.given;
        EXPECT_EQ(tween.backward, c.backward) << c.given;
    }
    PxTween plain({}, manager);
    EXPECT_EQ(plain.get_type(), PxTween::ONESHOT);
    EXPECT_FALSE(plain.active);
    EXPECT_EQ(plain.manager.lock(), manager);
}

TEST_F(PxTweenTest, TypesDecideWhatFollowsARun)
{
    struct Case
    {
        const char* name;
        int32_t type;
        std::vector<double> values;
        bool listedAfter;
    };
    // With steps of 0.25 the fourth one ends the run. A loop shows 100 there and only the next
    // step starts again from 0, giving 25. A pingpong turns round instead, so its fifth value is
    // 75, and it needs eight steps to be back at 0.
    const Case cases[] = {
        {"oneshot", PxTween::ONESHOT, {25, 50, 75, 100, 100, 100}, false},
        {"persist", PxTween::PERSIST, {25, 50, 75, 100, 100, 100}, true},
        {"looping", PxTween::LOOPING, {25, 50, 75, 100, 25, 50}, true},
        {"pingpong", PxTween::PINGPONG, {25, 50, 75, 100, 75, 50, 25, 0, 25}, true},
        {"backward", PxTween::ONESHOT | PxTween::BACKWARD, {75, 50, 25, 0, 0}, false},
        {"pingpong backward", PxTween::PINGPONG | PxTween::BACKWARD, {75, 50, 25, 0, 25}, true},
    };
    for (const Case& c : cases)
    {
        TweenOptions options;
        options.type = c.type;
        auto values = run(options, static_cast<int>(c.values.size()));
        EXPECT_EQ(values, c.values) << c.name;
        // The case's tween is the only one that can be listed, so a size of 1 means it stayed.
        // That holds because each case ends by clearing the manager; a persistent or looping tween
        // would otherwise be counted in the next case.
        EXPECT_EQ(manager->get_tweens().size() == 1, c.listedAfter) << c.name;
        manager->clear();
    }
}

TEST_F(PxTweenTest, CallbacksOfARun)
{
    auto tween = manager->num(0, 1, 1, logged("t"));
    // A step of 0 computes the start without passing the delay: no onStart yet.
    manager->update(0);
    // The first step with time in it calls onStart before onUpdate. The step after it ends the run
    // and logs only onComplete, so the log holds two updates for three steps.
    manager->update(0.5);
    manager->update(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"t.update", "t.start", "t.update", "t.complete"}));
    EXPECT_EQ(tween->executions, 1);
    EXPECT_FALSE(listed(tween));
    // Destroyed on removal: no callbacks left.
    EXPECT_FALSE(tween->onComplete);

    // A run that fits into one step starts and completes in it, without onUpdate.
    calls.clear();
    manager->num(0, 1, 0.5, logged("short"));
    manager->update(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"short.start", "short.complete"}));
}

TEST_F(PxTweenTest, EaseIsAppliedBeforeReversalAndEndsAreExact)
{
    TweenOptions options;
    options.type = PxTween::PERSIST | PxTween::BACKWARD;
    options.ease = PxEase::quadIn;
    auto tween = manager->num(10, 20, 1, options);
    manager->update(0.5);
    // quadIn(0.5) is 0.25, and reversal makes it 0.75, so the value is 17.5. Reversing first would
    // ease 0.5 to the same 0.25 and give 12.5.
    EXPECT_EQ(tween->scale, 1 - 0.25);
    EXPECT_EQ(tween->value, 10 + 10 * 0.75);
    // An ease that overshoots does not change the end: the end is exactly the start value.
    tween->ease = PxEase::backOut;
    manager->update(0.5);
    EXPECT_EQ(tween->scale, 0);
    EXPECT_EQ(tween->value, 10);
}

TEST_F(PxTweenTest, StartAndLoopDelays)
{
    TweenOptions options;
    options.type = PxTween::LOOPING;
    options.startDelay = -0.5; // stored as its absolute value
    options.loopDelay = 0.25;
    auto tween = manager->num(0, 100, 1, options);
    EXPECT_EQ(tween->get_startDelay(), 0.5);
    std::vector<double> values;
    for (int i = 0; i < 8; ++i)
    {
        manager->update(0.25);
        values.push_back(tween->value);
    }
    // Two steps use up the start delay of 0.5 and show 0, four more run to 100, the next is spent
    // in the loop delay of 0.25 at 0, and the last one reaches 25. The second run is still going,
    // so `executions` is 1.
    EXPECT_EQ(values, (std::vector<double>{0, 0, 25, 50, 75, 100, 0, 25}));
    EXPECT_EQ(tween->executions, 1);
}

TEST_F(PxTweenTest, LongerStartDelaySendsARunningTweenBackIntoItsDelay)
{
    TweenOptions options;
    options.startDelay = 1;
    auto tween = manager->num(0, 100, 1, options);
    manager->update(1.5);
    EXPECT_EQ(tween->get_percent(), 0.5);
    // The elapsed 1.5 seconds are kept, and they now lie inside the delay of 2, so the progress
    // drops from 0.5 to 0. The next 0.5 only reaches the end of the delay; the 0.5 after that is
    // half the run.
    EXPECT_EQ(tween->set_startDelay(2), 2);
    EXPECT_EQ(tween->get_percent(), 0);
    manager->update(0.5);
    EXPECT_EQ(tween->value, 0);
    manager->update(0.5);
    EXPECT_EQ(tween->value, 50);
}

TEST_F(PxTweenTest, PersistRestartWaitsTheLoopDelayAndLoopMadeInactiveWaits)
{
    TweenOptions options;
    options.type = PxTween::PERSIST;
    options.startDelay = 1;
    options.loopDelay = 0.5;
    auto persist = manager->num(0, 100, 1, options);
    manager->update(2);
    EXPECT_FALSE(persist->active);
    EXPECT_TRUE(listed(persist));
    persist->restart(); // inactive: waits for set_active
    EXPECT_FALSE(persist->active);
    persist->set_active(true);
    // Of these 0.75 seconds the loop delay takes 0.5, which leaves a quarter of the run. Had the
    // restart waited the start delay of 1 again, the value would still be 0.
    manager->update(0.75);
    EXPECT_EQ(persist->value, 25);

    TweenOptions looping;
    looping.type = PxTween::LOOPING;
    // Clearing the field inside the callback keeps the loop from going on into its next run, so
    // its value rests at 100.
    looping.onComplete = [](PxTween* t) { t->active = false; };
    auto loop = manager->num(0, 100, 1, looping);
    manager->update(1.25);
    EXPECT_FALSE(loop->active);
    manager->update(0.5);
    EXPECT_EQ(loop->value, 100);
    loop->set_active(true);
    manager->update(0.5);
    // Only the time since `set_active` counts. Neither the 0.25 left over from the first run nor
    // the 0.5 spent inactive is added, so the new run stands at 50.
    EXPECT_EQ(loop->value, 50);
}

TEST_F(PxTweenTest, ZeroDurationCompletesAtOnce)
{
    std::vector<double> seen;
    auto tween = manager->num(3, 7, 0, logged("z"), [&](double v) { seen.push_back(v); });
    EXPECT_TRUE(tween->active);
    manager->update(0.1);
    // The callback gets the end value once, and the start value 3 is not handed out.
    EXPECT_EQ(seen, (std::vector<double>{7}));
    EXPECT_EQ(calls, (std::vector<std::string>{"z.start", "z.complete"}));
    EXPECT_TRUE(manager->get_tweens().empty());

    // A zero-length loop completes once per step and never hangs.
    TweenOptions looping;
    looping.type = PxTween::LOOPING;
    auto loop = manager->num(0, 1, 0, looping);
    manager->update(0.1);
    manager->update(0.1);
    EXPECT_EQ(loop->executions, 2);
}

TEST_F(PxTweenTest, TypeWithTwoCompletionBitsCompletesOnce)
{
    // Two seconds pass for a run of one, enough for a second completion if the looping bit took
    // effect. The tween acts as a persistent one: it stops after one run and stays listed.
    auto tween = manager->num(0, 1, 1, logged("t", PxTween::PERSIST | PxTween::LOOPING));
    for (int i = 0; i < 4; ++i)
        manager->update(0.5);
    EXPECT_EQ(tween->executions, 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "t.complete"), 1);
    EXPECT_FALSE(tween->active);
    EXPECT_TRUE(listed(tween));
}

TEST_F(PxTweenTest, ChainsRunOneAfterAnotherInTheManagerOfTheTweenBefore)
{
    auto other = rt::make<PxTweenManager>();
    auto a = manager->num(0, 1, 1, logged("a"));
    auto b = other->num(0, 1, 1, logged("b"));
    auto c = other->num(0, 1, 1, logged("c"));
    // `then` returns the tween it was called on, yet the second call puts c behind b, at the end
    // of the chain. So the result is a, the head.
    EXPECT_EQ(a->then(b)->then(c), a);
    // Chained tweens leave their own manager until their turn.
    EXPECT_TRUE(other->get_tweens().empty());
    EXPECT_FALSE(b->active);

    manager->update(1);
    EXPECT_TRUE(listed(b));
    EXPECT_TRUE(b->active);
    // The chained tween now belongs to the manager that lists it, which also removes it.
    EXPECT_EQ(b->manager.lock(), manager);
    // Time left over is not needed here: each update of 1 ends exactly one tween of the chain, so
    // three updates end all three.
    manager->update(1);
    EXPECT_TRUE(listed(c));
    EXPECT_TRUE(other->get_tweens().empty());
    manager->update(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "a.complete", "b.start", "b.complete", "c.start",
                                               "c.complete"}));
    EXPECT_TRUE(manager->get_tweens().empty());
    // The fixture tears down only its own manager, so this one is destroyed here.
    other->destroy();
}

TEST_F(PxTweenTest, WaitChainsAPause)
{
    auto a = manager->num(0, 1, 1, logged("a"));
    // Made directly and not through `num`, b is in no list. The size of 1 below therefore also
    // shows that the pause is not listed before its turn.
    auto b = rt::make<NumTween>(logged("b"), manager);
    b->tween(0, 1, 1);
    a->wait(2)->then(b);
    EXPECT_EQ(manager->get_tweens().size(), 1u);
    manager->update(1); // a ends, the pause starts
    manager->update(1);
    EXPECT_FALSE(b->active);
    manager->update(1); // the pause ends, b starts
    manager->update(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "a.complete", "b.start", "b.complete"}));
}

TEST_F(PxTweenTest, CancelStartsTheNextTweenCancelChainStartsNone)
{
    auto a = manager->num(0, 1, 1, logged("a"));
    auto b = manager->num(0, 1, 1, logged("b"));
    a->then(b);
    manager->update(0.5);
    // Cancelling drops a without its onComplete, but the link still counts: b starts at once,
    // before any further update.
    a->cancel();
    EXPECT_FALSE(listed(a));
    EXPECT_TRUE(listed(b));
    EXPECT_TRUE(b->active);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.complete"), 0);

    calls.clear();
    auto c = manager->num(0, 1, 1, logged("c"));
    auto d = manager->num(0, 1, 1, logged("d"));
    auto e = manager->num(0, 1, 1, logged("e"));
    c->then(d)->then(e);
    manager->update(1); // c ends, d runs
    d->cancelChain();   // d's rest (e) is dropped
    manager->update(1);
    EXPECT_FALSE(listed(d));
    EXPECT_FALSE(listed(e));
    EXPECT_FALSE(e->active);

    // A persistent tween keeps its link to the tween it started: cancelling the chain from it
    // reaches that tween too.
    TweenOptions persist;
    persist.type = PxTween::PERSIST;
    auto f = manager->num(0, 1, 1, persist);
    auto g = manager->num(0, 1, 1, {});
    f->then(g);
    manager->update(1);
    EXPECT_TRUE(listed(g));
    f->cancelChain();
    EXPECT_FALSE(listed(g));
}

TEST_F(PxTweenTest, AChainedTweenAlreadyActiveIsNotStartedAgainAndRingsEnd)
{
    auto a = manager->num(0, 1, 1, {});
    auto b = manager->num(0, 1, 2, {});
    a->then(b);
    // Chaining took b off the list, so it is started and added again by hand to be running when a
    // ends.
    b->start();
    manager->add(b);
    manager->update(1);
    // b was active: not restarted, not added again.
    EXPECT_EQ(b->get_percent(), 0.5);
    EXPECT_EQ(std::count(manager->get_tweens().begin(), manager->get_tweens().end(), b), 1);

    // Tweens chained in a ring: cancelChain visits each once.
    TweenOptions persist;
    persist.type = PxTween::PERSIST;
    auto x = manager->num(0, 1, 1, persist);
    auto y = manager->num(0, 1, 1, persist);
    x->then(y);
    manager->update(1); // x ends, y starts
    // The ring is closed only after y has started, and x is by then finished and inactive, so it
    // can be started again when y ends.
    y->then(x);
    manager->update(1); // y ends, x starts again
    EXPECT_TRUE(x->active);
    x->cancelChain();
    EXPECT_FALSE(listed(x));
    EXPECT_FALSE(listed(y));
}

} // namespace
