/*
 * Checks that FieldTable makes C++ fields, accessors and statics reachable by name, with the
 * access that their types allow. Machine's declareFields adds them to the class beside what
 * defineProperties registered by hand, and the entry made by hand wins. The fixture declares the
 * fields and resets the statics before each test. Reads and writes then go through getProperty,
 * setProperty, a numeric path or the class's staticProperties, and a refused write returns false
 * and leaves the value as it was.
 */
#include "runtime/FieldTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fieldtest
{
class Part : public rt::Object
{
    RT_CLASS(Part, rt::Object, "test.fields.Part")
    double size = 1;
};

// Unrelated to Part, so that a field of type Part has an owned object to refuse.
class OtherPart : public rt::Object
{
    RT_CLASS(OtherPart, rt::Object, "test.fields.OtherPart")
};

enum class Mode
{
    Off,
    On
};

class Machine : public rt::Object
{
    RT_CLASS(Machine, rt::Object, "test.fields.Machine")
    int32_t count = 0;
    double speed = 1.5;
    float ratio = 0.5f;
    uint32_t color = 0;
    bool on = false;
    std::string label = "m";
    Mode mode = Mode::On;
    const int32_t serial = 7;
    std::shared_ptr<Part> part;
    std::weak_ptr<Part> watched;
    Part* borrowed = nullptr;
    Part inner;
    std::vector<int32_t> history; // no script form: a name only
    // An ordinary writable field, so only the entry in defineProperties can make it read-only.
    int32_t guarded = 0;

    int32_t get_level() const { return level_; }
    // The setter returns the stored value, and accessor accepts that as well as a void one.
    // Negative levels are stored as 0.
    int32_t set_level(int32_t v) { return level_ = v < 0 ? 0 : v; }
    std::string get_name() const { return "machine"; }

    static inline int32_t made = 0;
    static constexpr double LIMIT = 9;
    static constexpr const char* KIND = "machine";
    static inline std::shared_ptr<Part> spare;

    static void defineProperties(rt::PropertyTable<Machine>& t)
    {
        // By hand: read-only whatever the field's own access is.
        t.number("guarded", &Machine::guarded, nullptr);
    }

    static void declareFields()
    {
        // The table is a local that ends with this function, while the entries stay with the
        // class.
        rt::FieldTable<Machine> t;
        t.field("count", &Machine::count);
        t.field("speed", &Machine::speed);
        t.field("ratio", &Machine::ratio);
        t.field("color", &Machine::color);
        t.field("on", &Machine::on);
        t.field("label", &Machine::label);
        t.field("mode", &Machine::mode);
        t.field("serial", &Machine::serial);
        t.field("part", &Machine::part);
        t.field("watched", &Machine::watched);
        t.field("borrowed", &Machine::borrowed);
        t.field("inner", &Machine::inner);
        t.field("history", &Machine::history);
        t.field("guarded", &Machine::guarded);
        t.accessor("level", &Machine::get_level, &Machine::set_level);
        t.accessor("name", &Machine::get_name, nullptr);
        t.staticField("made", &Machine::made);
        t.staticField("LIMIT", &Machine::LIMIT);
        t.staticField("KIND", &Machine::KIND);
        t.staticField("spare", &Machine::spare);
    }

private:
    int32_t level_ = 0;
};
} // namespace fieldtest

using fieldtest::Machine;
using fieldtest::Mode;
using fieldtest::Part;
using rt::PropertyValue;

namespace
{
class FieldTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test on the same class, so declaring a name again has to be accepted.
        Machine::declareFields();
        // Statics are shared by all tests, unlike m, which is new with each fixture object.
        Machine::made = 0;
        Machine::spare = nullptr;
    }
    Machine m;
    rt::Class cls = rt::classOf<Machine>();

    bool write(const char* name, const PropertyValue& v) { return rt::setProperty(m, name, v); }
    bool writeStatic(const char* name, const PropertyValue& v)
    {
        const rt::StaticProperty& p = cls->staticProperties.at(name);
        // A read-only static has an empty set function, which must be tested before the call.
        // Read-only and refused therefore both come back as false.
        return p.set && p.set(v);
    }
};
} // namespace

