#pragma once
#include <string>

namespace pxl
{

// How a gamepad applies its dead zone to the two axes of a stick.
enum class PxGamepadDeadZoneMode
{
    INDEPENDENT_AXES, // each axis judged by itself
    CIRCULAR,         // both axes judged together by the length of their vector
};

inline std::string nameOf(PxGamepadDeadZoneMode value)
{
    switch (value)
    {
    case PxGamepadDeadZoneMode::INDEPENDENT_AXES:
        return "INDEPENDENT_AXES";
    case PxGamepadDeadZoneMode::CIRCULAR:
        return "CIRCULAR";
    }
    return "";
}

} // namespace pxl
