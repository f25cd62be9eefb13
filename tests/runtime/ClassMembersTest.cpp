/*
 * Checks that methods, static members and member names can be reached by name through an
 * rt::Class. The test classes list their members in defineProperties or defineStatics; the tests
 * look them up on the class value and call them with PropertyValue arguments, which are converted
 * or refused before the C++ member runs. Settings keeps its values in statics that outlive a test,
 * so the test that changes them puts them back at the end.
 */
#include "runtime/Class.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace membertest
{
class Counter : public rt::Object
{
    RT_CLASS(Counter, rt::Object, "test.members.Counter")
    int32_t count = 0;
    std::string label = "c";
    int32_t add(int32_t step, bool twice)
    {
        count += twice ? 2 * step : step;
        return count;
    }
    Counter* self() { return this; }
    std::string describe(const std::string& prefix) const { return prefix + label; }
    void reset() { count = 0; }
    static void defineProperties(rt::PropertyTable<Counter>& t)
    {
        t.number("count", &Counter::count, nullptr);
        t.method("add", &Counter::add);
        t.method("self", &Counter::self);
        t.method("describe", &Counter::describe);
        t.method("reset", &Counter::reset);
        // A lambda taking the object can stand in for a member function. Counter has no C++ method
        // called addOne, so the name exists only through this table.
        t.method("addOne", [](Counter& c) { return c.add(1, false); });
    }
};

class Tally : public Counter
{
    RT_CLASS(Tally, Counter, "test.members.Tally")
    void link(const std::shared_ptr<Counter>& other) { linked = other; }
    std::shared_ptr<Counter> linked;
    // Only the method Tally adds is listed; add, describe and the others are found through
    // Counter's table.
    static void defineProperties(rt::PropertyTable<Tally>& t) { t.method("link", &Tally::link); }
};

// A class of statics only, reached as a class value.
class Settings
{
    RT_STATIC_CLASS(Settings, "test.members.Settings")
    Settings() = delete;
    static inline double speed = 1;
    static inline int32_t level = 0;
    static inline bool paused = false;
    static inline std::shared_ptr<Counter> counter;
    static int32_t get_doubled() { return level * 2; }
    // Halves before converting, so writing 10 to "doubled" stores 5 in level.
    static void set_doubled(double v) { level = rt::toInt(v / 2); }
    static int32_t bump(int32_t by) { return level += by; }
    static void defineStatics(rt::StaticTable& t)
    {
        t.number("speed", &speed, &speed);
        t.number("level", &level, &level);
        t.number("doubled", &get_doubled, &set_doubled);
        t.number(
            "fixed", [] { return 7; }, nullptr);
        t.boolean("paused", &paused, &paused);
        t.object("counter", &counter);
        t.method("bump", &bump);
    }
};
} // namespace membertest

using membertest::Counter;
using membertest::Settings;
using membertest::Tally;

