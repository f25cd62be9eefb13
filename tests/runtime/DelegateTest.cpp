/*
 * Checks how rt::Delegate calls its target, compares with other delegates and behaves once the
 * bound object is gone. Equality matters as much as the call, because a listener is removed by
 * binding the same method again and looking for an equal entry, as Subscriber does. Binds through
 * a shared or weak pointer compare by ownership and do not keep the object alive.
 */
#include "runtime/Delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct Counter
{
    int hits = 0;
    void hit() { ++hits; }
    void other() {}
    // Returns the running total, so a call that reached the object can be told from one that did
    // nothing and gave 0.
    int add(int n) { return hits += n; }
};

int doubled(int x)
{
    return x * 2;
}
int tripled(int x)
{
    return x * 3;
}
} // namespace

TEST(Delegate, BoundMethodsOfTheSameObjectAndMethodAreEqual)
{
    Counter a, b;
    using D = rt::Delegate<void()>;
    D first = D::bind(&a, &Counter::hit);
    D again = D::bind(&a, &Counter::hit);
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == D::bind(&b, &Counter::hit));
    EXPECT_FALSE(first == D::bind(&a, &Counter::other));
    again();
    EXPECT_EQ(a.hits, 1);
}

TEST(Delegate, LambdasEqualOnlyTheirCopies)
{
    using D = rt::Delegate<int(int)>;
    auto body = [](int x) { return x * 2; };
    // Each delegate made from the lambda gets an identity of its own, even from the same closure.
    // Only copying the delegate keeps it, so a lambda's delegate must be stored if it is to be
    // matched later.
    D one = body, two = body;
    D copy = one;
    EXPECT_TRUE(one == copy);
    EXPECT_FALSE(one == two);
    EXPECT_EQ(copy(21), 42);
}

TEST(Delegate, PlainFunctionsAreEqualWhereverTaken)
{
    using D = rt::Delegate<int(int)>;
    D first = &doubled, second = doubled;
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first == D(&tripled));
    // The same arithmetic as doubled, but what a target computes plays no part in equality.
    EXPECT_FALSE(first == D([](int x) { return x * 2; }));
    EXPECT_FALSE(first == D());
    EXPECT_EQ(second(4), 8);
    int (*none)(int) = nullptr;
    // A null function pointer makes an empty delegate, not one that would call through null.
    EXPECT_TRUE(D(none) == nullptr);
}

TEST(Delegate, EmptyDelegates)
{
    rt::Delegate<void()> empty, null = nullptr;
    EXPECT_TRUE(empty == null);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(static_cast<bool>(empty));
    try
    {
        // Calling an empty delegate throws, unlike calling one whose object has died.
        empty();
        FAIL();
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Null Function Pointer");
    }
}

TEST(Delegate, SharedBindDoesNotKeepTheObjectAlive)
{
    using D = rt::Delegate<int(int)>;
    auto obj = std::make_shared<Counter>();
    D d = D::bind(obj, &Counter::add);
    EXPECT_TRUE(d == D::bind(obj, &Counter::add));
    EXPECT_TRUE(d == D::bind(std::weak_ptr<Counter>(obj), &Counter::add));
    // Keyed by ownership: the raw bind of the same object is another listener.
    EXPECT_FALSE(d == D::bind(obj.get(), &Counter::add));
    EXPECT_EQ(d(3), 3);
    std::weak_ptr<Counter> watch = obj;
    obj.reset();
    EXPECT_TRUE(watch.expired());
    // A live object would have returned 6, from 3 + 3.
    EXPECT_EQ(d(3), 0); // gone: does nothing
}

TEST(Delegate, ADeadObjectsDelegateNeverMatchesANewObjectAtItsAddress)
{
    using D = rt::Delegate<int(int)>;
    // Allocated apart from its control block, so the object's memory is freed while the delegate
    // still holds the block.
    std::shared_ptr<Counter> old(new Counter);
    // Saved now, because old.get() is null after the reset.
    const void* oldAddress = old.get();
    D stale = D::bind(old, &Counter::add);
    old.reset();

    std::vector<std::shared_ptr<Counter>> tries;
    std::shared_ptr<Counter> reused;
    for (int i = 0; i < 64 && !reused; ++i)
    {
        // Tries that miss stay in the vector, so their addresses remain taken and the allocator
        // has to offer others.
        tries.emplace_back(new Counter);
        if (tries.back().get() == oldAddress)
            reused = tries.back();
    }
    if (!reused)
        GTEST_SKIP() << "the allocator did not hand the address out again";
    D fresh = D::bind(reused, &Counter::add);
    EXPECT_FALSE(stale == fresh);
    // The address is in use again, yet the old delegate returns 0 and leaves the new object's hits
    // alone.
    EXPECT_EQ(stale(5), 0);
    EXPECT_EQ(reused->hits, 0);
    EXPECT_EQ(fresh(5), 5);
}

namespace
{
struct Base : std::enable_shared_from_this<Base>
{
    virtual ~Base() = default;
};

// Adds itself to a list in init and takes itself out again in its destructor, by ownership.
struct Subscriber : Base
{
    using D = rt::Delegate<void()>;
    std::vector<D>* list = nullptr;
    int calls = 0;
    void onEvent() { ++calls; }
    // Done in init because weak_from_this is still empty in the constructor, before a shared_ptr
    // owns the object.
    void init() { list->push_back(D::bind(weak_from_this(), &Subscriber::onEvent)); }
    ~Subscriber() override
    {
        // The weak pointer has expired by now but still refers to the same control block, so this
        // delegate equals the one added in init.
        D mine = D::bind(weak_from_this(), &Subscriber::onEvent);
        std::erase_if(*list, [&](const D& d) { return d == mine; });
    }
};
} // namespace

TEST(Delegate, BoundThroughABaseWeakPointerAndRemovableFromTheDestructor)
{
    std::vector<rt::Delegate<void()>> list;
    auto a = std::make_shared<Subscriber>(), b = std::make_shared<Subscriber>();
    // The list must be set before init uses it. It is declared before both subscribers, so it also
    // outlives them and their destructors can still erase from it.
    a->list = b->list = &list;
    a->init();
    b->init();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0] == list[1]);
    for (auto& d : list)
        d();
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    EXPECT_TRUE(list[0] ==
                rt::Delegate<void()>::bind(std::static_pointer_cast<Base>(a), &Subscriber::onEvent));

    // Destroying a removes its own entry and leaves b's.
    a.reset();
    ASSERT_EQ(list.size(), 1u);
    list[0]();
    EXPECT_EQ(b->calls, 2);
}

TEST(Delegate, APointerThatOwnsNothingIsKnownByItsAddress)
{
    using D = rt::Delegate<void()>;
    Counter a, b;
    // These pointers have an address but no control block. By ownership alone the two would look
    // the same.
    std::shared_ptr<Counter> pa(std::shared_ptr<Counter>(), &a), pb(std::shared_ptr<Counter>(), &b);
    EXPECT_TRUE(D::bind(pa, &Counter::hit) == D::bind(pa, &Counter::hit));
    EXPECT_FALSE(D::bind(pa, &Counter::hit) == D::bind(pb, &Counter::hit));
}
