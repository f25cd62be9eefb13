#pragma once
#include <cstdint>
#include <string>

namespace pxl
{

// The engine's version record; the running engine's is PxG's VERSION.
class PxVersion
{
public:
    static inline std::string sha;

    PxVersion(int32_t major, int32_t minor, int32_t patch) : major(major), minor(minor), patch(patch) {}

    // "Pxl 4.8.1", with "@" and the first seven characters of a non-empty sha.
    std::string toString() const;

    int32_t major;
    int32_t minor;
    int32_t patch;
};

} // namespace pxl