TEST_F(FieldTableTest, ScalarFieldsAndAccessorsAreReadAndWrittenByName)
{
    struct Case
    {
        const char* name;
        PropertyValue written;
        bool taken;
        // For a refused write this is the value the field started with.
        PropertyValue readBack;
    };
    // 4294967297 is 2^32 + 1 and wraps to 1 in an int32_t. 0xFF00FF00 is too large for an int32_t
    // but fits the uint32_t color. 0.25 is exact in a float, so ratio reads back equal.
    const Case cases[] = {
        {"count", PropertyValue::number(4.9), true, PropertyValue::number(4)}, // the double-to-Int rule
        {"count", PropertyValue::number(4294967297.0), true, PropertyValue::number(1)},
        {"count", PropertyValue::string("4"), false, PropertyValue::number(0)},
        {"speed", PropertyValue::number(-2.25), true, PropertyValue::number(-2.25)},
        {"ratio", PropertyValue::number(0.25), true, PropertyValue::number(0.25)},
        {"color", PropertyValue::number(0xFF00FF00), true, PropertyValue::number(0xFF00FF00)},
        {"on", PropertyValue::boolean(true), true, PropertyValue::boolean(true)},
        {"on", PropertyValue::number(1), false, PropertyValue::boolean(false)},
        {"label", PropertyValue::string("named"), true, PropertyValue::string("named")},
        {"label", PropertyValue(), false, PropertyValue::string("m")},
        // Enumerations and const fields read, never written.
        {"mode", PropertyValue::number(0), false, PropertyValue::number(1)},
        {"serial", PropertyValue::number(3), false, PropertyValue::number(7)},
        // Accessors run: the setter clamps; a getter alone is read-only.
        {"level", PropertyValue::number(-3), true, PropertyValue::number(0)},
        {"level", PropertyValue::number(5), true, PropertyValue::number(5)},
        {"name", PropertyValue::string("x"), false, PropertyValue::string("machine")},
        // A hand-written read-only property keeps the name.
        {"guarded", PropertyValue::number(3), false, PropertyValue::number(0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each case, so a refused write is compared with the initial value and
        // not with what an earlier case stored.
        Machine fresh;
        EXPECT_EQ(rt::setProperty(fresh, c.name, c.written), c.taken);
        EXPECT_EQ(rt::getProperty(fresh, c.name), c.readBack);
    }
    // Fields without a script form stay out; the numeric path reaches fields like properties.
    EXPECT_EQ(cls->findProperty("history"), nullptr);
    // Resolved on the fixture's own machine, so the result can be read directly from the field.
    rt::resolveNumericPath(m, "speed").write(8);
    EXPECT_EQ(m.speed, 8);
}

TEST_F(FieldTableTest, ObjectFieldsShareOnlyOwnedObjectsOfTheirClass)
{
    auto owned = std::make_shared<Part>();
    EXPECT_TRUE(write("part", PropertyValue::object(owned)));
    EXPECT_EQ(m.part, owned);
    // The value hands back the very object that was stored, not a copy.
    EXPECT_EQ(rt::getProperty(m, "part").asObject(), owned.get());
    // A borrowed object (a pooled one, say) has no owner to share; another class does not fit.
    Part pooled;
    EXPECT_FALSE(write("part", PropertyValue::object(&pooled)));
    EXPECT_FALSE(write("part", PropertyValue::object(std::make_shared<fieldtest::OtherPart>())));
    EXPECT_FALSE(write("part", PropertyValue::number(1)));
    // None of the three refused writes disturbed the part set before.
    EXPECT_EQ(m.part, owned);
    // Null fits an object field and clears it. This also drops the field's share in owned, which
    // the reset further down relies on.
    EXPECT_TRUE(write("part", PropertyValue()));
    EXPECT_EQ(m.part, nullptr);

    EXPECT_TRUE(write("watched", PropertyValue::object(owned)));
    EXPECT_EQ(rt::getProperty(m, "watched").asObject(), owned.get());
    // Neither m.part nor the weak field owns the part any more, so this destroys it and "watched"
    // then reads null.
    owned.reset();
    EXPECT_TRUE(rt::getProperty(m, "watched").isNull());

    // Plain pointers and objects held by value are read as borrowed and not replaced; the
    // inner object's own fields stay writable through a path.
    m.borrowed = &pooled;
    EXPECT_EQ(rt::getProperty(m, "borrowed").asObject(), &pooled);
    // Even an owned object of the right class is refused, because a plain pointer could not keep
    // it alive.
    EXPECT_FALSE(write("borrowed", PropertyValue::object(std::make_shared<Part>())));
    EXPECT_EQ(rt::getProperty(m, "inner").asObject(), &m.inner);
    EXPECT_FALSE(write("inner", PropertyValue()));
    // Part declares no properties itself, so size is added here before the path needs it. The
    // table is a temporary; the entry remains on the class.
    rt::FieldTable<Part>().field("size", &Part::size);
    // The path passes through inner without replacing it and writes to the Part inside m.
    rt::resolveNumericPath(m, "inner.size").write(3);
    EXPECT_EQ(m.inner.size, 3);
}

TEST_F(FieldTableTest, StaticFieldsAndConstants)
{
    EXPECT_TRUE(writeStatic("made", PropertyValue::number(12)));
    EXPECT_EQ(Machine::made, 12);
    EXPECT_EQ(cls->staticProperties.at("made").get(), PropertyValue::number(12));
    // Constants can be read like other statics, but a write is refused even when the kind fits.
    EXPECT_FALSE(writeStatic("LIMIT", PropertyValue::number(1)));
    EXPECT_EQ(cls->staticProperties.at("LIMIT").get(), PropertyValue::number(9));
    EXPECT_FALSE(writeStatic("KIND", PropertyValue::string("x")));
    EXPECT_EQ(cls->staticProperties.at("KIND").get(), PropertyValue::string("machine"));
    auto part = std::make_shared<Part>();
    EXPECT_TRUE(writeStatic("spare", PropertyValue::object(part)));
    // The static now shares the part and holds it after this test ends, until a later SetUp clears
    // it.
    EXPECT_EQ(Machine::spare, part);
}
