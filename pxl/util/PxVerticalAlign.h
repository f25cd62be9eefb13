#pragma once
#include <string>

namespace pxl
{

// Where a box sits in the free space around it: none of it, half of it, or all of it.
enum class PxVerticalAlign
{
    TOP,
    CENTER,
    BOTTOM,
};

// "TOP", "CENTER" or "BOTTOM".
inline std::string nameOf(PxVerticalAlign value)
{
    switch (value)
    {
    case PxVerticalAlign::TOP:
        return "TOP";
    case PxVerticalAlign::CENTER:
        return "CENTER";
    case PxVerticalAlign::BOTTOM:
        return "BOTTOM";
    }
    return "";
}

// The value's text form: "PxVerticalAlign.BOTTOM".
inline std::string toString(PxVerticalAlign value)
{
    return "PxVerticalAlign." + nameOf(value);
}

inline constexpr const char* kPxVerticalAlignClassName = "pxl.util.PxVerticalAlign";

} // namespace pxl
