#pragma once
#include "runtime/Dynamic.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pxl
{

// Text alignments are held as plain strings. Any string may be stored; readers compare with these
// four constants exactly (case-sensitive) and treat anything else as they document.
struct PxTextAlign
{
    static inline const std::string LEFT = "left";
    static inline const std::string CENTER = "center";
    static inline const std::string RIGHT = "right";
    static inline const std::string JUSTIFY = "justify";

    // A platform alignment compared as a number; START, END, null, non-numbers and unknown values give
    // "left".
    static std::string fromDisplayKit(const rt::Dynamic& align);
    static std::string fromDisplayKit(int32_t align);
    // Anything but "center", "justify" and "right" (null included) gives the platform's LEFT.
    static int32_t toDisplayKit(const std::optional<std::string>& align);
};

} // namespace pxl
