#include "displaykit/net/SlotCodec.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using displaykit::SlotCodec;
using rt::Dynamic;

namespace
{
Dynamic record(std::initializer_list<std::pair<const char*, Dynamic>> fields)
{
    Dynamic object = Dynamic::object();
    for (const auto& [key, value] : fields)
        object[key] = value;
    return object;
}

Dynamic nested(int depth)
{
    Dynamic value = Dynamic::array();
    for (int i = 0; i < depth; ++i)
        value = Dynamic::array({value});
    return value;
}
} // namespace

TEST(SlotCodec, WritesTheExactSlotText)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        Dynamic value;
        std::string text;
    };
    const Case cases[] = {
        {record({{"volume", 0.5}, {"mute", false}}), "oy6:volumed0.5y4:mutefg"},
        {record({{"init", "   "}}), "oy4:inity9:%20%20%20g"},
        {record({{"a", "a"}}), "oy1:aR0g"},
        {1.0, "i1"},
        {0.25, "d0.25"},
        {-1.0, "i-1"},
        {255.0, "i255"},
        {256.0, "d256"},
        {1.0000000000000009, "d1"}, // rounded by "%.15g"; reads back as the integer 1
        {-2.0, "d-2"},
        {0, "z"},
        {-0.0, "z"},
        {42, "i42"},
        {-7, "i-7"},
        {1e20, "d1e+20"},
        {1e-5, "d1e-05"},
        {std::numeric_limits<double>::quiet_NaN(), "k"},
        {inf, "p"},
        {-inf, "m"},
        {true, "t"},
        {nullptr, "n"},
        {int64_t{5000000000}, "d5000000000"},
        {uint64_t{4000000000}, "d4000000000"},
        {"\xC3\xA9~ A!'()*-._", "y21:%C3%A9%7E%20A!'()*-._"},
        {Dynamic::array({nullptr, nullptr, nullptr, 1, nullptr, "x", "x"}), "au3i1ny1:xR0h"},
        {record({{"user", record({{"name", "a"}})}, {"packets", Dynamic::array()}}),
         "oy4:useroy4:namey1:agy7:packetsahg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotCodec::encode(c.value), c.text) << c.value.dump();
}

TEST(SlotCodec, ReadsBackWhatItWrites)
{
    Dynamic value =
        record({{"guid", "0A1B"},
                {"init", "   "},
                {"seenTut", true},
                {"volume", 0.7},
                {"jwt", "eyJ0eXAi.eyJ1c2VyIjoxfQ.c2ln"},
                {"user", record({{"name", "\xE2\x98\x83 snow"}, {"id", 12}, {"tags", {"a", nullptr, "a"}}})},
                {"big", -123456789},
                {"tiny", 1.5e-300}});
    EXPECT_EQ(SlotCodec::decode(SlotCodec::encode(value)), value);

    // Whole floats from -1 to 255 come back as integers.
    const Dynamic whole = SlotCodec::decode(SlotCodec::encode(record({{"v", 1.0}, {"w", 1000.0}})));
    EXPECT_TRUE(whole["v"].is_number_integer());
    EXPECT_TRUE(whole["w"].is_number_float());
    EXPECT_TRUE(std::isnan(SlotCodec::decode("k").get<double>()));
    EXPECT_EQ(SlotCodec::decode(SlotCodec::encode(1.0000000000000009)), Dynamic(1));
    EXPECT_TRUE(SlotCodec::decode(SlotCodec::encode(1.0000000000000009)).is_number_integer());
}

TEST(SlotCodec, ReaderAcceptsTheFormsOfTheFormat)
{
    EXPECT_EQ(SlotCodec::decode("y6:a+b%2c"), "a b,");
    EXPECT_EQ(SlotCodec::decode("oy1:ai3gTRAILING"), record({{"a", 3}}));
    EXPECT_EQ(SlotCodec::decode("by1:kzh"), record({{"k", 0}}));
    EXPECT_TRUE(SlotCodec::decode("d1").is_number_integer());
    EXPECT_EQ(SlotCodec::decode("d-2.5E+2").get<double>(), -250);
    EXPECT_EQ(SlotCodec::decode("i-2147483648"), INT32_MIN);
    EXPECT_EQ(SlotCodec::decode("au2h"), Dynamic::array({nullptr, nullptr}));
    // A repeated field name keeps its place and takes the later value.
    EXPECT_EQ(SlotCodec::decode("oy1:ai1y1:bi2R0i3g").dump(), R"({"a":3,"b":2})");
    // Bytes that are not UTF-8 become replacement characters.
    EXPECT_EQ(SlotCodec::decode("y8:a%FFb%C3"), "a\xEF\xBF\xBD"
                                                "b\xEF\xBF\xBD");
}

TEST(SlotCodec, ReaderRejectsDamagedText)
{
    const std::string hugeLength = "y99999999999:abc";
    const char* const cases[] = {
        "",                 // nothing
        "o",                // truncated object
        "oy6:volumed0.5y4", // truncated field name
        "oy6:vol",          // string runs past the end
        "x",                // unknown letter
        "u3",               // null run outside an array
        "i",                // no digits
        "i2147483648",      // beyond 32 bits
        "i-",               // sign only
        "d",                // no number
        "d.",               // not a number
        "R0",               // reference before any string
        "ay1:aR1h",         // reference past the strings read
        "oi1i2g",           // field name that is not a string
        "y3:%2",            // cut percent escape
        "y3:%zz",           // bad hex digits
        "y5a",              // no colon
        "au99999999999h",   // absurd null run
        "au2000000h",       // null run over the value budget
        "ah",               // fine, checked below
    };
    for (const char* text : cases)
    {
        if (std::string(text) == "ah")
            continue;
        EXPECT_THROW(SlotCodec::decode(text), rt::Error) << '"' << text << '"';
    }
    EXPECT_THROW(SlotCodec::decode(hugeLength), rt::Error);
    EXPECT_EQ(SlotCodec::decode("ah"), Dynamic::array());
}

TEST(SlotCodec, NestingIsBoundedAlikeForWriterAndReader)
{
    const Dynamic deepest = nested(SlotCodec::kMaxDepth);
    EXPECT_EQ(SlotCodec::decode(SlotCodec::encode(deepest)), deepest);
    EXPECT_THROW(SlotCodec::encode(nested(SlotCodec::kMaxDepth + 1)), rt::Error);
    EXPECT_THROW(SlotCodec::decode(std::string(100000, 'a')), rt::Error);
    EXPECT_THROW(SlotCodec::decode(std::string(100000, 'o')), rt::Error);
}

TEST(SlotCodec, RepeatedReferencesCannotBlowUpMemory)
{
    // One megabyte of text referred to again and again would decode to far more than the file.
    std::string text = "ay1048576:" + std::string(1048576, 'x');
    for (int i = 0; i < 80; ++i)
        text += "R0";
    text += "h";
    EXPECT_THROW(SlotCodec::decode(text), rt::Error);
}

TEST(SlotCodec, ManyFieldsDecodeInOnePass)
{
    std::string text = "o";
    Dynamic expected = Dynamic::object();
    for (int i = 0; i < 100000; ++i)
    {
        const std::string key = "k" + std::to_string(i);
        text += "y" + std::to_string(key.size()) + ":" + key + "z";
    }
    text += "g";
    const Dynamic decoded = SlotCodec::decode(text);
    ASSERT_EQ(decoded.size(), 100000u);
    EXPECT_EQ(decoded.begin().key(), "k0");
}

TEST(SlotCodec, WhatTheReaderAcceptsCanBeWrittenBack)
{
    // Raw bytes that are not UTF-8 are each repaired to three bytes, whose written form is nine
    // characters: such a record grows past the limits once read.
    auto raw = [](size_t n) { return "y" + std::to_string(n) + ":" + std::string(n, '\xFF'); };
    const std::string manyRepeats = "a" + raw(size_t{4} << 20) + "R0R0R0R0R0h";
    const std::string longText = "a" + raw(size_t{5} << 20) + "h";
    const std::string fits = "a" + raw(1000) + "R0h";
    for (const std::string* text : {&manyRepeats, &longText, &fits})
    {
        Dynamic value;
        try
        {
            value = SlotCodec::decode(*text);
        }
        catch (const rt::Error&)
        {
            EXPECT_NE(text, &fits);
            continue;
        }
        EXPECT_EQ(text, &fits);
        EXPECT_EQ(SlotCodec::decode(SlotCodec::encode(value)), value);
    }
}
