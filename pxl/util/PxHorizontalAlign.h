#pragma once
#include <string>

namespace pxl
{

// Where a box sits in the free space around it: none of it, half of it, or all of it.
enum class PxHorizontalAlign
{
    LEFT,
    CENTER,
    RIGHT,
};

// "LEFT", "CENTER" or "RIGHT".
inline std::string nameOf(PxHorizontalAlign value)
{
    switch (value)
    {
    case PxHorizontalAlign::LEFT:
        return "LEFT";
    case PxHorizontalAlign::CENTER:
        return "CENTER";
    case PxHorizontalAlign::RIGHT:
        return "RIGHT";
    }
    return "";
}

// The value's text form: "PxHorizontalAlign.RIGHT".
inline std::string toString(PxHorizontalAlign value)
{
    return "PxHorizontalAlign." + nameOf(value);
}

inline constexpr const char* kPxHorizontalAlignClassName = "pxl.util.PxHorizontalAlign";

} // namespace pxl
