#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number rules shared by every layer: 32-bit integer arithmetic with wrap-around, the one
// float-to-integer conversion, the one number-to-text form and lenient parsing.
namespace rt
{

// Float to Int: truncation toward zero within ±2147483647; beyond that the low 32 bits of the
// 64-bit truncation; infinities give 0; NaN gives -2147483648.
int32_t toInt(double value);

// floor / ceil / round (floor of value + 0.5: halves round up, also when negative), as Int.
int32_t floorIntAnyValue(double value);
inline int32_t floorInt(double value)
{
    // Inside the Int range (NaN is not): the truncation, one less for a negative fraction. Drawing
    // floors every sprite's position, so this is kept out of a call.
    if (value > -2147483648.0 && value < 2147483647.0) [[likely]]
    {
        const int32_t truncated = static_cast<int32_t>(value);
        return truncated - (static_cast<double>(truncated) > value ? 1 : 0);
    }
    return floorIntAnyValue(value);
}
int32_t ceilInt(double value);
inline int32_t roundInt(double value)
{
    return floorInt(value + 0.5);
}
// floor(value + 0.5) as a double, without the Int conversion.
double round(double value);

// Wrap-around 32-bit arithmetic (signed overflow is undefined in C++; these are not).
constexpr int32_t wrap32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
constexpr int32_t add32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t sub32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t mul32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t neg32(int32_t a)
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}
// Shifts use the low 5 bits of the count, as 32-bit machine shifts do.
constexpr int32_t shl32(int32_t a, int32_t n)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) << (n & 31));
}
constexpr int32_t shr32(int32_t a, int32_t n)
{
    return a >> (n & 31);
}
constexpr int32_t ushr32(int32_t a, int32_t n)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) >> (n & 31));
}
// Truncating division and remainder (C semantics); INT32_MIN / -1 wraps to INT32_MIN.
// A zero divisor throws rt::Error: "Mod by 0 Error." for the remainder, "Division by 0" for the quotient.
int32_t div32(int32_t a, int32_t b);
int32_t mod32(int32_t a, int32_t b);

// C fmod: the result has the sign of the dividend; fmod(x, 0) is NaN.
double fmod(double a, double b);

// Numbers as text: integers in decimal, floats as printf "%.15g" prints them ("2", "0.5", "1e+20").
std::string toString(double value);
std::string toString(bool value);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string toString(T value)
{
    return std::to_string(value);
}

// floor(value * 10^precision + 0.5) / 10^precision, the factor built by repeated multiplication
// from 1 (1 for precision <= 0).
double roundDecimal(double value, int precision = 3);

// The value of a hexadecimal digit of either case, -1 for any other character.
int hexDigitValue(char c);

// Lenient integer parse: leading white space, an optional sign, then decimal digits up to the first
// other character; "0x"/"0X" after the sign selects hexadecimal. No digits gives nullopt.
// Values beyond 32 bits keep their low 32 bits.
std::optional<int32_t> parseInt(std::string_view text);
// parseInt, with "no number" read as 0.
int32_t parseIntOr0(std::string_view text);

// strtod-like: leading white space, then the longest prefix that is a decimal or exponent number
// (also "inf", "infinity", "nan" and hexadecimal floats, as strtod reads them). No number gives NaN.
double parseFloat(std::string_view text);

bool isNaN(double value);
bool isFinite(double value);

} // namespace rt
