#pragma once
#include "displaykit/display/BlendMode.h"
#include "displaykit/geom/ColorTransform.h"
#include "displaykit/geom/Matrix.h"
#include "displaykit/geom/Rectangle.h"

#include <optional>

namespace pxl
{

// Settings of the draw that rasterises PxSpriteUtil's canvas into a sprite's bitmap; every field may
// be absent (identity matrix, no colour transform, normal blend, no clip). An absent smoothing is
// written into the record as false.
struct DrawStyle
{
    std::optional<displaykit::Matrix> matrix;
    std::optional<displaykit::ColorTransform> colorTransform;
    std::optional<displaykit::BlendMode> blendMode;
    std::optional<displaykit::Rectangle> clipRect;
    std::optional<bool> smoothing;
};

} // namespace pxl
