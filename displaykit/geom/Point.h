/*
 * A plain pair of coordinates, copied by value and changed in place; equality is exact, with no
 * tolerance, so a point holding NaN does not equal itself.
 */
#pragma once

namespace displaykit
{

struct Point
{
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}

    void setTo(double nx, double ny)
    {
        x = nx;
        y = ny;
    }
    void offset(double dx, double dy)
    {
        x += dx;
        y += dy;
    }
    Point clone() const { return *this; }
    double length() const;
    bool equals(const Point& other) const { return x == other.x && y == other.y; }
    static double distance(const Point& a, const Point& b);
};

} // namespace displaykit
