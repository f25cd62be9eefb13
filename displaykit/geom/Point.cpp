/*
 * Measures straight-line lengths, from the origin or between two points, in the coordinates' own
 * units.
 */
#include "displaykit/geom/Point.h"

#include <cmath>

namespace displaykit
{

double Point::length() const
{
    return std::sqrt(x * x + y * y);
}

double Point::distance(const Point& a, const Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace displaykit
