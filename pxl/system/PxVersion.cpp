/*
 * Writes the version as text, appending "@" and at most seven characters of sha when present.
 */
#include "pxl/system/PxVersion.h"

namespace pxl
{

std::string PxVersion::toString() const
{
    std::string text =
        "Pxl " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!sha.empty())
        text += "@" + sha.substr(0, 7);
    return text;
}

} // namespace pxl
