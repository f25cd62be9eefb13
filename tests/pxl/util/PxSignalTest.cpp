/*
 * Checks how signals register, call and remove listeners, most of all when listeners change the
 * signal while it is dispatching. Log notes the call order by name and Receiver counts bound
 * method calls. During a dispatch removals are queued in pendingRemove and applied at its end,
 * while additions join the running walk at once. Several tests look directly at handlers,
 * pendingRemove and processingListeners, because calls alone would not show a leftover entry or
 * flag. The last test covers signals that pass values.
 */
#include "pxl/util/PxSignal.h"
#include "pxl/util/PxTypedSignal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pxl;

namespace
{

using Listener0 = rt::Delegate<void()>;

// Records the order of calls by name.
struct Log
{
    std::vector<std::string> calls;
    // Makes a listener that appends the name when called. Two calls with the same name give two
    // different listeners, so a test that needs to remove or re-add one must keep the returned
    // delegate. The lambda holds a pointer to this Log, which must still exist at dispatch.
    Listener0 recorder(const std::string& name)
    {
        return Listener0([this, name] { calls.push_back(name); });
    }
};

struct Receiver
{
    int hits = 0;
    void onSignal() { ++hits; }
    void onValue(int v) { hits += v; }
};

// Shared by the whole program, so a test must reset it before counting.
int staticHits = 0;
void countStatic()
{
    ++staticHits;
}

const char* const kMixedMessage =
    "You cannot addOnce() then add() the same listener without removing the relationship first.";

} // namespace

TEST(PxSignal, CallsListenersInRegistrationOrderOnce)
{
    PxSignal signal;
    Log log;
    auto a = log.recorder("A"), b = log.recorder("B"), c = log.recorder("C");
    signal.add(a);
    signal.add(b);
    signal.add(c);
    // A listener that is already registered is ignored and keeps its place, so A still comes first
    // and is not called twice per dispatch.
    signal.add(a);
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
    EXPECT_EQ(signal.handlers->size(), 3u);
}

TEST(PxSignal, NullListenersAreIgnored)
{
    PxSignal signal;
    signal.add(nullptr);
    signal.addOnce(nullptr);
    signal.remove(nullptr);
    EXPECT_FALSE(signal.has(nullptr));
    EXPECT_TRUE(signal.handlers->empty());
}

TEST(PxSignal, OnceListenerIsCalledAtTheNextDispatchOnly)
{
    PxSignal signal;
    Log log;
    auto once = log.recorder("once");
    signal.addOnce(once);
    // The second addOnce finds the listener already registered for one call and adds no second
    // entry.
    signal.addOnce(once);
    EXPECT_TRUE(signal.has(once));
    signal.dispatch();
    EXPECT_FALSE(signal.has(once));
    signal.dispatch();
    EXPECT_EQ(log.calls, std::vector<std::string>{"once"});
    // The removal went through the queue, which must be empty again after the dispatch.
    EXPECT_TRUE(signal.pendingRemove->empty());
}

TEST(PxSignal, MixingAddAndAddOnceThrowsAndKeepsTheFirstKind)
{
    PxSignal signal;
    Log log;
    auto a = log.recorder("A"), b = log.recorder("B");
    signal.addOnce(a);
    signal.add(b);
    try
    {
        // The listener is registered for one call; turning it into a lasting one without notice
        // would change its meaning, so the signal throws.
        signal.add(a);
        FAIL() << "add after addOnce must throw";
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), kMixedMessage);
    }
    try
    {
        signal.addOnce(b);
        FAIL() << "addOnce after add must throw";
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), kMixedMessage);
    }
    // The failed calls must not have switched the kind: a stays a one-time listener and b a
    // lasting one.
    EXPECT_TRUE((*signal.handlers)[0]->dispatchOnce);
    EXPECT_FALSE((*signal.handlers)[1]->dispatchOnce);

    // Removal ends the earlier relationship, so both listeners can now be registered the other way
    // round.
    signal.remove(a);
    signal.remove(b);
    signal.add(a);
    signal.addOnce(b);
    EXPECT_EQ(signal.handlers->size(), 2u);
}

