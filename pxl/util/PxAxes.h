#pragma once
#include <string>

namespace pxl
{

// The axes an operation acts on: the horizontal part runs for anything but Y, the vertical part
// for anything but X.
enum class PxAxes
{
    X,
    Y,
    XY,
};

// "X", "Y" or "XY".
inline std::string nameOf(PxAxes value)
{
    switch (value)
    {
    case PxAxes::X:
        return "X";
    case PxAxes::Y:
        return "Y";
    case PxAxes::XY:
        return "XY";
    }
    return "";
}

// The value's text form: "PxAxes.XY".
inline std::string toString(PxAxes value)
{
    return "PxAxes." + nameOf(value);
}

inline constexpr const char* kPxAxesClassName = "pxl.util.PxAxes";

} // namespace pxl
