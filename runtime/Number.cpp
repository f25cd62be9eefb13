/*
 * Converts doubles to 32-bit integers and to text, and parses text back into numbers, keeping no
 * state between calls. The floor and ceil conversions round first and leave the narrowing to
 * toInt, so NaN, infinities and large values follow one rule. Text that holds no number is
 * answered with a value (nullopt, 0 or NaN), while a zero divisor throws.
 */
#include "runtime/Number.h"

#include "runtime/Error.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rt
{

int32_t toInt(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<int32_t>::min();
    if (std::isinf(value))
        return 0;
    double t = std::trunc(value);
    // -2147483648 itself fails this test but comes out right below: 4294967296 is added to it, and
    // 2147483648 as unsigned is the same bits.
    if (t >= -2147483647.0 && t <= 2147483647.0)
        return static_cast<int32_t>(t);
    // A truncation outside the 64-bit range has no low bits (the machine conversion yields
    // 0x8000000000000000); inside it, fmod gives the exact low 32 bits.
    if (std::fabs(t) >= 9223372036854775808.0)
        return 0;
    double low = std::fmod(t, 4294967296.0);
    // std::fmod keeps the sign of t, and converting a negative double to an unsigned type is
    // undefined. For -2147483649 the sum is 2147483647, which is the result.
    if (low < 0)
        low += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(low));
}

double round(double value)
{
    return std::floor(value + 0.5);
}
int32_t floorIntAnyValue(double value)
{
    return toInt(std::floor(value));
}
int32_t ceilInt(double value)
{
    return toInt(std::ceil(value));
}

int32_t div32(int32_t a, int32_t b)
{
    if (b == 0)
        throw Error("Division by 0");
    // INT32_MIN / -1 overflows, which is undefined in C++, so the negation goes through unsigned
    // arithmetic.
    if (b == -1)
        return neg32(a);
    return a / b;
}

int32_t mod32(int32_t a, int32_t b)
{
    if (b == 0)
        throw Error("Mod by 0 Error.");
    // The remainder by -1 is 0 for every a; computing INT32_MIN % -1 would be undefined.
    if (b == -1)
        return 0;
    return a % b;
}

double fmod(double a, double b)
{
    return std::fmod(a, b);
}

std::string toString(double value)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

std::string toString(bool value)
{
    return value ? "true" : "false";
}

double roundDecimal(double value, int precision)
{
    double factor = 1.0;
    for (int i = 0; i < precision; ++i)
        factor *= 10.0;
    // With 1.23456 and precision 3: 1234.56 + 0.5 floors to 1235, giving 1.235.
    return std::floor(value * factor + 0.5) / factor;
}

static bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<int32_t> parseInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    // The prefix counts only with a hexadecimal digit after it. Otherwise "0x" is read as decimal:
    // the 0 is taken and parsing stops at the x.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigitValue(text[i + 2]) >= 0)
    {
        base = 16;
        i += 2;
    }
    uint32_t acc = 0;
    size_t start = i;
    auto isDigit = [base](char c)
    {
        const int d = hexDigitValue(c);
        return d >= 0 && d < base;
    };
    // Unsigned arithmetic wraps without undefined behaviour, so "4294967297" gives 1.
    while (i < text.size() && isDigit(text[i]))
        acc = acc * static_cast<uint32_t>(base) + static_cast<uint32_t>(hexDigitValue(text[i++]));
    if (i == start)
        return std::nullopt;
    return static_cast<int32_t>(negative ? 0u - acc : acc);
}

int32_t parseIntOr0(std::string_view text)
{
    return parseInt(text).value_or(0);
}

double parseFloat(std::string_view text)
{
    // strtod needs a terminated string. The whole text is copied: leading blanks and the digits of
    // a number have no length limit.
    std::string copy(text);
    const char* begin = copy.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // strtod returns 0 both for "0" and for no number; only an unmoved end pointer tells them
    // apart.
    if (end == begin)
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

bool isNaN(double value)
{
    return std::isnan(value);
}
bool isFinite(double value)
{
    return std::isfinite(value);
}

} // namespace rt
