/*
 * Sets window and context attributes from text by looking the name up in one constant table. Each
 * entry holds a function that parses the value and stores it, plus a mark for boolean attributes.
 * The table alone decides which names exist, so an attribute added there is known to
 * setFromText(), hasAttribute() and isBooleanAttribute() alike. A refused value leaves the
 * attributes as they were.
 */
#include "hostkit/WindowAttributes.h"

#include <charconv>
#include <functional>
#include <map>
#include <type_traits>

namespace hostkit
{
namespace
{

// Whole numbers only: an optional sign, then decimal digits or "0x" and hex digits, nothing else.
std::optional<int32_t> strictInt(const std::string& text)
{
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
    {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // Needs at least one character after the prefix. A bare "0x" is read as decimal instead, stops
    // at the 'x' and is refused below.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    {
        base = 16;
        s.remove_prefix(2);
    }
    // Read unsigned, so a second sign after the first (or after "0x") is refused.
    if (s.empty() || s[0] == '-' || s[0] == '+')
        return std::nullopt;
    uint64_t magnitude = 0;
    // Parsing stops at the first character that is not a digit of the base, so "12px" fails the
    // end check; a number too large for 64 bits fails through ec.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted and "2147483648" refused.
    // Hex follows the same limit, so "0x336699" gives 3368601 but "0xFFFFFFFF" is refused.
    if (magnitude > (negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX)))
        return std::nullopt;
    // Negated in 64 bits, because 2147483648 does not fit an int32_t before the sign is applied.
    const int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return static_cast<int32_t>(value);
}

using SetFunction = std::function<bool(WindowAttributes&, const std::string&)>;

// How one attribute is set from text, and whether it is a boolean one (true only for "true").
struct Setter
{
    // Left implicit so that a bare lambda can be returned as a Setter or listed in the table; the
    // constraint limits it to callables of the right shape.
    template <typename F>
    requires std::is_invocable_r_v<bool, F, WindowAttributes&, const std::string&>
    Setter(F f, bool isBoolean = false) : set(std::move(f)), boolean(isBoolean)
    {
    }
    SetFunction set;
    bool boolean;
};

// Never refuses a value: anything but the exact text "true", even "TRUE" or "1", stores false and
// reports success.
Setter boolean(bool WindowAttributes::*field)
{
    return Setter(
        [field](WindowAttributes& a, const std::string& v)
        {
            a.*field = v == "true";
            return true;
        },
        true);
}

Setter contextBoolean(bool ContextAttributes::*field)
{
    return Setter(
        [field](WindowAttributes& a, const std::string& v)
        {
            a.context.*field = v == "true";
            return true;
        },
        true);
}

// Takes a function that returns the field's address, not a member pointer, so that fields of the
// nested context can be reached as well. The field is written only after the number has passed
// both checks.
Setter integer(int32_t* (*slot)(WindowAttributes&), int32_t minimum)
{
    return [slot, minimum](WindowAttributes& a, const std::string& v)
    {
        auto n = strictInt(v);
        if (!n || *n < minimum)
            return false;
        *slot(a) = *n;
        return true;
    };
}

// The text "null" clears the position, leaving the placement open. Negative numbers are accepted,
// as there is no minimum here.
Setter position(std::optional<int32_t> WindowAttributes::*field)
{
    return [field](WindowAttributes& a, const std::string& v)
    {
        if (v == "null")
        {
            a.*field = std::nullopt;
            return true;
        }
        auto n = strictInt(v);
        if (!n)
            return false;
        a.*field = *n;
        return true;
    };
}

const std::map<std::string, Setter>& setters()
{
    // Built on the first call. The last argument of integer() is the smallest value accepted:
    // sizes, frame rate and color depth start at 1, antialiasing at 0, and background takes the
    // full int32_t range.
    static const std::map<std::string, Setter> table = {
        {"width", integer([](WindowAttributes& a) { return &a.width; }, 1)},
        {"height", integer([](WindowAttributes& a) { return &a.height; }, 1)},
        {"frameRate", integer([](WindowAttributes& a) { return &a.frameRate; }, 1)},
        {"title",
         [](WindowAttributes& a, const std::string& v)
         {
             a.title = v;
             return true;
         }},
        {"x", position(&WindowAttributes::x)},
        {"y", position(&WindowAttributes::y)},
        {"resizable", boolean(&WindowAttributes::resizable)},
        {"fullscreen", boolean(&WindowAttributes::fullscreen)},
        {"borderless", boolean(&WindowAttributes::borderless)},
        {"alwaysOnTop", boolean(&WindowAttributes::alwaysOnTop)},
        {"allowHighDPI", boolean(&WindowAttributes::allowHighDPI)},
        {"maximized", boolean(&WindowAttributes::maximized)},
        {"minimized", boolean(&WindowAttributes::minimized)},
        {"hidden", boolean(&WindowAttributes::hidden)},
        {"hardware", contextBoolean(&ContextAttributes::hardware)},
        {"depth", contextBoolean(&ContextAttributes::depth)},
        {"stencil", contextBoolean(&ContextAttributes::stencil)},
        {"vsync", contextBoolean(&ContextAttributes::vsync)},
        {"colorDepth", integer([](WindowAttributes& a) { return &a.context.colorDepth; }, 1)},
        {"background", integer([](WindowAttributes& a) { return &a.context.background; }, INT32_MIN)},
        {"antialiasing", integer([](WindowAttributes& a) { return &a.context.antialiasing; }, 0)},
        {"type",
         [](WindowAttributes& a, const std::string& v)
         {
             if (v == "null")
                 a.context.type = std::nullopt;
             else
                 a.context.type = v;
             return true;
         }},
    };
    return table;
}

} // namespace

// False means either an unknown name or a value its setter refused; hasAttribute() tells the two
// apart.
bool WindowAttributes::setFromText(const std::string& name, const std::string& value)
{
    auto it = setters().find(name);
    if (it == setters().end())
        return false;
    return it->second.set(*this, value);
}

bool WindowAttributes::hasAttribute(const std::string& name)
{
    return setters().count(name) != 0;
}

bool WindowAttributes::isBooleanAttribute(const std::string& name)
{
    auto it = setters().find(name);
    // An unknown name gives false too, and the end check must come first because end() cannot be
    // dereferenced.
    return it != setters().end() && it->second.boolean;
}

} // namespace hostkit