TEST(PxSignal, BoundMethodsMadeAtDifferentTimesAreOneListener)
{
    PxSignal signal;
    Receiver receiver;
    // Two delegates bound to the same object and method compare equal, so the second add below is
    // taken as a repeat, and has and remove work with a delegate built on the spot.
    signal.add(Listener0::bind(&receiver, &Receiver::onSignal));
    signal.add(Listener0::bind(&receiver, &Receiver::onSignal));
    EXPECT_EQ(signal.handlers->size(), 1u);
    EXPECT_TRUE(signal.has(Listener0::bind(&receiver, &Receiver::onSignal)));

    auto shared = std::make_shared<Receiver>();
    // Binding through a shared pointer follows the same rule. It is a different object, so it is a
    // second listener and keeps its registration when the first is removed.
    signal.add(Listener0::bind(shared, &Receiver::onSignal));
    EXPECT_TRUE(signal.has(Listener0::bind(shared, &Receiver::onSignal)));

    signal.remove(Listener0::bind(&receiver, &Receiver::onSignal));
    signal.dispatch();
    EXPECT_EQ(receiver.hits, 0);
    EXPECT_EQ(shared->hits, 1);

    // A function expression evaluated twice gives two different listeners.
    int calls = 0;
    auto make = [&calls] { return Listener0([&calls] { ++calls; }); };
    signal.add(make());
    // This lambda is a new listener that was never added, so nothing is removed and the first one
    // still runs once.
    signal.remove(make());
    signal.dispatch();
    EXPECT_EQ(calls, 1);

    // A static function is one listener however often its value is taken.
    staticHits = 0;
    // A function name and its address give the same pointer, so the two adds make one
    // registration.
    signal.add(&countStatic);
    signal.add(countStatic);
    signal.dispatch();
    EXPECT_EQ(staticHits, 1);
    signal.remove(&countStatic);
    EXPECT_FALSE(signal.has(countStatic));
}

TEST(PxSignal, RemovalsDuringDispatchWaitForItsEnd)
{
    PxSignal signal;
    Log log;
    // Declared before being assigned, so that the lambda can capture self by reference and remove
    // itself.
    Listener0 self, later;
    bool laterSeenDuringDispatch = false;
    self = Listener0(
        [&]
        {
            log.calls.push_back("self");
            signal.remove(self);
            // This only queues the removal. The listener is still registered, so has returns true
            // here and it is still called in this dispatch.
            signal.remove(later);
            laterSeenDuringDispatch = signal.has(later);
        });
    later = log.recorder("later");
    signal.add(self);
    signal.add(later);

    signal.dispatch();
    EXPECT_TRUE(laterSeenDuringDispatch);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"self", "later"}));
    EXPECT_FALSE(signal.has(self));
    EXPECT_FALSE(signal.has(later));
    EXPECT_TRUE(signal.pendingRemove->empty());

    signal.dispatch();
    // Neither listener runs in the second dispatch, so the count stays at 2.
    EXPECT_EQ(log.calls.size(), 2u);
}

TEST(PxSignal, ListenersAddedDuringDispatchRunInTheSameDispatch)
{
    PxSignal signal;
    Log log;
    auto added = log.recorder("added"), addedOnce = log.recorder("addedOnce"), b = log.recorder("B");
    auto a = Listener0(
        [&]
        {
            log.calls.push_back("A");
            // The walk also reaches listeners appended while it runs, so both new ones are called
            // after B. In the second dispatch this add is ignored as a repeat, but addedOnce was
            // removed after its call and is registered afresh.
            signal.add(added);
            signal.addOnce(addedOnce);
        });
    signal.add(a);
    signal.add(b);

    signal.dispatch();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A", "B", "added", "addedOnce"}));
    EXPECT_FALSE(signal.has(addedOnce));
    log.calls.clear();
    signal.dispatch();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A", "B", "added", "addedOnce"}));
}

