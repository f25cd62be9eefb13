/*
 * Exercises the class registry and access to properties by name: names and bases, factories,
 * registration order, refused values, dotted paths and the lifetime of what a path resolves to.
 * The small classes in testns register their properties in defineProperties; the tests read and
 * write them with getProperty and setProperty, or through a PropertyTarget from resolvePath or
 * resolveNumericPath. A target resolved from a shared pointer keeps its objects alive, while one
 * that passes through a plain pointer can lapse. Registration outlasts a single test, so the
 * checks on order and on duplicate names use classes of their own.
 */
#include "runtime/Class.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace testns
{
class Point : public rt::Object
{
    RT_CLASS(Point, rt::Object, "test.geom.Point")
    double x = 0, y = 0;
    Point() = default;
    // The createAtXY factory needs a constructor taking two numbers. Sprite has none, and its
    // createAtXY is empty.
    Point(double x_, double y_) : x(x_), y(y_) {}
    static void defineProperties(rt::PropertyTable<Point>& t)
    {
        t.number("x", &Point::x, &Point::x);
        t.number("y", &Point::y, &Point::y);
    }
};

class Thing : public rt::Object
{
    RT_CLASS(Thing, rt::Object, "test.Thing")
    double get_alpha() const { return alpha_; }
    void set_alpha(double v) { alpha_ = v < 0 ? 0 : v; } // setters may adjust what they store
    // Held by value, so a path such as "scale.x" writes straight into this object.
    Point scale{1, 1};
    // Null at first, so a path through it fails until a test points it at a Point.
    Point* missing = nullptr;
    // Registered as a number but holding NaN, which resolveNumericPath refuses as not numeric.
    double label = std::nan("");
    static void defineProperties(rt::PropertyTable<Thing>& t)
    {
        t.number("alpha", &Thing::get_alpha, &Thing::set_alpha);
        t.object("scale", [](Thing& s) { return &s.scale; });
        t.object("missing", [](Thing& s) { return s.missing; });
        t.number("label", &Thing::label, nullptr);
    }

protected:
    double alpha_ = 1;
};

class Sprite : public Thing
{
    RT_CLASS(Sprite, Thing, "test.Sprite")
    int frame = 0;
    static void defineProperties(rt::PropertyTable<Sprite>& t)
    {
        t.number("frame", &Sprite::frame, &Sprite::frame);
    }
};

class Abstract : public rt::Object
{
    RT_CLASS(Abstract, rt::Object, "test.Abstract")
    virtual void f() = 0;
};
} // namespace testns

using namespace testns;

TEST(Class, NamesBasesAndSubclassTests)
{
    rt::Class sprite = rt::classOf<Sprite>();
    EXPECT_EQ(sprite->fullName, "test.Sprite");
    EXPECT_EQ(rt::classOf<Point>()->simpleName, "Point");
    EXPECT_EQ(sprite->base, rt::classOf<Thing>());
    EXPECT_TRUE(sprite->isSubclassOf(rt::classOf<Thing>()));
    EXPECT_FALSE(rt::classOf<Thing>()->isSubclassOf(sprite));
    EXPECT_EQ(rt::findClass("test.Sprite"), sprite);
    // An unknown name gives null, not an error.
    EXPECT_EQ(rt::findClass("test.Nothing"), nullptr);

    Sprite s;
    EXPECT_TRUE(rt::isInstance<Thing>(&s));
    EXPECT_TRUE(rt::isInstance<rt::Object>(&s));
    EXPECT_FALSE(rt::isInstance<Point>(&s));
    // A null pointer is an instance of no class.
    EXPECT_FALSE(rt::isInstance(nullptr, sprite));
}

TEST(Class, Factories)
{
    auto made = rt::createInstance(rt::classOf<Sprite>());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getClass(), rt::classOf<Sprite>());
    // The factory returns a pointer to the base type, so the cast is needed to read y. A
    // default-constructed Point would have y at 0, so 4 shows that the arguments arrived.
    auto p = std::dynamic_pointer_cast<Point>(rt::classOf<Point>()->createAtXY(3, 4));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->y, 4);
    EXPECT_FALSE(rt::classOf<Sprite>()->createAtXY);
    EXPECT_FALSE(rt::classOf<Abstract>()->create);
    EXPECT_EQ(rt::createInstance(rt::classOf<Abstract>()), nullptr);
}

