/*
 * Builds a platform text format from optional attributes; a colour's bits carry over unchanged, so
 * -1 becomes 0xFFFFFFFF.
 */
#include "pxl/text/PxTextFormat.h"

namespace pxl
{

PxTextFormat::PxTextFormat(std::optional<int32_t> fontColor, std::optional<bool> bold,
                           std::optional<bool> italic, std::optional<int32_t> borderColor)
    : borderColor(borderColor.value_or(0))
{
    if (fontColor)
        format_.color = uint32_t(*fontColor);
    format_.bold = bold;
    format_.italic = italic;
}

} // namespace pxl
