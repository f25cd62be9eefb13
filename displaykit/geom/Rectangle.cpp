/*
 * Compares and combines rectangles through their edges, with empty ones treated as covering
 * nothing.
 */
#include "displaykit/geom/Rectangle.h"

#include <algorithm>

namespace displaykit
{

bool Rectangle::containsRect(const Rectangle& r) const
{
    if (r.isEmpty())
        return false;
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

bool Rectangle::intersects(const Rectangle& r) const
{
    return !intersection(r).isEmpty();
}

Rectangle Rectangle::intersection(const Rectangle& r) const
{
    double l = std::max(x, r.x), t = std::max(y, r.y);
    double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
    // Edges that merely touch give no overlap: 0..10 and 10..20 meet at 10, so the result is
    // empty. The negated tests also catch NaN.
    if (!(rr > l) || !(b > t))
        return {};
    return {l, t, rr - l, b - t};
}

Rectangle Rectangle::union_(const Rectangle& r) const
{
    if (isEmpty())
        return r;
    if (r.isEmpty())
        return *this;
    double l = std::min(x, r.x), t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
}

// Moves each side outwards, so the size grows by twice the amount and the centre stays. Negative
// amounts shrink: width 10 with dx -6 becomes -2, which counts as empty.
void Rectangle::inflate(double dx, double dy)
{
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
}

} // namespace displaykit