TEST(Class, PropertiesGoThroughGettersSettersAndBases)
{
    Sprite s;
    // The write counts as taken although the setter changes the value: -3 is stored as 0.
    EXPECT_TRUE(rt::setProperty(s, "alpha", -3));
    EXPECT_EQ(rt::getProperty(s, "alpha").asNumber(), 0);
    // An int property drops the fraction, so 7.9 becomes 7.
    EXPECT_TRUE(rt::setProperty(s, "frame", 7.9));
    EXPECT_EQ(s.frame, 7);
    EXPECT_FALSE(rt::setProperty(s, "label", 1)); // read-only
    EXPECT_FALSE(rt::setProperty(s, "nothing", 1));
    EXPECT_TRUE(rt::getProperty(s, "nothing").isNull());

    rt::PropertyTarget t = rt::resolveNumericPath(s, "scale.x");
    // The target holds the object that owns the last name in the path, not the root the path began
    // at.
    EXPECT_EQ(t.object, &s.scale);
    t.write(2.5);
    EXPECT_EQ(s.scale.x, 2.5);
    EXPECT_EQ(t.read(), 2.5);
}

// An object a path reaches through a plain pointer is lent: each read and write first asks its
// holder again, and while the holder hands out another object (or none) the target reads null and
// writes nothing. The property found when the path was resolved is the one setProperty finds.
TEST(Class, ATargetThroughALentObjectLapsesWhileItsHolderHandsOutAnother)
{
    Point first(1, 1), second(2, 2);
    Sprite s, byName;
    s.missing = &first;
    rt::PropertyTarget t = rt::resolveNumericPath(s, "missing.x");
    t.write(5);
    EXPECT_FALSE(t.lapsed());
    EXPECT_EQ(first.x, 5);
    // Two ways for the holder to let go of first: it hands out another Point, then none at all.
    for (Point* now : {&second, static_cast<Point*>(nullptr)})
    {
        s.missing = now;
        EXPECT_TRUE(t.lapsed());
        t.write(6);
        // A lapsed target reads null, which as a number is NaN. A write is dropped silently, while
        // set reports the refusal by returning false.
        EXPECT_TRUE(std::isnan(t.read()));
        EXPECT_FALSE(t.set(rt::PropertyValue::number(6)));
    }
    // Neither the old object nor its replacement received the 6.
    EXPECT_EQ(first.x, 5);
    EXPECT_EQ(second.x, 2);
    s.missing = &first; // lent again
    // Lapsing is not final. The holder is asked again on each write, so the same target works once
    // first is back.
    t.write(7);
    EXPECT_EQ(first.x, 7);

    // Writing through a target and through setProperty must run the same setter, so both objects
    // end with -3 clamped to 0.
    rt::resolveNumericPath(s, "alpha").write(-3);
    rt::setProperty(byName, "alpha", -3);
    EXPECT_EQ(s.get_alpha(), byName.get_alpha());
    EXPECT_TRUE(rt::resolveNumericPath(s, "frame").set(rt::PropertyValue::number(4.5)));
    EXPECT_EQ(s.frame, 4);
}

