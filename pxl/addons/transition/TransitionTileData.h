#pragma once
#include "pxl/graphics/GraphicSource.h"

#include <optional>

namespace pxl
{

// The tile strip and tile size of a "tiles" transition. A null asset selects the built-in diamond
// strip; a missing frame rate means 40 frames per second. Sizes are read as whole numbers.
struct TransitionTileData
{
    GraphicSource asset;
    double width = 0;
    double height = 0;
    std::optional<double> frameRate;
};

} // namespace pxl
