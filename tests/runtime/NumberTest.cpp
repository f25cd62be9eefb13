#include "runtime/Number.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(Number, ToIntTruncatesWrapsAndHandlesSpecials)
{
    struct Case
    {
        double in;
        int32_t out;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2147483647.0, 2147483647},
        {-2147483647.0, -2147483647},
        {2147483648.0, -2147483647 - 1}, // low 32 bits of 2^31
        {4294967296.0 + 5.0, 5},         // low 32 bits wrap
        {-2147483648.0, -2147483647 - 1},
        {-4294967297.0, -1},
        {1e300, 0}, // outside 64 bits: no low bits
        {kInf, 0},
        {-kInf, 0},
        {kNaN, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::toInt(c.in), c.out) << c.in;
}

TEST(Number, RoundingHalvesGoUp)
{
    EXPECT_EQ(rt::roundInt(2.5), 3);
    EXPECT_EQ(rt::roundInt(-2.5), -2);
    EXPECT_EQ(rt::roundInt(-2.6), -3);
    EXPECT_EQ(rt::floorInt(-0.1), -1);
    EXPECT_EQ(rt::ceilInt(-0.9), 0);
    EXPECT_EQ(rt::floorInt(kNaN), -2147483647 - 1);
}

// floorInt's short way inside the Int range gives what the conversion of floor() gives, at and around
// the range's ends, whole and fractional, and beyond them.
TEST(Number, FloorIntAgreesWithTheConversionEverywhere)
{
    const double values[] = {0.0,           -0.0,          0.5,           -0.5,          1.0,
                             -1.0,          2147483646.5,  2147483647.0,  2147483647.5,  2147483648.0,
                             -2147483647.5, -2147483648.0, -2147483648.5, -2147483649.0, 4294967296.7,
                             -4294967297.2, 1e300,         -1e300,        kInf,          -kInf,
                             kNaN,          1e-320,        -1e-320};
    for (double v : values)
    {
        EXPECT_EQ(rt::floorInt(v), rt::toInt(std::floor(v))) << v;
        EXPECT_EQ(rt::roundInt(v), rt::toInt(std::floor(v + 0.5))) << v;
    }
}

TEST(Number, RoundDecimal)
{
    EXPECT_DOUBLE_EQ(rt::roundDecimal(1.0 / 3.0), 0.333);
    EXPECT_DOUBLE_EQ(rt::roundDecimal(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(rt::roundDecimal(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(rt::roundDecimal(39.6449, 2), 39.64);
    EXPECT_DOUBLE_EQ(rt::roundDecimal(7.75, -3), 8);
}

TEST(Number, TextForm)
{
    EXPECT_EQ(rt::toString(2.0), "2");
    EXPECT_EQ(rt::toString(0.5), "0.5");
    EXPECT_EQ(rt::toString(1e20), "1e+20");
    EXPECT_EQ(rt::toString(1e-5), "1e-05");
    EXPECT_EQ(rt::toString(-2.0), "-2");
    EXPECT_EQ(rt::toString(0.1 + 0.2), "0.3");
    EXPECT_EQ(rt::toString(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(rt::toString(123456789012345678.0), "1.23456789012346e+17");
    EXPECT_EQ(rt::toString(int32_t(-42)), "-42");
    EXPECT_EQ(rt::toString(true), "true");
    EXPECT_EQ(rt::toString(rt::roundDecimal(-2.0)), "-2");
}

TEST(Number, WrapAroundArithmetic)
{
    const int32_t max = 2147483647, min = -2147483647 - 1;
    EXPECT_EQ(rt::add32(max, 1), min);
    EXPECT_EQ(rt::sub32(min, 1), max);
    EXPECT_EQ(rt::mul32(65536, 65536), 0);
    EXPECT_EQ(rt::mul32(max, 2), -2);
    EXPECT_EQ(rt::neg32(min), min);
    EXPECT_EQ(rt::shl32(1, 31), min);
    EXPECT_EQ(rt::shl32(1, 33), 2); // shift count taken modulo 32
    EXPECT_EQ(rt::shr32(-8, 1), -4);
    EXPECT_EQ(rt::ushr32(-1, 28), 15);
    EXPECT_EQ(rt::div32(min, -1), min);
    EXPECT_EQ(rt::div32(-7, 2), -3);
    EXPECT_EQ(rt::mod32(-7, 2), -1);
    EXPECT_EQ(rt::mod32(min, -1), 0);
}

TEST(Number, ZeroDivisorsThrowWithTheirMessages)
{
    try
    {
        rt::mod32(5, 0);
        FAIL();
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
    EXPECT_THROW(rt::div32(5, 0), rt::Error);
}

TEST(Number, FmodKeepsTheDividendSign)
{
    EXPECT_DOUBLE_EQ(rt::fmod(-7.5, 2), -1.5);
    EXPECT_DOUBLE_EQ(rt::fmod(7.5, -2), 1.5);
    EXPECT_TRUE(std::isnan(rt::fmod(1, 0)));
}

TEST(Number, LenientIntegerParse)
{
    struct Case
    {
        const char* in;
        std::optional<int32_t> out;
    } cases[] = {
        {"42", 42},
        {"  \t\n-17abc", -17},
        {"+8", 8},
        {"3.5", 3},
        {"0x1F", 31},
        {"0XfF", 255},
        {"-0x10", -16},
        {"0x", 0}, // no hexadecimal digit: the "0" is the number
        {"0xg", 0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" x1", std::nullopt},
        {"4294967297", 1}, // keeps the low 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::parseInt(c.in), c.out) << '"' << c.in << '"';
    EXPECT_EQ(rt::parseIntOr0("none"), 0);
}

TEST(Number, FloatParseLikeStrtod)
{
    EXPECT_DOUBLE_EQ(rt::parseFloat("  2.5px"), 2.5);
    EXPECT_DOUBLE_EQ(rt::parseFloat("-1e3"), -1000);
    EXPECT_DOUBLE_EQ(rt::parseFloat(".5"), 0.5);
    EXPECT_TRUE(std::isnan(rt::parseFloat("abc")));
    EXPECT_TRUE(std::isnan(rt::parseFloat("")));
    EXPECT_TRUE(std::isinf(rt::parseFloat("inf")));
}

TEST(Number, FloatParseHasNoLengthLimit)
{
    std::string blanks(5000, ' ');
    blanks.append("2.5");
    EXPECT_DOUBLE_EQ(rt::parseFloat(blanks), 2.5);
    std::string zeros("0.");
    zeros.append(5000, '0').append("1e5001");
    EXPECT_DOUBLE_EQ(rt::parseFloat(zeros), 1.0);
    std::string ones(5000, '1');
    ones.append("e-4999");
    EXPECT_DOUBLE_EQ(rt::parseFloat(ones), 1.1111111111111111);
}
