#pragma once
#include "displaykit/geom/Matrix.h"
#include "displaykit/geom/Rectangle.h"

#include <algorithm>
#include <cmath>

// Pixel clipping shared by the software and GL renderers, so both clip to the same pixels.
namespace displaykit::render
{

// A pixel rectangle [x0, x1) × [y0, y1).
struct PixelClip
{
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelClip&) const = default;
};

// Narrows c to the pixels r touches (floor of the near edges, ceiling of the far ones); a rectangle
// with a non-finite part leaves c as it is.
inline PixelClip intersect(PixelClip c, const Rectangle& r)
{
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return c;
    c.x0 = std::max(c.x0, int(std::clamp(std::floor(r.x), -1e9, 1e9)));
    c.y0 = std::max(c.y0, int(std::clamp(std::floor(r.y), -1e9, 1e9)));
    c.x1 = std::min(c.x1, int(std::clamp(std::ceil(r.right()), -1e9, 1e9)));
    c.y1 = std::min(c.y1, int(std::clamp(std::ceil(r.bottom()), -1e9, 1e9)));
    return c;
}

inline bool finiteMatrix(const Matrix& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

} // namespace displaykit::render
