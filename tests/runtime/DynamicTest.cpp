/*
 * Checks how rt::Dynamic parses and prints JSON, how asNumber, asInt, asBool and asText convert
 * its values, and how field reads one key. Values that do not fit give NaN, 0 or null here, not an
 * exception.
 */
#include "runtime/Dynamic.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Dynamic, KeepsKeyOrderAndKindsApart)
{
    rt::Dynamic d = rt::Dynamic::parse(R"({"z":1,"a":1.0,"m":"1","b":true,"n":null})");
    std::string keys;
    for (auto& [k, v] : d.items())
        keys += k;
    // The order of the source text; sorted keys would give "abmnz".
    EXPECT_EQ(keys, "zambn");
    EXPECT_TRUE(d["z"].is_number_integer());
    // 1.0 stays a float, which is why dump can print it as 1.0 again and not as 1.
    EXPECT_TRUE(d["a"].is_number_float());
    EXPECT_TRUE(d["m"].is_string());
    EXPECT_EQ(d.dump(), R"({"z":1,"a":1.0,"m":"1","b":true,"n":null})");
}

TEST(Dynamic, Conversions)
{
    using rt::Dynamic;
    EXPECT_DOUBLE_EQ(rt::asNumber(Dynamic(3)), 3);
    EXPECT_DOUBLE_EQ(rt::asNumber(Dynamic("2.5")), 2.5);
    EXPECT_DOUBLE_EQ(rt::asNumber(Dynamic(true)), 1);
    EXPECT_TRUE(std::isnan(rt::asNumber(Dynamic())));
    EXPECT_TRUE(std::isnan(rt::asNumber(Dynamic::object())));

    EXPECT_EQ(rt::asInt(Dynamic(3.5)), 3);
    EXPECT_EQ(rt::asInt(Dynamic("0x10")), 16);
    EXPECT_EQ(rt::asInt(Dynamic(" -7 ")), -7);
    EXPECT_EQ(rt::asInt(Dynamic("abc")), 0);
    EXPECT_EQ(rt::asInt(Dynamic()), 0);
    // 4294967298 is 2^32 + 2, and only the low 32 bits are kept, leaving 2.
    EXPECT_EQ(rt::asInt(Dynamic(int64_t(4294967298))), 2);

    EXPECT_FALSE(rt::asBool(Dynamic()));
    EXPECT_FALSE(rt::asBool(Dynamic(0)));
    EXPECT_FALSE(rt::asBool(Dynamic("")));
    EXPECT_TRUE(rt::asBool(Dynamic("false"))); // any non-empty text
    EXPECT_TRUE(rt::asBool(Dynamic::array()));

    EXPECT_EQ(rt::asText(Dynamic("x")), "x");
    // A whole float loses its ".0" as text, unlike in dump.
    EXPECT_EQ(rt::asText(Dynamic(2.0)), "2");
    EXPECT_EQ(rt::asText(Dynamic(0.1)), "0.1");
    EXPECT_EQ(rt::asText(Dynamic(-5)), "-5");
    EXPECT_EQ(rt::asText(Dynamic()), "null");
    EXPECT_EQ(rt::asText(Dynamic(false)), "false");
    EXPECT_EQ(rt::asText(Dynamic::parse(R"({"a":[1,"b"]})")), R"({"a":[1,"b"]})");
}

TEST(Dynamic, FieldNeverInserts)
{
    const rt::Dynamic d = rt::Dynamic::parse(R"({"a":1})");
    EXPECT_EQ(rt::field(d, "a"), 1);
    EXPECT_TRUE(rt::field(d, "missing").is_null());
    // A value that is not an object has no fields and reads as null.
    EXPECT_TRUE(rt::field(rt::Dynamic(5), "a").is_null());
    // The lookup of "missing" added no key.
    EXPECT_EQ(d.size(), 1u);
}