TEST(PxSignal, RemovedThenAddedAgainWithinADispatchEndsUnregistered)
{
    PxSignal signal;
    Log log;
    auto b = log.recorder("B");
    auto a = Listener0(
        [&]
        {
            // The removal waits in the queue, so b still counts as registered and the add below is
            // ignored. At the end the queued removal takes b out, although the add came last.
            signal.remove(b);
            signal.add(b);
        });
    signal.add(a);
    signal.add(b);
    signal.dispatch();
    EXPECT_EQ(log.calls, std::vector<std::string>{"B"});
    EXPECT_FALSE(signal.has(b));
}

TEST(PxSignal, RemoveAllDuringDispatchStopsIt)
{
    PxSignal signal;
    Log log;
    // A capture large enough to live on the heap: the running listener's callable must survive
    // the destruction of its own handler.
    std::string padding(64, 'x');
    auto clearing = Listener0(
        [&signal, &log, padding]
        {
            // Unlike a single remove, this empties the list at once, so the walk ends and C is not
            // called.
            signal.removeAll();
            // Reading the captured string after its handler is gone is the point of the test: the
            // size 64 comes out only if the callable is still alive.
            log.calls.push_back("clearing " + std::to_string(padding.size()));
        });
    signal.add(log.recorder("A"));
    signal.add(clearing);
    signal.add(log.recorder("C"));
    signal.dispatch();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A", "clearing 64"}));
    EXPECT_TRUE(signal.handlers->empty());
}

TEST(PxSignal, DispatchWithoutListenersDoesNothing)
{
    PxSignal signal;
    // Keeps the list to compare pointers: a dispatch without listeners must return before it
    // touches or replaces the queue.
    auto before = signal.pendingRemove;
    signal.dispatch();
    EXPECT_EQ(signal.pendingRemove, before);
    EXPECT_TRUE(signal.pendingRemove->empty());
    EXPECT_FALSE(signal.processingListeners);
}

// The processing flag is one flag: a nested dispatch applies every queued removal, and the outer
// walk then skips the listener that moves into the index it has passed.
TEST(PxSignal, NestedDispatchAppliesRemovalsAndShiftsTheOuterWalk)
{
    PxSignal signal;
    Log log;
    bool nested = false;
    Listener0 a;
    a = Listener0(
        [&]
        {
            log.calls.push_back("A");
            // Stops the recursion: the inner dispatch calls this listener again, and without the
            // return it would dispatch without end.
            if (nested)
                return;
            nested = true;
            signal.remove(a);
            // The inner walk calls A, B and C and then applies the removal, which leaves B at
            // index 0 and C at 1. The outer walk goes on with index 1 and calls C again, so the
            // log reads A, A, B, C, C.
            signal.dispatch();
        });
    signal.add(a);
    signal.add(log.recorder("B"));
    signal.add(log.recorder("C"));
    signal.dispatch();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A", "A", "B", "C", "C"}));
    EXPECT_FALSE(signal.has(a));
    EXPECT_EQ(signal.handlers->size(), 2u);
}

// The exception ends the dispatch, but the signal leaves it as after a normal end: the removal
// asked for before the throw is applied and the next removal takes effect at once.
TEST(PxSignal, ThrowingListenerEndsTheDispatchAndAppliesQueuedRemovals)
{
    PxSignal signal;
    Log log;
    bool fail = true;
    auto b = log.recorder("B"), c = log.recorder("C");
    auto thrower = Listener0(
        [&]
        {
            signal.remove(b);
            if (fail)
                throw std::runtime_error("boom");
        });
    signal.add(thrower);
    signal.add(b);
    signal.add(c);
    EXPECT_THROW(signal.dispatch(), std::runtime_error);
    // The throw came from the first listener, so neither b nor c was reached.
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(signal.processingListeners);
    EXPECT_FALSE(signal.has(b));
    EXPECT_TRUE(signal.pendingRemove->empty());
    // Takes effect at once, which shows that the signal no longer believes it is dispatching. With
    // the flag left set, the removal would sit in the queue.
    signal.remove(c);
    EXPECT_FALSE(signal.has(c));

    fail = false;
    // c was removed above and has to be registered again. The thrower is still there, now without
    // throwing, and its remove of the missing b does nothing.
    signal.add(c);
    signal.dispatch();
    EXPECT_EQ(log.calls, std::vector<std::string>{"C"});
}