TEST(Class, PathErrorsCarryTheirTexts)
{
    Sprite s;
    // Returns the error text for a path, or "no error" if it resolves, so each case below fits on
    // one line.
    auto message = [&](const char* path)
    {
        try
        {
            rt::resolveNumericPath(s, path);
        }
        catch (const rt::Error& e)
        {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("offset.x"), "The object does not have the property \"offset\" in \"offset.x\"");
    // A step in the middle that holds null gives the same text as one that does not exist, and
    // both quote the whole path. A missing last name, as in "scale.z", is reported without the
    // path.
    EXPECT_EQ(message("missing.x"), "The object does not have the property \"missing\" in \"missing.x\"");
    EXPECT_EQ(message("scale.z"), "The object does not have the property \"z\"");
    EXPECT_EQ(message("scale"), "The property \"scale\" is not numeric.");
    // The property exists and is a double, but its NaN value makes it count as not numeric.
    EXPECT_EQ(message("label"), "The property \"label\" is not numeric.");
    EXPECT_EQ(message("alpha"), "no error");
}

namespace testns
{
template <typename T> class Box : public rt::Object
{
    // The type argument becomes part of the registered name, which keeps the instances of one
    // template from clashing.
    RT_TEMPLATE_CLASS(Box, rt::Object, "test.Box", T)
};
// Not an rt::Object and without a registered name, yet Box<Plain> must still get a readable one.
struct Plain
{
};
// A plain class derived from a template instance is named by its own name alone.
class PointBox : public Box<Point>
{
    RT_CLASS(PointBox, Box<Point>, "test.PointBox")
};

class Named : public rt::Object
{
    // Declaring the duplicate name has no effect by itself; the clash comes when classOf<Named>()
    // registers the class. Only the test for that error may do so.
    RT_CLASS(Named, rt::Object, "test.Thing") // taken by Thing
};

class Made : public rt::Object
{
    RT_CLASS(Made, rt::Object, "test.Made")
    std::vector<std::string> steps{"constructor"};
    // Adds to the list the constructor started, so steps shows both that the factory calls init
    // and that it does so after construction.
    void init() { steps.push_back("init"); }
};

// Two classes only the order test registers, so no other test has registered them first.
class FirstInOrder : public rt::Object
{
    RT_CLASS(FirstInOrder, rt::Object, "test.FirstInOrder")
};
class SecondInOrder : public rt::Object
{
    RT_CLASS(SecondInOrder, rt::Object, "test.SecondInOrder")
};

// A record with a property of every kind, and a child it shares.
class Record : public rt::Object
{
    RT_CLASS(Record, rt::Object, "test.Record")
    bool visible = true;
    std::string text = "a";
    double value = 1;
    std::shared_ptr<Point> offset = std::make_shared<Point>(1, 2);
    std::string get_name() const { return "record"; }
    static void defineProperties(rt::PropertyTable<Record>& t)
    {
        t.boolean("visible", &Record::visible, &Record::visible);
        // The added "!" tells a write that went through this setter from one stored directly in
        // the field.
        t.string("text", &Record::text, [](Record& r, const std::string& v) { r.text = v + "!"; });
        t.string("name", &Record::get_name, nullptr);
        t.number("value", &Record::value, &Record::value);
        t.object("offset", &Record::offset);
    }
};
} // namespace testns

TEST(Class, TemplateInstancesHaveNamesOfTheirOwn)
{
    struct Case
    {
        rt::Class cls;
        std::string fullName, simpleName;
    };
    const Case cases[] = {
        {rt::classOf<Box<Point>>(), "test.Box<Point>", "Box<Point>"},
        {rt::classOf<Box<Thing>>(), "test.Box<Thing>", "Box<Thing>"},
        {rt::classOf<Box<Box<Point>>>(), "test.Box<Box<Point>>", "Box<Box<Point>>"},
        {rt::classOf<Box<int>>(), "test.Box<int>", "Box<int>"},
        {rt::classOf<Box<Plain>>(), "test.Box<Plain>", "Box<Plain>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(c.cls->fullName, c.fullName);
        EXPECT_EQ(c.cls->simpleName, c.simpleName);
        EXPECT_EQ(rt::findClass(c.fullName), c.cls);
        EXPECT_EQ(c.cls->base, rt::classOf<rt::Object>());
    }
    // The bare template name belongs to no class; only its instances are registered.
    EXPECT_EQ(rt::findClass("test.Box"), nullptr);
    // A plain class derived from an instance is named by its own name alone.
    EXPECT_EQ(rt::classOf<PointBox>()->fullName, "test.PointBox");
    EXPECT_EQ(rt::classOf<PointBox>()->base, rt::classOf<Box<Point>>());
}

TEST(Class, ANameTakenByAnotherClassIsAnError)
{
    // Registers Thing first, so that Named is the one refused whichever tests ran before.
    rt::classOf<Thing>();
    try
    {
        rt::classOf<Named>();
        FAIL() << "registered twice";
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Two classes are registered as \"test.Thing\"");
    }
    // The failed registration leaves the name with its first owner.
    EXPECT_EQ(rt::findClass("test.Thing"), rt::classOf<Thing>());
}

TEST(Class, RegisteredClassesKeepTheirOrderAndFactoriesRunInit)
{
    rt::registerClasses();
    rt::registerClass<FirstInOrder>();
    rt::registerClass<SecondInOrder>();
    rt::registerClass<Made>();
    auto all = rt::registeredClasses();
    // Gives the position in the list, or the list's size when the class is not there.
    auto at = [&](rt::Class c) { return std::find(all.begin(), all.end(), c) - all.begin(); };
    // Proves that SecondInOrder was found. The two comparisons below place the other classes
    // before it, so they must be in the list too.
    ASSERT_LT(at(rt::classOf<SecondInOrder>()), static_cast<long>(all.size()));
    EXPECT_LT(at(rt::classOf<rt::Object>()), at(rt::classOf<FirstInOrder>()));
    EXPECT_LT(at(rt::classOf<FirstInOrder>()), at(rt::classOf<SecondInOrder>()));
    for (rt::Class c : all)
        EXPECT_EQ(rt::findClass(c->fullName), c) << c->fullName;

    auto made = std::dynamic_pointer_cast<Made>(rt::createInstance(rt::classOf<Made>()));
    ASSERT_TRUE(made);
    // A factory that skipped init would leave only "constructor" here.
    EXPECT_EQ(made->steps, (std::vector<std::string>{"constructor", "init"}));
}

TEST(Class, BoolAndStringProperties)
{
    Record r;
    EXPECT_EQ(rt::getProperty(r, "visible"), rt::PropertyValue::boolean(true));
    EXPECT_EQ(rt::getProperty(r, "text"), rt::PropertyValue::string("a"));
    EXPECT_EQ(rt::getProperty(r, "visible").kind(), rt::PropertyValue::Kind::Bool);
    // Text is not parsed as a number on this path; it reads as NaN.
    EXPECT_TRUE(std::isnan(rt::getProperty(r, "text").asNumber()));

    EXPECT_TRUE(rt::setProperty(r, "visible", rt::PropertyValue::boolean(false)));
    EXPECT_FALSE(r.visible);
    EXPECT_TRUE(rt::setProperty(r, "text", rt::PropertyValue::string("b")));
    EXPECT_EQ(r.text, "b!");
    // A value of another kind is refused and changes nothing.
    EXPECT_FALSE(rt::setProperty(r, "visible", 1));
    EXPECT_FALSE(rt::setProperty(r, "text", rt::PropertyValue::boolean(true)));
    EXPECT_FALSE(rt::setProperty(r, "value", rt::PropertyValue::string("2")));
    // Null does not fit a number property either, so it cannot be used to reset one.
    EXPECT_FALSE(rt::setProperty(r, "value", rt::PropertyValue()));
    EXPECT_FALSE(rt::setProperty(r, "name", rt::PropertyValue::string("x"))); // read-only
    EXPECT_FALSE(r.visible);
    EXPECT_EQ(r.text, "b!");
    EXPECT_EQ(r.value, 1);

    rt::PropertyTarget t = rt::resolvePath(r, "name");
    EXPECT_EQ(t.get().asString(), "record");
    // resolvePath accepts a property of another kind. get returns its value, while read has no
    // number to give and returns NaN. resolveNumericPath throws for such a property instead.
    EXPECT_TRUE(std::isnan(t.read()));
    EXPECT_EQ(rt::resolvePath(r, "offset.y").read(), 2);
    EXPECT_TRUE(rt::resolvePath(r, "offset").get().isObject());
    EXPECT_THROW(rt::resolvePath(r, "nothing"), rt::Error);
    EXPECT_THROW(rt::resolveNumericPath(r, "text"), rt::Error);
}

TEST(Class, ATargetResolvedFromASharedRootKeepsItAlive)
{
    auto record = std::make_shared<Record>();
    // Weak pointers show when the record and its Point are destroyed without keeping them alive.
    std::weak_ptr<Record> rootWatch = record;
    std::weak_ptr<Point> holderWatch = record->offset;
    rt::PropertyTarget t = rt::resolveNumericPath(record, "offset.x");
    EXPECT_EQ(t.object, record->offset.get());

    // The root lets go of the holder, then the caller lets go of the root.
    record->offset = nullptr;
    // The caller's last pointer to the record goes here, and the record has already dropped the
    // Point, so the target alone now holds both.
    record.reset();
    EXPECT_FALSE(rootWatch.expired());
    EXPECT_FALSE(holderWatch.expired());
    t.write(7);
    EXPECT_EQ(t.read(), 7);

    // The locked pointer is a temporary, so the target must take a share of its own in the record.
    rt::PropertyTarget flag = rt::resolvePath(rootWatch.lock(), "visible");
    // Assigning an empty target releases what the old one held. The Point had no other owner and
    // is destroyed, while the record lives on through flag.
    t = {};
    EXPECT_FALSE(rootWatch.expired()); // still held by the second target
    EXPECT_TRUE(holderWatch.expired());
    EXPECT_TRUE(flag.set(rt::PropertyValue::boolean(false)));
    flag = {};
    EXPECT_TRUE(rootWatch.expired());

    try
    {
        // An empty target throws when read; it does not give NaN as a lapsed one does.
        flag.read();
        FAIL();
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "The property target has no object");
    }
    // A null root is refused when the path is resolved, before there is a target to use.
    EXPECT_THROW(rt::resolveNumericPath(std::shared_ptr<rt::Object>(), "x"), rt::Error);
}
