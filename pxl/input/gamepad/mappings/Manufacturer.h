#pragma once
#include <string>

namespace pxl
{

// The maker tag a mapping can carry; nothing sets or reads it at present.
enum class Manufacturer
{
    GooglePepper,
    AdobeWindows,
    Unknown,
};

inline std::string nameOf(Manufacturer value)
{
    switch (value)
    {
    case Manufacturer::GooglePepper:
        return "GooglePepper";
    case Manufacturer::AdobeWindows:
        return "AdobeWindows";
    case Manufacturer::Unknown:
        return "Unknown";
    }
    return "";
}

} // namespace pxl