// A one-time listener that throws has had its one call; the listener after it is not reached.
TEST(PxSignal, ThrowingOneTimeListenerIsRemoved)
{
    PxSignal signal;
    Log log;
    auto once = Listener0([] { throw std::runtime_error("once"); });
    signal.addOnce(once);
    signal.add(log.recorder("A"));
    EXPECT_THROW(signal.dispatch(), std::runtime_error);
    EXPECT_FALSE(signal.has(once));
    EXPECT_TRUE(log.calls.empty());
    // The one-time listener is gone, so this dispatch gets past it and reaches A.
    signal.dispatch();
    EXPECT_EQ(log.calls, std::vector<std::string>{"A"});
}

TEST(PxSignal, DestroyReleasesEveryHandler)
{
    PxSignal signal;
    Log log;
    auto a = log.recorder("A");
    signal.add(a);
    // Holds on to the handler so its listener can be checked after destroy has dropped the list.
    auto handler = (*signal.handlers)[0];
    signal.destroy();
    // An emptied listener lets go of whatever it had captured, even while someone else still holds
    // the handler.
    EXPECT_FALSE(handler->listener);
    EXPECT_EQ(signal.handlers, nullptr);
    EXPECT_EQ(signal.pendingRemove, nullptr);
    // Harmless afterwards.
    signal.add(a);
    signal.dispatch();
    EXPECT_FALSE(signal.has(a));
    EXPECT_TRUE(log.calls.empty());
}

TEST(PxSignal, AritiesPassTheirValues)
{
    using Listener2 = rt::Delegate<void(int, int)>;
    PxTypedSignal<void(int, int)> resized;
    // The signature chooses the base class at compile time, so a wrong mapping stops the build
    // instead of failing a test.
    static_assert(std::is_base_of_v<PxSignal2<int, int>, decltype(resized)>);
    static_assert(std::is_base_of_v<PxSignal0, PxTypedSignal<void()>>);
    std::vector<int> seen;
    resized.add(Listener2(
        [&](int w, int h)
        {
            seen.push_back(w);
            seen.push_back(h);
        }));
    // The plain call, the numbered call and the delegate from get_dispatch must all reach the same
    // listeners with the arguments in order.
    resized.dispatch(800, 600);
    resized.dispatch2(1, 2);
    resized.get_dispatch()(3, 4);
    EXPECT_EQ(seen, (std::vector<int>{800, 600, 1, 2, 3, 4}));

    PxSignal1<int> one;
    Receiver receiver;
    one.addOnce(rt::Delegate<void(int)>::bind(&receiver, &Receiver::onValue));
    one.dispatch1(5);
    // The one-time listener was removed after the first call, so hits stays at 5 instead of
    // reaching 10.
    one.dispatch1(5);
    EXPECT_EQ(receiver.hits, 5);

    PxSignal4<int, int, int, int> four;
    int sum = 0;
    four.add(
        rt::Delegate<void(int, int, int, int)>([&](int a, int b, int c, int d) { sum = a + b + c + d; }));
    // Dispatching through the interface must reach listeners added on the concrete signal: 1 + 2 +
    // 3 + 4 = 10.
    IPxSignal<int, int, int, int>& asInterface = four;
    asInterface.dispatch(1, 2, 3, 4);
    EXPECT_EQ(sum, 10);
}
