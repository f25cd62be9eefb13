#pragma once
#include <string>

namespace pxl
{

// Whether a stick's movement also presses its digital direction buttons. The analog values stay
// readable in every mode.
enum class PxAnalogToDigitalMode
{
    BOTH,
    ONLY_DIGITAL,
    ONLY_ANALOG, // no digital presses
};

inline std::string nameOf(PxAnalogToDigitalMode value)
{
    switch (value)
    {
    case PxAnalogToDigitalMode::BOTH:
        return "BOTH";
    case PxAnalogToDigitalMode::ONLY_DIGITAL:
        return "ONLY_DIGITAL";
    case PxAnalogToDigitalMode::ONLY_ANALOG:
        return "ONLY_ANALOG";
    }
    return "";
}

} // namespace pxl
