#include "pxl/tweens/misc/VarTween.h"

#include "../TweenFixture.h"
#include "pxl/math/PxPoint.h"
#include "runtime/Error.h"

#include <functional>

using namespace pxl;

namespace
{

// An object with a plain number, a number behind a setter, a nested point and an empty reference.
class Target : public rt::Object
{
    RT_CLASS(Target, rt::Object, "tests.tweens.Target")

public:
    double x = 0;
    std::vector<double> alphaWrites;
    std::shared_ptr<PxPoint> scale = std::make_shared<PxPoint>(1, 1);
    std::shared_ptr<PxPoint> nothing;
    // Handed out shared, and counted.
    std::shared_ptr<PxPoint> shared = std::make_shared<PxPoint>(1, 1);
    int sharedLookups = 0;

    double get_alpha() const { return alpha_; }
    std::function<void()> onAlpha;
    void set_alpha(double value)
    {
        alpha_ = value;
        alphaWrites.push_back(value);
        if (onAlpha)
            onAlpha();
    }

    static void defineProperties(rt::PropertyTable<Target>& table)
    {
        table.number("x", &Target::x, &Target::x);
        table.number("alpha", &Target::get_alpha, &Target::set_alpha);
        table.object("scale", [](Target& t) { return t.scale.get(); });
        table.object("nothing", [](Target& t) { return t.nothing.get(); });
        table.object("shared",
                     [](Target& t)
                     {
                         ++t.sharedLookups;
                         return t.shared;
                     });
        table.number(
            "broken", [](Target&) { return std::nan(""); }, nullptr);
    }

private:
    double alpha_ = 1;
};

// Lends a point it took from the pool, and can swap it for another, as pooled holders do.
class Swapper : public rt::Object
{
    RT_CLASS(Swapper, rt::Object, "tests.tweens.Swapper")

public:
    double x = 0;
    PxPoint* point = PxPoint::get(0, 0);
    ~Swapper() override { point->put(); }
    void swap()
    {
        PxPoint* next = PxPoint::get(0, 0);
        point->put();
        point = next;
    }

    static void defineProperties(rt::PropertyTable<Swapper>& table)
    {
        table.number("x", &Swapper::x, &Swapper::x);
        table.object("point", [](Swapper& s) { return s.point; });
    }
};

using VarTweenTest = TweenFixture;

TEST_F(VarTweenTest, MovesPropertiesThroughSettersAndPaths)
{
    auto target = std::make_shared<Target>();
    target->x = 10;
    auto tween = manager->tween(target, {{"x", 20}, {"alpha", 0}, {"scale.x", 3}}, 1);
    manager->update(0.5);
    EXPECT_EQ(target->x, 15);
    EXPECT_EQ(target->get_alpha(), 0.5);
    EXPECT_EQ(target->scale->get_x(), 2);
    manager->update(0.5);
    EXPECT_EQ(target->x, 20);
    EXPECT_EQ(target->alphaWrites, (std::vector<double>{0.5, 0}));
    EXPECT_EQ(target->scale->get_x(), 3);
}

TEST_F(VarTweenTest, StartValuesAreReadWhenTheDelayIsOver)
{
    auto target = std::make_shared<Target>();
    TweenOptions options;
    options.startDelay = 0.5;
    auto tween = manager->tween(target, {{"x", 100}}, 1, options);
    manager->update(0.25);
    target->x = 50;        // changed during the delay
    manager->update(0.25); // crosses the delay: writes nothing yet
    EXPECT_EQ(target->x, 50);
    manager->update(0.5);
    EXPECT_EQ(target->x, 75);
}

TEST_F(VarTweenTest, BackwardAndRestartedRunsUseTheFirstStartValues)
{
    auto target = std::make_shared<Target>();
    TweenOptions options;
    options.type = PxTween::PINGPONG;
    manager->tween(target, {{"x", 10}}, 1, options);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i)
    {
        manager->update(0.5);
        xs.push_back(target->x);
        target->x = 1000; // overwritten: the start value was read once
    }
    EXPECT_EQ(xs, (std::vector<double>{5, 10, 5, 0}));
}

