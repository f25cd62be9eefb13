#pragma once
#include "displaykit/display/GraphicsTypes.h"

#include <cstdint>
#include <optional>

namespace pxl
{

// Line settings for PxSpriteUtil's shapes; every field may be absent. The drawing functions write
// the defaults they apply into the caller's record.
struct LineStyle
{
    std::optional<double> thickness;
    // ARGB: the top byte is the line's alpha.
    std::optional<int32_t> color;
    std::optional<bool> pixelHinting;
    std::optional<displaykit::LineScaleMode> scaleMode;
    std::optional<displaykit::CapsStyle> capsStyle;
    std::optional<displaykit::JointStyle> jointStyle;
    std::optional<double> miterLimit;
};

} // namespace pxl
