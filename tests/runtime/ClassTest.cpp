#include "runtime/Class.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testns
{
class Point : public rt::Object
{
    RT_CLASS(Point, rt::Object, "test.geom.Point")
    double x = 0, y = 0;
    Point() = default;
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
    Point scale{1, 1};
    Point* missing = nullptr;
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
    EXPECT_EQ(rt::findClass("test.Nothing"), nullptr);

    Sprite s;
    EXPECT_TRUE(rt::isInstance<Thing>(&s));
    EXPECT_TRUE(rt::isInstance<rt::Object>(&s));
    EXPECT_FALSE(rt::isInstance<Point>(&s));
    EXPECT_FALSE(rt::isInstance(nullptr, sprite));
}

TEST(Class, Factories)
{
    auto made = rt::createInstance(rt::classOf<Sprite>());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getClass(), rt::classOf<Sprite>());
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
    EXPECT_TRUE(rt::setProperty(s, "alpha", -3));
    EXPECT_EQ(rt::getProperty(s, "alpha").asNumber(), 0);
    EXPECT_TRUE(rt::setProperty(s, "frame", 7.9));
    EXPECT_EQ(s.frame, 7);
    EXPECT_FALSE(rt::setProperty(s, "label", 1)); // read-only
    EXPECT_FALSE(rt::setProperty(s, "nothing", 1));
    EXPECT_TRUE(rt::getProperty(s, "nothing").isNull());

    rt::PropertyTarget t = rt::resolveNumericPath(s, "scale.x");
    EXPECT_EQ(t.object, &s.scale);
    t.write(2.5);
    EXPECT_EQ(s.scale.x, 2.5);
    EXPECT_EQ(t.read(), 2.5);
}

TEST(Class, PathErrorsCarryTheirTexts)
{
    Sprite s;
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
    EXPECT_EQ(message("missing.x"), "The object does not have the property \"missing\" in \"missing.x\"");
    EXPECT_EQ(message("scale.z"), "The object does not have the property \"z\"");
    EXPECT_EQ(message("scale"), "The property \"scale\" is not numeric.");
    EXPECT_EQ(message("label"), "The property \"label\" is not numeric.");
    EXPECT_EQ(message("alpha"), "no error");
}
