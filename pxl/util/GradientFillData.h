#pragma once
#include "displaykit/geom/Matrix.h"

#include <cstdint>
#include <vector>

namespace pxl
{

// What a linear gradient fill needs besides its colours: the box it spans, one alpha (0..1) and
// one position along the box (0..255) per colour.
struct GradientFillData
{
    displaykit::Matrix matrix;
    std::vector<double> alpha;
    std::vector<int32_t> ratio;
};

} // namespace pxl
