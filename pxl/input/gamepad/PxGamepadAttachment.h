#pragma once
#include <string>

namespace pxl
{

// The extension plugged into a Wii remote. Only the Wii mappings read it.
enum class PxGamepadAttachment
{
    WII_NUNCHUCK,
    WII_CLASSIC_CONTROLLER,
    NONE,
};

inline std::string nameOf(PxGamepadAttachment value)
{
    switch (value)
    {
    case PxGamepadAttachment::WII_NUNCHUCK:
        return "WII_NUNCHUCK";
    case PxGamepadAttachment::WII_CLASSIC_CONTROLLER:
        return "WII_CLASSIC_CONTROLLER";
    case PxGamepadAttachment::NONE:
        return "NONE";
    }
    return "";
}

} // namespace pxl