// Methods named in defineProperties are called by name with their arguments converted, found
// through the bases, and refuse arguments that do not fit, naming the method.
TEST(ClassMembers, MethodsAreCalledByName)
{
    auto tally = std::make_shared<Tally>();
    rt::Class cls = tally->getClass();
    const rt::Method* add = cls->findMethod("add");
    ASSERT_NE(add, nullptr);
    using P = rt::PropertyValue;
    // 3.9 is cut to the int32_t 3 and twice doubles it, so count goes from 0 to 6. The addOne call
    // below works on the same object and brings it to 7.
    EXPECT_EQ((*add)(*tally, {P::number(3.9), P::boolean(true)}), P::number(6));
    EXPECT_EQ((*cls->findMethod("addOne"))(*tally, {}), P::number(7));
    EXPECT_EQ((*cls->findMethod("describe"))(*tally, {P::string("my ")}), P::string("my c"));
    EXPECT_EQ((*cls->findMethod("self"))(*tally, {}).asObject(), tally.get());
    // A void method still returns a value, the null one.
    EXPECT_TRUE((*cls->findMethod("reset"))(*tally, {}).isNull());
    EXPECT_EQ(tally->count, 0);
    auto other = std::make_shared<Counter>();
    (*cls->findMethod("link"))(*tally, {P::object(other)});
    EXPECT_EQ(tally->linked, other);
    (*cls->findMethod("link"))(*tally, {P()});
    // Null is accepted for an object argument and arrives as an empty pointer, so it clears the
    // link.
    EXPECT_EQ(tally->linked, nullptr);
    // Lookup goes from a class to its bases, not down to the classes derived from it.
    EXPECT_EQ(rt::classOf<Counter>()->findMethod("link"), nullptr);

    struct Bad
    {
        std::vector<P> args;
        const char* message;
    };
    // The argument count must match exactly, and positions in the messages start at 1. Kinds are
    // not converted into each other: the number 1 is no Bool.
    const Bad bad[] = {
        {{P::number(1)}, "add takes 2 arguments, not 1"},
        {{P::boolean(true), P::boolean(true)}, "Argument 1 of add must be a number"},
        {{P::number(1), P::number(1)}, "Argument 2 of add must be a Bool"},
    };
    for (const Bad& b : bad)
    {
        try
        {
            (*add)(*tally, b.args);
            // Reached only if the call did not throw, which is the failure here.
            ADD_FAILURE() << b.message;
        }
        catch (const rt::Error& e)
        {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
    // An object of another class is refused.
    EXPECT_THROW((*cls->findMethod("link"))(*tally, {P::object(std::make_shared<rt::Object>())}), rt::Error);
}

TEST(ClassMembers, StaticMembersOfAStaticClass)
{
    rt::Class cls = rt::classOf<Settings>();
    EXPECT_TRUE(cls->staticOnly);
    EXPECT_EQ(cls->base, nullptr);
    // With no instances to make, the factory call gives null instead of throwing.
    EXPECT_EQ(rt::createInstance(cls), nullptr);
    EXPECT_EQ(cls->simpleName, "Settings");
    using P = rt::PropertyValue;
    Settings::level = 3;
    EXPECT_EQ(cls->staticProperties.at("level").get(), P::number(3));
    EXPECT_EQ(cls->staticProperties.at("doubled").get(), P::number(6));
    EXPECT_TRUE(cls->staticProperties.at("doubled").set(P::number(10)));
    EXPECT_EQ(Settings::level, 5);
    // 1e300 does not fit an int32_t. The expected value comes from rt::toInt, so the check is that
    // both use the same conversion.
    EXPECT_TRUE(cls->staticProperties.at("level").set(P::number(1e300)));
    EXPECT_EQ(Settings::level, rt::toInt(1e300));
    // A value of another kind makes set return false, where a fitting one returns true.
    EXPECT_FALSE(cls->staticProperties.at("paused").set(P::number(1)));
    EXPECT_TRUE(cls->staticProperties.at("paused").set(P::boolean(true)));
    EXPECT_TRUE(Settings::paused);
    // A property without a setter has an empty set function, so callers must test it before
    // calling.
    EXPECT_FALSE(cls->staticProperties.at("fixed").set);
    EXPECT_TRUE(cls->staticProperties.at("counter").get().isNull());
    Settings::counter = std::make_shared<Counter>();
    EXPECT_EQ(cls->staticProperties.at("counter").get().asObject(), Settings::counter.get());
    Settings::level = 1;
    // level was put to 1 just above, so adding 2 returns 3.
    EXPECT_EQ(cls->staticMethods.at("bump")({P::number(2)}), P::number(3));
    Settings::counter = nullptr;
    Settings::paused = false;
    Settings::level = 0;
}

// Declared names (a layer's generated list), properties and methods make a class's member list;
// an instance's list adds its bases', each name once.
TEST(ClassMembers, MemberNamesJoinDeclaredPropertiesAndBases)
{
    // The first list names instance members, the second static ones.
    rt::declareMembers("test.members.Counter", {"count", "label", "add", "get_total", "set_total"}, {"make"});
    rt::declareMembers("test.members.Tally", {"link", "linked", "add"}, {});
    // Tally's declared names come first in their declared order, then Counter's without "add",
    // which is already in the list. The registered names that nobody declared, addOne to self,
    // follow in alphabetical order.
    EXPECT_EQ(rt::instanceMemberNames(rt::classOf<Tally>()),
              (std::vector<std::string>{"link", "linked", "add", "count", "label", "get_total", "set_total",
                                        "addOne", "describe", "reset", "self"}));
    EXPECT_EQ(rt::staticMemberNames(rt::classOf<Counter>()), (std::vector<std::string>{"make"}));
    // Nothing was declared for Settings, so its list is the registered properties in alphabetical
    // order, then the methods.
    EXPECT_EQ(rt::staticMemberNames(rt::classOf<Settings>()),
              (std::vector<std::string>{"counter", "doubled", "fixed", "level", "paused", "speed", "bump"}));
    EXPECT_TRUE(rt::staticMemberNames(nullptr).empty());
}
