#pragma once
#include <cstdint>
#include <string>

namespace pxl
{

// The engine's version as a (major, minor, patch) record.
struct PxVersion
{
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;

    // "4.8.1"
    std::string toString() const
    {
        return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    }
};

} // namespace pxl