TEST_F(VarTweenTest, BadPathsAndValuesRaiseTheirErrors)
{
    struct Case
    {
        rt::Dynamic values;
        const char* message;
    };
    const Case cases[] = {
        {rt::Dynamic::array({1, 2}),
         "Unsupported properties container - use an object containing key/value pairs."},
        {{{"size.x", 1}}, "The object does not have the property \"size\" in \"size.x\""},
        {{{"nothing.x", 1}}, "The object does not have the property \"nothing\" in \"nothing.x\""},
        {{{"scale.z", 1}}, "The object does not have the property \"z\""},
        {{{"broken", 1}}, "The property \"broken\" is not numeric."},
    };
    auto target = std::make_shared<Target>();
    for (const Case& c : cases)
    {
        manager->tween(target, c.values, 1);
        try
        {
            manager->update(0.1);
            ADD_FAILURE() << "no error for " << c.message;
        }
        catch (const rt::Error& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
        manager->clear();
    }

    // Without an object the first name already fails.
    manager->tween(nullptr, {{"x", 1}}, 1);
    EXPECT_THROW(manager->update(0.1), rt::Error);
}

TEST_F(VarTweenTest, EmptyRecordWritesNothing)
{
    auto target = std::make_shared<Target>();
    auto tween = manager->tween(target, rt::Dynamic::object(), 1);
    manager->update(0.5);
    manager->update(0.5);
    EXPECT_TRUE(target->alphaWrites.empty());
    EXPECT_TRUE(manager->get_tweens().empty());
}

TEST_F(VarTweenTest, ObjectGoneOrTweenDestroyedWritesNothing)
{
    auto target = std::make_shared<Target>();
    std::weak_ptr<Target> watch = target;
    auto tween = manager->tween(target, {{"alpha", 0}}, 1, logged("t"));
    manager->update(0.5);
    // The tween does not keep its object alive; it runs to its end and still completes.
    target.reset();
    EXPECT_TRUE(watch.expired());
    manager->update(0.5);
    EXPECT_EQ(calls.back(), "t.complete");

    // A callback that cancels the tween ends the step before any write.
    auto other = std::make_shared<Target>();
    TweenOptions options;
    options.onUpdate = [](PxTween* t) { t->cancel(); };
    manager->tween(other, {{"alpha", 0}}, 1, options);
    manager->update(0.5);
    EXPECT_TRUE(other->alphaWrites.empty());
    EXPECT_TRUE(manager->get_tweens().empty());

    // A setter that cancels it ends the step after that write.
    auto third = std::make_shared<Target>();
    auto cancelled = manager->tween(third, {{"alpha", 0}, {"scale.x", 3}, {"x", 10}}, 1);
    third->onAlpha = [&cancelled] { cancelled->cancel(); };
    manager->update(0.5);
    EXPECT_EQ(third->alphaWrites, (std::vector<double>{0.5}));
    EXPECT_EQ(third->scale->get_x(), 1);
    EXPECT_EQ(third->x, 0);
    EXPECT_TRUE(manager->get_tweens().empty());
}

// The path is resolved once, when the start values are read: the object it led to then is the one
// written to the end, though the path now leads elsewhere or nowhere.
TEST_F(VarTweenTest, PathIsResolvedOnceWhenTheStartValuesAreRead)
{
    auto target = std::make_shared<Target>();
    manager->tween(target, {{"shared.x", 5}, {"x", 10}}, 1);
    manager->update(0.5);
    const int lookups = target->sharedLookups;
    EXPECT_GE(lookups, 1);
    const std::weak_ptr<PxPoint> first = target->shared;
    target->shared = std::make_shared<PxPoint>(7, 7);
    manager->update(0.25);
    ASSERT_FALSE(first.expired()); // held by the record, as the tween's object is not
    EXPECT_EQ(first.lock()->get_x(), 4);
    EXPECT_EQ(target->shared->get_x(), 7);
    target->shared = nullptr;
    EXPECT_NO_THROW(manager->update(0.25));
    EXPECT_EQ(target->sharedLookups, lookups);
    EXPECT_EQ(target->x, 10);
}

} // namespace

namespace
{
// A point the object lends is written only while the object still lends it. Once it swaps the
// point (the old one back to the pool, where someone else takes it) the record writes nothing: the
// old point keeps its new owner's value, and the new point is not followed, as its start value
// was never read. The object's other properties move on to the end.
TEST_F(VarTweenTest, APointLetGoMidTweenIsNoLongerWritten)
{
    auto target = std::make_shared<Swapper>();
    manager->tween(target, {{"point.x", 10}, {"x", 10}}, 1);
    manager->update(0.5);
    PxPoint* old = target->point;
    EXPECT_EQ(old->get_x(), 5);

    target->swap();
    PxPoint* taken = PxPoint::get(7, 7);
    ASSERT_EQ(taken, old);
    manager->update(0.25);
    manager->update(0.25);
    EXPECT_EQ(taken->get_x(), 7);
    EXPECT_EQ(target->point->get_x(), 0);
    EXPECT_EQ(target->x, 10);
    taken->put();
}
} // namespace
