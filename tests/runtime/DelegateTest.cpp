#include "runtime/Delegate.h"

#include <gtest/gtest.h>

namespace
{
struct Counter
{
    int hits = 0;
    void hit() { ++hits; }
    void other() {}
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
    EXPECT_FALSE(first == D([](int x) { return x * 2; }));
    EXPECT_FALSE(first == D());
    EXPECT_EQ(second(4), 8);
    int (*none)(int) = nullptr;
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
    EXPECT_TRUE(d == D::bind(obj.get(), &Counter::add));
    EXPECT_EQ(d(3), 3);
    std::weak_ptr<Counter> watch = obj;
    obj.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(d(3), 0); // gone: does nothing
}
